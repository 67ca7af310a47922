#pragma once
// The timing pages of the path effects: one-shot (template 1200) and
// looping (template 1201). Each shows the master clock's and the easing
// times, checks an edit against the others and makes each accepted edit one
// undoable command. The updating flag keeps a handler from running inside
// another or inside a reload.

#include <masterclock/KxTimingPropPage.h>

class KxPath1ShotTimerPropPage : public KxTimingPropPage {
public:
    static constexpr unsigned int templateId = 1200;
    static constexpr plat::ui::ControlId kHardStop = 1618, kDurationLabel = 1612, kDuration = 1613,
                                         kVariationLabel = 1620, kVariation = 1605,
                                         kEaseInLabel = 1619, kEaseIn = 1600, kEaseOutLabel = 1623,
                                         kEaseOut = 1616;

    explicit KxPath1ShotTimerPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    void OnChangeDuration();
    void OnChangeDurationVariation();
    void OnChangeEaseIn();
    void OnChangeEaseOut();
    void OnCheckStopEvent();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    Times times() const;

    QbMfcFloatEdit durationEdit, variationEdit, easeInEdit, easeOutEdit;
    int hardStop = 0;
    bool updating = false;
};

class KxPathLoopTimerPropPage : public KxTimingPropPage {
public:
    static constexpr unsigned int templateId = 1201;
    static constexpr plat::ui::ControlId kCycle = 1604, kCycleVariation = 1602, kStopAfter = 1601,
                                         kDuration = 1610, kVariation = 1621, kHardStop = 1615,
                                         kEaseIn = 1622, kEaseOut = 1614, kContinue = 1272;

    explicit KxPathLoopTimerPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    void OnChangeCycleDuration();
    void OnChangeCycleDurationVariation();
    void OnCheckStopAfter();
    void OnChangeDuration();
    void OnChangeDurationVariation();
    void OnCheckStopEvent();
    void OnChangeEaseIn();
    void OnChangeEaseOut();
    void OnStopAfterPauseCheck();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    Times times() const;

    QbMfcFloatEdit cycleEdit, cycleVariationEdit;
    int stopAfter = 0;
    QbMfcFloatEdit durationEdit, variationEdit;
    int hardStop = 0;
    QbMfcFloatEdit easeInEdit, easeOutEdit;
    int continueFromCurrent = 0;
    bool updating = false;
};

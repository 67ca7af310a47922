/*
 * Edits an effect's timing properties through dialog pages, one class per kind of timing.
 * setEffect loads the members from the effect, exchange moves them between members and controls
 * and decides which controls are enabled, and onCommand turns clicks and applied edits into calls
 * of the handlers that write the property back. The swaying page extends the shaking one and the
 * velocity page extends the one-shot one, so their overrides run the base class's version and add
 * their own controls to it.
 */
#pragma once
// The timing pages most timed effects share: shaking (jitter), swaying
// (waver), continuous with a duration, one-shot, one-shot by velocity, and
// a plain duration. Each accepted edit or click is one undoable command,
// with texts and messages of the module "effectkit".

#include <masterclock/KxTimingPropPage.h>

class KxJitterTimingPropPage : public KxTimingPropPage {
public:
    static constexpr plat::ui::ControlId kStopAfter = 841, kDuration = 825, kVariation = 843,
                                         kHardStop = 820, kEaseIn = 829, kEaseOut = 850;

    KxJitterTimingPropPage(const QbString& module, unsigned int templateId);
    void setEffect(KxEffect* effect) override;

    void OnCheckStopAfter();
    void OnChangeStopAfter();
    void OnChangeStopAfterVariation();
    void OnCheckStopEvent();
    void OnChangeEaseIn();
    void OnChangeEaseOut();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

    int stopAfter = 0;
    QbMfcFloatEdit durationEdit, variationEdit;
    int hardStop = 0;
    QbMfcFloatEdit easeInEdit, easeOutEdit;

    Times times() const;

private:
    // Guards exchange against re-entry and is shared by all pages of this class. A subclass needs
    // a flag of its own: its exchange calls this one while its own flag is up, and with a common
    // flag the base part would return at once and leave its controls untouched.
    static inline bool exchanging = false;
};

class KxWaverTimingPropPage : public KxJitterTimingPropPage {
public:
    static constexpr plat::ui::ControlId kCycle = 826, kCycleVariation = 823;

    KxWaverTimingPropPage(const QbString& module, unsigned int templateId);
    void setEffect(KxEffect* effect) override;

    void OnChangeCycleDuration();
    void OnChangeCycleDurationVariation();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

    QbMfcFloatEdit cycleEdit, cycleVariationEdit;

private:
    static inline bool exchanging = false;
};

// Adds no fields or handlers, only the template number. The inherited exchange reaches for the
// shaking and swaying controls, so template 443 has to contain both sets.
class KxContinuousPlusDurationTimingPropPage : public KxWaverTimingPropPage {
public:
    static constexpr unsigned int templateId = 443;
    explicit KxContinuousPlusDurationTimingPropPage(const QbString& module)
        : KxWaverTimingPropPage(module, templateId) {}
};

class KxOneShotTimingPropPage : public KxTimingPropPage {
public:
    // Repeated as the literal default of the constructor's pageTemplate, so the two numbers must
    // change together.
    static constexpr unsigned int templateId = 445;
    static constexpr plat::ui::ControlId kGradual = 842, kInstant = 838, kHardStop = 821,
                                         kDurationLabel = 847, kDuration = 833,
                                         kVariationLabel = 824, kVariation = 830,
                                         kEaseInLabel = 837, kEaseIn = 839, kEaseOutLabel = 835,
                                         kEaseOut = 836;

    explicit KxOneShotTimingPropPage(const QbString& module, unsigned int pageTemplate = 445);
    void setEffect(KxEffect* effect) override;

    void OnInstantGradualToggle();
    void OnChangeDuration();
    void OnChangeDurationVariation();
    void OnChangeEaseIn();
    void OnChangeEaseOut();
    void OnCheckStopEvent();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

    // Index in the radio group that starts at kGradual: 0 is gradual, 1 is instant. The initial -1
    // means no choice yet; exchange then disables the timing fields and the toggle handler writes
    // nothing.
    int instant = -1;
    QbMfcFloatEdit durationEdit, variationEdit, easeInEdit, easeOutEdit;
    int hardStop = 0;

    Times times() const;

private:
    static inline bool exchanging = false;
};

class KxOneShotVelocityTimingPropPage : public KxOneShotTimingPropPage {
public:
    static constexpr unsigned int templateId = 440;
    static constexpr plat::ui::ControlId kByDuration = 828, kByVelocity = 834, kVelocity = 827;

    explicit KxOneShotVelocityTimingPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    void OnDurationVelocityToggle();
    void OnChangeVelocity();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

    // Index in the radio group that starts at kByDuration: 0 limits by duration, 1 by velocity,
    // and -1 stands until setEffect has read the property.
    int byVelocity = -1;
    QbMfcFloatEdit velocityEdit;

private:
    static inline bool exchanging = false;
};

class KxSimpleDurationTimingPropPage : public KxTimingPropPage {
public:
    static constexpr unsigned int templateId = 442;
    static constexpr plat::ui::ControlId kDuration = 846, kVariation = 840;

    explicit KxSimpleDurationTimingPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    void OnChangeDuration();
    void OnChangeDurationVariation();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

    QbMfcFloatEdit durationEdit, variationEdit;

private:
    static inline bool exchanging = false;
};

// Start-up registration of the module "effectkit".
void RegisterKxEffectKitDll();

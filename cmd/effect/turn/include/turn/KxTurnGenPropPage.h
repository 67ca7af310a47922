#pragma once
// The turn effect's general page: the turn, tilt and twist angles in
// degrees, each as a magnitude with a direction pair beside it. Every
// applied value is one undoable set-field command on the effect; a value
// equal to the stored one makes none. Any angle up to 9999 degrees is sent
// as entered.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxEffect;

class KxTurnGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1000;
    // Each direction pair: the first button is index 0 (a negative angle).
    static constexpr plat::ui::ControlId kTurnEdit = 1433, kTiltEdit = 1442, kTwistEdit = 1426,
                                         kTurnNegative = 1423, kTurnPositive = 1421,
                                         kTiltNegative = 1436, kTiltPositive = 1434,
                                         kTwistNegative = 1447, kTwistPositive = 1445;

    explicit KxTurnGenPropPage(const QbString& module);

    void setEffect(KxEffect* effect) override;

    void OnChangeTurn();
    void OnChangeTilt();
    void OnChangeTwist();
    void OnTurnDirectionChanged();
    void OnTiltDirectionChanged();
    void OnTwistDirectionChanged();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    enum Axis { TURN, TILT, TWIST };
    // The signed radians the controls of `axis` stand for.
    float enteredAngle(Axis axis) const;
    float storedAngle(Axis axis) const;
    void changeAngle(Axis axis);
    void directionChanged(Axis axis);

    QbMfcFloatEdit edits[3];
    int directions[3] = {0, 0, 0};
    KxEffect* effect = nullptr;
    bool busy = false;
};

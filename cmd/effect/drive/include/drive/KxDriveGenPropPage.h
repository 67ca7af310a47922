#pragma once
// The drive effect's general page: the distance (in 72nds of a unit), the
// turn, tilt and twist angles in degrees with a direction each. Every change
// is one undoable field command.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxEffect;

class KxDriveGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 460;
    static constexpr plat::ui::ControlId kDistance = 876, kTurn = 881, kTilt = 864, kTwist = 866,
                                         kTurnFirst = 880, kTurnSecond = 873, kTiltFirst = 870,
                                         kTiltSecond = 871, kTwistFirst = 879, kTwistSecond = 869;
    // Degrees a radian: 180 over 3.14159265, and its inverse.
    static constexpr double kDegreesPerRadian = 57.29577957855229;
    static constexpr float kRadiansPerDegree = 0.0174532925f;
    static constexpr float kUnitsPerStep = 0.013888889f;
    static constexpr float kRightAngle = 1.5707964f;

    explicit KxDriveGenPropPage(const QbString& module);

    void setEffect(KxEffect* effect) override;
    KxEffect* getEffect() const { return effect; }

    void OnChangeRange();
    void OnChangeTurn();
    void OnChangeTilt();
    void OnChangeTwist();
    void OnTurnDirectionChanged();
    void OnTiltDirectionChanged();
    void OnTwistDirectionChanged();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    float stored(const char* field) const;
    // The turn or tilt to store; false when the user cancelled the warning.
    bool guardSteepAngle(QbMfcFloatEdit& edit, const char* field, const char* other, float& value);
    void issue(const char* field, float value, unsigned int nameId, unsigned int tipId);
    float turnValue() const;
    float tiltValue() const;
    float twistValue() const;

    QbMfcFloatEdit distanceEdit, turnEdit, tiltEdit, twistEdit;
    int twistDirection = 0;
    int turnDirection = 0;
    int tiltDirection = 0;
    KxEffect* effect = nullptr;
};

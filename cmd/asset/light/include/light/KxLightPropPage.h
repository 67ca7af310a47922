#pragma once
// The light's page: kind, distance, falloff, and for a spot light its
// spread angle and edge softness. Distances show in page units of 1/72,
// the falloff as a percentage (0 none, 50 linear, 100 quadratic). Every
// applied change is one undoable command; a value equal to the light's
// makes none.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxLightAsset;
class QbCmd;

class KxLightPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 240;
    static constexpr plat::ui::ControlId kAngleLabel = 553, kSoftnessLabel = 555,
                                         kAngleUnitLabel = 541, kSoftnessUnitLabel = 558,
                                         kAngleEdit = 540, kSoftnessEdit = 546,
                                         kAppearanceButton = 273, kSoftnessSlider = 554,
                                         kFalloffSlider = 551, kDistanceSlider = 556,
                                         kAngleSlider = 550, kDistanceEdit = 557,
                                         kFalloffEdit = 552, kPointRadio = 545, kSpotRadio = 559,
                                         kDirectionalRadio = 560;

    explicit KxLightPropPage(QbString module);

    void setAsset(KxAsset* asset) override;
    KxLightAsset* getLight() const { return asset; }

    void changeFalloff(float fraction);
    void changeDistance(float pageUnits);
    void changeAngle(int degrees);
    void changeSoftness(int percent);

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;

private:
    void loadValues();
    void onChangeType();
    void execute(QbCmd* cmd);

    QbMfcIntEdit angleEdit;
    QbMfcIntEdit softnessEdit;
    QbMfcFloatEdit distanceEdit;
    QbMfcFloatEdit falloffEdit;
    int type = -1;
    KxLightAsset* asset = nullptr;
    bool busy = false;
};

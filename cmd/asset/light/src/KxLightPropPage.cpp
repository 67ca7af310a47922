/*
 * Turns edits on a light's property page into commands and shows the light's values back in page
 * form. setAsset copies the asset into the edit fields, moves the sliders and updates the window.
 * In the other direction, a radio click, an applied field or a slider move reaches a change method
 * that skips equal values, builds a command and hands it to execute, which runs it and then
 * reloads the page from the asset. The busy flag keeps a reload from starting inside another
 * reload or a running command.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <light/KxLightAsset.h>
#include <light/KxLightCmds.h>
#include <light/KxLightPropPage.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>
#include <new>

namespace plui = plat::ui;

namespace {
constexpr float kLightPageUnits = 72.0f;

// The distance slider's position: a hundred steps per power of ten.
int lightDistancePosition(float distance) {
    // A distance of 2.7777777 is 200 page units; log10 gives 2.301, and the cast cuts 230.1 to
    // 230. One to 1000 units thus fill positions 0 to 300. Zero and below have no logarithm and go
    // to 0.
    const float units = distance * kLightPageUnits;
    return units > 0 ? static_cast<int>(std::log10(units) * 100.0f) : 0;
}

template <class Cmd>
Cmd* newLightCmd(KxLightAsset* light) {
    // A failed allocation gives null instead of throwing, and the null travels through the callers
    // to execute, which ignores it.
    auto* cmd = new (std::nothrow) Cmd(QbString(""), nullptr);
    if (cmd != nullptr) cmd->setAssetId(light->getId());
    return cmd;
}
}  // namespace

KxLightPropPage::KxLightPropPage(QbString module) : KxCPropertyPage(module, templateId, 0) {
    // The field ranges match the slider ranges in onInitDialog except for distance, whose field
    // counts 1 to 1000 page units while its slider counts hundredths of a power of ten.
    angleEdit.setRange(0, 180);
    softnessEdit.setRange(0, 100);
    distanceEdit.setRange(1.0f, 1000.0f);
    distanceEdit.setFormat("%.4g");
    falloffEdit.setRange(0.0f, 100.0f);
    falloffEdit.setFormat("%.4g");
}

bool KxLightPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    control<plui::Slider>(kDistanceSlider).setRange(0, 300);
    distanceEdit.showSpinner(true);
    control<plui::Slider>(kFalloffSlider).setRange(0, 100);
    falloffEdit.showSpinner(true);
    control<plui::Slider>(kSoftnessSlider).setRange(0, 100);
    softnessEdit.showSpinner(true);
    control<plui::Slider>(kAngleSlider).setRange(0, 180);
    angleEdit.showSpinner(true);
    // An asset set before the window existed only reached the edit objects; this second call also
    // fills the sliders and controls.
    setAsset(asset);
    // No appearance inspector reaches the plug-ins yet, so the button
    // stays off rather than promising one.
    control<plui::PushButton>(kAppearanceButton).enable(false);
    return true;
}

void KxLightPropPage::setAsset(KxAsset* newAsset) {
    // A call during a reload or a running command is dropped whole, its new asset included.
    if (busy) return;
    // Anything but a light leaves null here, and onCommand and onScroll then leave their events to
    // the base class.
    asset = dynamic_cast<KxLightAsset*>(newAsset);
    if (asset == nullptr) return;
    busy = true;
    loadValues();
    if (hasWindow()) {
        control<plui::Slider>(kFalloffSlider).setPosition(static_cast<int>(falloffEdit.getValue()));
        control<plui::Slider>(kDistanceSlider)
            .setPosition(lightDistancePosition(asset->getDistance()));
        control<plui::Slider>(kSoftnessSlider).setPosition(asset->getSoftness());
        control<plui::Slider>(kAngleSlider).setPosition(asset->getAngle());
        updateData(false);
    }
    busy = false;
}

void KxLightPropPage::loadValues() {
    type = asset->getType();
    // The asset's falloff runs from -1 to 1 and the page's from 0 to 100, so 0 shows as 50.
    falloffEdit.setValue((asset->getFalloff() + 1.0f) * 0.5f * 100.0f);
    // Rounding to whole page units hides float error, such as 199.99999 for 200.
    distanceEdit.setValue(std::floor(0.5f + asset->getDistance() * kLightPageUnits));
    softnessEdit.setValue(asset->getSoftness());
    angleEdit.setValue(asset->getAngle());
}

void KxLightPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.radio(kPointRadio, type);
    DDX_QbMfcEdit(dx, kAngleEdit, angleEdit);
    DDX_QbMfcEdit(dx, kSoftnessEdit, softnessEdit);
    DDX_QbMfcEdit(dx, kDistanceEdit, distanceEdit);
    DDX_QbMfcEdit(dx, kFalloffEdit, falloffEdit);
    for (plui::ControlId id :
         {kAppearanceButton, kSoftnessSlider, kFalloffSlider, kDistanceSlider, kAngleSlider})
        dx.prepare(id);
    // Only loading switches the spot controls, so after a radio click they change with the reload
    // in execute, once the light has its new type.
    if (dx.saving()) return;
    // Angle and softness belong to a spot light only.
    const bool spot = type == KxLightAsset::SPOT_LIGHT;
    for (plui::ControlId id : {kAngleLabel, kSoftnessLabel, kAngleUnitLabel, kSoftnessUnitLabel,
                               kAngleEdit, kSoftnessEdit, kAngleSlider, kSoftnessSlider})
        dx.dialog().control<plui::Window>(id).enable(spot);
}

bool KxLightPropPage::onCommand(plui::ControlId id, int code) {
    if (asset == nullptr) return KxCPropertyPage::onCommand(id, code);
    if ((id == kPointRadio || id == kSpotRadio || id == kDirectionalRadio) &&
        code == plui::code::Clicked) {
        onChangeType();
        return true;
    }
    if (code == QBMFC_APPLY) {
        switch (id) {
            // The field holds a percentage, while changeFalloff takes a fraction from 0 to 1.
            case kFalloffEdit: changeFalloff(falloffEdit.getValue() * 0.01f); return true;
            case kDistanceEdit: changeDistance(distanceEdit.getValue()); return true;
            case kAngleEdit: changeAngle(angleEdit.getValue()); return true;
            case kSoftnessEdit: changeSoftness(softnessEdit.getValue()); return true;
            default: break;
        }
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxLightPropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos, plui::Window* bar) {
    if (asset != nullptr && bar != nullptr) {
        const int at = static_cast<plui::Slider*>(bar)->position();
        if (bar == &control<plui::Slider>(kDistanceSlider)) {
            // Inverse of lightDistancePosition: position 230 gives 10 to the power 2.3, about
            // 199.5 page units, which the field rounds to 200.
            changeDistance(std::pow(10.0f, static_cast<float>(at) * 0.01f));
            distanceEdit.setValue(std::floor(0.5f + asset->getDistance() * kLightPageUnits));
        } else if (bar == &control<plui::Slider>(kFalloffSlider)) {
            changeFalloff(static_cast<float>(at) * 0.01f);
            falloffEdit.setValue(static_cast<float>(at));
        } else if (bar == &control<plui::Slider>(kAngleSlider)) {
            changeAngle(at);
            angleEdit.setValue(at);
        } else if (bar == &control<plui::Slider>(kSoftnessSlider)) {
            changeSoftness(at);
            softnessEdit.setValue(at);
        }
    }
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

void KxLightPropPage::onChangeType() {
    // updateData overwrites type with the chosen radio button, so the old value must be kept
    // first.
    const int before = type;
    if (!updateData(true) || type == before || type < 0) return;
    auto* cmd = newLightCmd<KxLightSetTypeCmd>(asset);
    if (cmd != nullptr) cmd->setType(type);
    execute(cmd);
}

void KxLightPropPage::changeFalloff(float fraction) {
    // Compares on the 0 to 1 scale, which the command takes too: 0.5 means an asset falloff of 0.
    if (asset == nullptr || fraction == (asset->getFalloff() + 1.0f) * 0.5f) return;
    auto* cmd = newLightCmd<KxLightSetFalloffCmd>(asset);
    if (cmd != nullptr) cmd->setFalloff(fraction);
    execute(cmd);
}

void KxLightPropPage::changeDistance(float pageUnits) {
    // The command takes page units, so 144 sets a distance of 2; applying 144 again compares equal
    // here and makes no command.
    if (asset == nullptr || pageUnits == asset->getDistance() * kLightPageUnits) return;
    auto* cmd = newLightCmd<KxLightSetDistanceCmd>(asset);
    if (cmd != nullptr) cmd->setDistance(pageUnits);
    execute(cmd);
    KxMetaMgr* meta = getMetaMgr();
    auto* motion =
        meta != nullptr ? dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()) : nullptr;
    // These follow execute so that the motion manager works from the new distance.
    if (motion != nullptr) {
        motion->resetTriSkewerAsset();
        motion->updateDraggerSizes();
    }
}

void KxLightPropPage::changeAngle(int degrees) {
    if (asset == nullptr || degrees == asset->getAngle()) return;
    auto* cmd = newLightCmd<KxLightSetAngleCmd>(asset);
    if (cmd != nullptr) cmd->setAngle(degrees);
    execute(cmd);
}

void KxLightPropPage::changeSoftness(int percent) {
    if (asset == nullptr || percent == asset->getSoftness()) return;
    auto* cmd = newLightCmd<KxLightSetSoftnessCmd>(asset);
    if (cmd != nullptr) cmd->setSoftness(percent);
    execute(cmd);
}

void KxLightPropPage::execute(QbCmd* cmd) {
    if (cmd == nullptr) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    busy = true;
    const bool ran =
        cmds != nullptr && cmds->execute(cmd, QbCompletionTask::theNullTask) != QbCmd::Failed;
    busy = false;
    // A command that ran is left to the command manager, which can still undo it; one that failed
    // or found no manager is freed here.
    if (!ran) delete cmd;
    // The reload the command asked for came while the page was busy.
    setAsset(asset);
}

#include <masterclock/KxPathTimerPropPages.h>

#include <basics/QbResetter.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

namespace {
constexpr const char* kPathModule = "masterclock";
constexpr const char* kPathDuration = "fixedDuration";
constexpr const char* kPathVariation = "fixedDurationDelta";
constexpr const char* kPathHardStop = "hardStop";

// Holds `flag` true until the guard goes.
struct PathUpdating {
    explicit PathUpdating(bool& flag) : reset(flag) { flag = true; }
    QbResetter<bool> reset;
};
}  // namespace

// ---- one-shot page ----

KxPath1ShotTimerPropPage::KxPath1ShotTimerPropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kPathModule) {
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
    setUpEdit(easeInEdit, 0.0f, 9999.0f);
    setUpEdit(easeOutEdit, 0.0f, 9999.0f);
    followsEaseTimes = true;
}

void KxPath1ShotTimerPropPage::exchange(plui::Exchange& dx) {
    KxTimingPropPage::exchange(dx);
    for (plui::ControlId id : {kDurationLabel, kVariationLabel, kEaseInLabel, kEaseOutLabel})
        dx.prepare(id);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    dx.check(kHardStop, hardStop);
}

bool KxPath1ShotTimerPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&durationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxPath1ShotTimerPropPage::setEffect(KxEffect* newEffect) {
    PathUpdating guard(updating);
    effect = newEffect;
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kPathDuration));
    variationEdit.setValue(seconds(kPathVariation));
    hardStop = intProperty(kPathHardStop);
    // Only shown: the clock's copies follow with the next command.
    easeInEdit.setValue(seconds("easeInTime"));
    easeOutEdit.setValue(seconds("easeOutTime"));
    if (hasWindow()) updateData(false);
}

bool KxPath1ShotTimerPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        switch (id) {
            case kDuration: OnChangeDuration(); return true;
            case kVariation: OnChangeDurationVariation(); return true;
            case kEaseIn: OnChangeEaseIn(); return true;
            case kEaseOut: OnChangeEaseOut(); return true;
            default: break;
        }
    }
    if (effect != nullptr && id == kHardStop && code == plui::code::Clicked) {
        OnCheckStopEvent();
        return true;
    }
    return KxTimingPropPage::onCommand(id, code);
}

void KxPath1ShotTimerPropPage::changeDurations(QbMfcFloatEdit& edit, const char* property,
                                               unsigned int undoId, unsigned int tipId) {
    if (updating || effect == nullptr) return;
    PathUpdating guard(updating);
    const float d = durationEdit.getValue(), v = variationEdit.getValue();
    if (v > d)
        refuse(edit, property, 27);
    else if (tooShort(d, v, easeInEdit.getValue(), easeOutEdit.getValue()))
        refuse(edit, property, 29);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxPath1ShotTimerPropPage::changeEase(QbMfcFloatEdit& edit, const char* property,
                                          unsigned int undoId, unsigned int tipId) {
    if (updating || effect == nullptr) return;
    PathUpdating guard(updating);
    if (tooShort(durationEdit.getValue(), variationEdit.getValue(), easeInEdit.getValue(),
                 easeOutEdit.getValue()))
        refuse(edit, property, 29);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxPath1ShotTimerPropPage::OnChangeDuration() {
    changeDurations(durationEdit, kPathDuration, 11, 13);
}
void KxPath1ShotTimerPropPage::OnChangeDurationVariation() {
    changeDurations(variationEdit, kPathVariation, 15, 17);
}
void KxPath1ShotTimerPropPage::OnChangeEaseIn() { changeEase(easeInEdit, "easeInTime", 2, 4); }
void KxPath1ShotTimerPropPage::OnChangeEaseOut() { changeEase(easeOutEdit, "easeOutTime", 7, 9); }

void KxPath1ShotTimerPropPage::OnCheckStopEvent() {
    PathUpdating guard(updating);
    applyBox(hardStop, kPathHardStop, 23, 25);
}

// ---- looping page ----

KxPathLoopTimerPropPage::KxPathLoopTimerPropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kPathModule) {
    setUpEdit(cycleEdit, 0.01f, 3600.0f);
    setUpEdit(cycleVariationEdit, 0.0f, 3600.0f);
    setUpEdit(durationEdit, 0.01f, 3600.0f);
    setUpEdit(variationEdit, 0.0f, 3600.0f);
    setUpEdit(easeInEdit, 0.0f, 3600.0f);
    setUpEdit(easeOutEdit, 0.0f, 3600.0f);
}

void KxPathLoopTimerPropPage::exchange(plui::Exchange& dx) {
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kCycle, cycleEdit);
    DDX_QbMfcEdit(dx, kCycleVariation, cycleVariationEdit);
    dx.check(kStopAfter, stopAfter);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    dx.check(kHardStop, hardStop);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    dx.check(kContinue, continueFromCurrent);
    for (plui::ControlId id : {kDuration, kVariation})
        dx.dialog().control<plui::Window>(id).enable(stopAfter != 0);
}

bool KxPathLoopTimerPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&cycleEdit, &cycleVariationEdit, &durationEdit, &variationEdit,
                              &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxPathLoopTimerPropPage::setEffect(KxEffect* newEffect) {
    PathUpdating guard(updating);
    effect = newEffect;
    if (effect == nullptr) return;
    cycleEdit.setValue(seconds("cycleInterval"));
    cycleVariationEdit.setValue(seconds("cycleIntervalDelta"));
    stopAfter = intProperty("fixedDurationFlag");
    durationEdit.setValue(seconds(kPathDuration));
    variationEdit.setValue(seconds(kPathVariation));
    hardStop = intProperty(kPathHardStop);
    easeInEdit.setValue(seconds("dampStartDuration"));
    easeOutEdit.setValue(seconds("dampStopDuration"));
    continueFromCurrent = intProperty("continueFromCurrentParam");
    if (hasWindow()) updateData(false);
}

bool KxPathLoopTimerPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        switch (id) {
            case kCycle: OnChangeCycleDuration(); return true;
            case kCycleVariation: OnChangeCycleDurationVariation(); return true;
            case kDuration: OnChangeDuration(); return true;
            case kVariation: OnChangeDurationVariation(); return true;
            case kEaseIn: OnChangeEaseIn(); return true;
            case kEaseOut: OnChangeEaseOut(); return true;
            default: break;
        }
    }
    if (effect != nullptr && code == plui::code::Clicked) {
        switch (id) {
            case kStopAfter: OnCheckStopAfter(); return true;
            case kHardStop: OnCheckStopEvent(); return true;
            case kContinue: OnStopAfterPauseCheck(); return true;
            default: break;
        }
    }
    return KxTimingPropPage::onCommand(id, code);
}

void KxPathLoopTimerPropPage::changeCycle(QbMfcFloatEdit& edit, const char* property,
                                          unsigned int undoId, unsigned int tipId) {
    if (updating || effect == nullptr) return;
    PathUpdating guard(updating);
    if (cycleVariationEdit.getValue() > cycleEdit.getValue())
        refuse(edit, property, 52);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxPathLoopTimerPropPage::changeDurations(QbMfcFloatEdit& edit, const char* property,
                                              unsigned int undoId, unsigned int tipId) {
    if (updating || effect == nullptr) return;
    PathUpdating guard(updating);
    const float d = durationEdit.getValue(), v = variationEdit.getValue();
    if (v > d)
        refuse(edit, property, 48);
    else if (tooShort(d, v, easeInEdit.getValue(), easeOutEdit.getValue()))
        refuse(edit, property, 49);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxPathLoopTimerPropPage::changeEase(QbMfcFloatEdit& edit, const char* property,
                                         unsigned int undoId, unsigned int tipId) {
    if (updating || effect == nullptr) return;
    PathUpdating guard(updating);
    if (stopAfter == 1 && tooShort(durationEdit.getValue(), variationEdit.getValue(),
                                   easeInEdit.getValue(), easeOutEdit.getValue()))
        refuse(edit, property, 49);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxPathLoopTimerPropPage::OnChangeCycleDuration() {
    changeCycle(cycleEdit, "cycleInterval", 35, 37);
}
void KxPathLoopTimerPropPage::OnChangeCycleDurationVariation() {
    changeCycle(cycleVariationEdit, "cycleIntervalDelta", 40, 41);
}
void KxPathLoopTimerPropPage::OnChangeDuration() {
    changeDurations(durationEdit, kPathDuration, 38, 39);
}
void KxPathLoopTimerPropPage::OnChangeDurationVariation() {
    changeDurations(variationEdit, kPathVariation, 42, 43);
}
void KxPathLoopTimerPropPage::OnChangeEaseIn() {
    changeEase(easeInEdit, "dampStartDuration", 44, 45);
}
void KxPathLoopTimerPropPage::OnChangeEaseOut() {
    changeEase(easeOutEdit, "dampStopDuration", 46, 47);
}

void KxPathLoopTimerPropPage::OnCheckStopEvent() {
    PathUpdating guard(updating);
    applyBox(hardStop, kPathHardStop, 50, 51);
}

void KxPathLoopTimerPropPage::OnStopAfterPauseCheck() {
    PathUpdating guard(updating);
    applyBox(continueFromCurrent, "continueFromCurrentParam", 53, 54);
}

void KxPathLoopTimerPropPage::OnCheckStopAfter() {
    PathUpdating guard(updating);
    if (!applyBox(stopAfter, "fixedDurationFlag", 31, 33)) return;
    afterStopAfter(stopAfter, durationEdit.getValue(), variationEdit.getValue(),
                   easeInEdit.getValue(), easeOutEdit.getValue(), 38, 39);
}

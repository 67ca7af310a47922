#include <effectkit/KxTimingPropPages.h>

#include <basics/QbResetter.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxEffect.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

namespace {
constexpr const char* kKitModule = "effectkit";
constexpr const char* kKitDuration = "fixedDuration";
constexpr const char* kKitVariation = "fixedDurationDelta";
constexpr const char* kKitHardStop = "hardStop";

// The module registration lives as long as the library is loaded.
class KitRegistrar {
public:
    KitRegistrar() {
        QbTaskRegistrar().registerTask(QbString("FuncRegisterKxEffectKitDll"), 10,
                                       QB_TASK_STARTUP, &RegisterKxEffectKitDll);
    }
    ~KitRegistrar() { QbTaskRegistrar().unregisterTask(QbString("FuncRegisterKxEffectKitDll")); }
    KitRegistrar(const KitRegistrar&) = delete;
    KitRegistrar& operator=(const KitRegistrar&) = delete;
};
const KitRegistrar kitRegistrar;

// Enables every control of `ids` on the exchange's page.
void kitEnable(plui::Exchange& dx, std::initializer_list<plui::ControlId> ids, bool on) {
    for (plui::ControlId id : ids) dx.dialog().control<plui::Window>(id).enable(on);
}

// Keeps a class's exchange from running inside itself.
struct KitOnce {
    explicit KitOnce(bool& flag) : already(flag), reset(flag) { flag = true; }
    bool already;
    QbResetter<bool> reset;
};
}  // namespace

void RegisterKxEffectKitDll() { KxResourceMgr::Register(QbString(kKitModule)); }

// ---- shaking ----

KxJitterTimingPropPage::KxJitterTimingPropPage(const QbString& module, unsigned int templateId)
    : KxTimingPropPage(module, templateId, kKitModule) {
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
    setUpEdit(easeInEdit, 0.0f, 9999.0f);
    setUpEdit(easeOutEdit, 0.0f, 9999.0f);
}

void KxJitterTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxTimingPropPage::exchange(dx);
    dx.check(kStopAfter, stopAfter);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    dx.check(kHardStop, hardStop);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    kitEnable(dx, {kDuration, kVariation}, stopAfter != 0);
}

bool KxJitterTimingPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&durationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxJitterTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kKitDuration));
    variationEdit.setValue(seconds(kKitVariation));
    stopAfter = intProperty("fixedDurationFlag");
    easeInEdit.setValue(seconds("dampStartDuration"));
    easeOutEdit.setValue(seconds("dampStopDuration"));
    hardStop = intProperty(kKitHardStop);
    if (hasWindow()) updateData(false);
}

bool KxJitterTimingPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        switch (id) {
            case kDuration: OnChangeStopAfter(); return true;
            case kVariation: OnChangeStopAfterVariation(); return true;
            case kEaseIn: OnChangeEaseIn(); return true;
            case kEaseOut: OnChangeEaseOut(); return true;
            default: break;
        }
    }
    if (effect != nullptr && code == plui::code::Clicked) {
        if (id == kStopAfter) {
            OnCheckStopAfter();
            return true;
        }
        if (id == kHardStop) {
            OnCheckStopEvent();
            return true;
        }
    }
    return KxTimingPropPage::onCommand(id, code);
}

void KxJitterTimingPropPage::changeDurations(QbMfcFloatEdit& edit, const char* property,
                                             unsigned int undoId, unsigned int tipId) {
    const float d = durationEdit.getValue(), v = variationEdit.getValue();
    if (v >= d)
        refuse(edit, property, 24);
    else if (tooShort(d, v, easeInEdit.getValue(), easeOutEdit.getValue()))
        refuse(edit, property, 25);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxJitterTimingPropPage::changeEase(QbMfcFloatEdit& edit, const char* property,
                                        unsigned int undoId, unsigned int tipId) {
    if (stopAfter != 0 && tooShort(durationEdit.getValue(), variationEdit.getValue(),
                                   easeInEdit.getValue(), easeOutEdit.getValue()))
        refuse(edit, property, 25);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxJitterTimingPropPage::OnChangeStopAfter() {
    changeDurations(durationEdit, kKitDuration, 5, 6);
}
void KxJitterTimingPropPage::OnChangeStopAfterVariation() {
    changeDurations(variationEdit, kKitVariation, 3, 4);
}
void KxJitterTimingPropPage::OnChangeEaseIn() {
    changeEase(easeInEdit, "dampStartDuration", 11, 12);
}
void KxJitterTimingPropPage::OnChangeEaseOut() {
    changeEase(easeOutEdit, "dampStopDuration", 9, 10);
}
void KxJitterTimingPropPage::OnCheckStopEvent() { applyBox(hardStop, kKitHardStop, 7, 8); }

void KxJitterTimingPropPage::OnCheckStopAfter() {
    if (!applyBox(stopAfter, "fixedDurationFlag", 1, 2)) return;
    afterStopAfter(stopAfter, durationEdit.getValue(), variationEdit.getValue(),
                   easeInEdit.getValue(), easeOutEdit.getValue(), 5, 6);
}

// ---- swaying ----

KxWaverTimingPropPage::KxWaverTimingPropPage(const QbString& module, unsigned int templateId)
    : KxJitterTimingPropPage(module, templateId) {
    setUpEdit(cycleEdit, 0.01f, 9999.0f);
    setUpEdit(cycleVariationEdit, 0.0f, 9999.0f);
}

void KxWaverTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxJitterTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kCycle, cycleEdit);
    DDX_QbMfcEdit(dx, kCycleVariation, cycleVariationEdit);
}

bool KxWaverTimingPropPage::onInitDialog() {
    KxJitterTimingPropPage::onInitDialog();
    cycleEdit.showSpinner(true);
    cycleVariationEdit.showSpinner(true);
    return true;
}

void KxWaverTimingPropPage::setEffect(KxEffect* newEffect) {
    KxJitterTimingPropPage::setEffect(newEffect);
    if (effect == nullptr) return;
    cycleEdit.setValue(seconds("cycleInterval"));
    cycleVariationEdit.setValue(seconds("cycleIntervalDelta"));
    if (hasWindow()) updateData(false);
}

bool KxWaverTimingPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        if (id == kCycle) {
            OnChangeCycleDuration();
            return true;
        }
        if (id == kCycleVariation) {
            OnChangeCycleDurationVariation();
            return true;
        }
    }
    return KxJitterTimingPropPage::onCommand(id, code);
}

void KxWaverTimingPropPage::changeCycle(QbMfcFloatEdit& edit, const char* property,
                                        unsigned int undoId, unsigned int tipId) {
    if (cycleVariationEdit.getValue() >= cycleEdit.getValue())
        refuse(edit, property, 26);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxWaverTimingPropPage::OnChangeCycleDuration() {
    changeCycle(cycleEdit, "cycleInterval", 13, 14);
}
void KxWaverTimingPropPage::OnChangeCycleDurationVariation() {
    changeCycle(cycleVariationEdit, "cycleIntervalDelta", 15, 16);
}

// ---- one-shot ----

KxOneShotTimingPropPage::KxOneShotTimingPropPage(const QbString& module, unsigned int pageTemplate)
    : KxTimingPropPage(module, pageTemplate, kKitModule) {
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
    setUpEdit(easeInEdit, 0.0f, 9999.0f);
    setUpEdit(easeOutEdit, 0.0f, 9999.0f);
    followsEaseTimes = true;
}

void KxOneShotTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxTimingPropPage::exchange(dx);
    dx.radio(kGradual, instant);
    for (plui::ControlId id : {kDurationLabel, kVariationLabel, kEaseInLabel, kEaseOutLabel})
        dx.prepare(id);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    dx.check(kHardStop, hardStop);
    kitEnable(dx,
              {kDurationLabel, kVariationLabel, kEaseInLabel, kEaseOutLabel, kDuration, kVariation,
               kEaseIn, kEaseOut, kHardStop},
              instant == 0);
}

bool KxOneShotTimingPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&durationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxOneShotTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kKitDuration));
    variationEdit.setValue(seconds(kKitVariation));
    hardStop = intProperty(kKitHardStop);
    // Only shown: the clock's copies follow with the next command.
    easeInEdit.setValue(seconds("easeInTime"));
    easeOutEdit.setValue(seconds("easeOutTime"));
    instant = intProperty("instantOrGradual");
    if (hasWindow()) updateData(false);
}

bool KxOneShotTimingPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        switch (id) {
            case kDuration: OnChangeDuration(); return true;
            case kVariation: OnChangeDurationVariation(); return true;
            case kEaseIn: OnChangeEaseIn(); return true;
            case kEaseOut: OnChangeEaseOut(); return true;
            default: break;
        }
    }
    if (effect != nullptr && code == plui::code::Clicked) {
        if (id == kGradual || id == kInstant) {
            OnInstantGradualToggle();
            return true;
        }
        if (id == kHardStop) {
            OnCheckStopEvent();
            return true;
        }
    }
    return KxTimingPropPage::onCommand(id, code);
}

void KxOneShotTimingPropPage::changeDurations(QbMfcFloatEdit& edit, const char* property,
                                              unsigned int undoId, unsigned int tipId) {
    const float d = durationEdit.getValue(), v = variationEdit.getValue();
    if (v > d)
        refuse(edit, property, 32);
    else if (tooShort(d, v, easeInEdit.getValue(), easeOutEdit.getValue()))
        refuse(edit, property, 33);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxOneShotTimingPropPage::changeEase(QbMfcFloatEdit& edit, const char* property,
                                         unsigned int undoId, unsigned int tipId) {
    if (tooShort(durationEdit.getValue(), variationEdit.getValue(), easeInEdit.getValue(),
                 easeOutEdit.getValue()))
        refuse(edit, property, 33);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxOneShotTimingPropPage::OnChangeDuration() {
    changeDurations(durationEdit, kKitDuration, 23, 27);
}
void KxOneShotTimingPropPage::OnChangeDurationVariation() {
    changeDurations(variationEdit, kKitVariation, 28, 29);
}
void KxOneShotTimingPropPage::OnChangeEaseIn() { changeEase(easeInEdit, "easeInTime", 19, 20); }
void KxOneShotTimingPropPage::OnChangeEaseOut() { changeEase(easeOutEdit, "easeOutTime", 21, 22); }
void KxOneShotTimingPropPage::OnCheckStopEvent() { applyBox(hardStop, kKitHardStop, 30, 31); }

void KxOneShotTimingPropPage::OnInstantGradualToggle() {
    if (effect == nullptr || !updateData(true)) return;
    // Taken before the change: an instant effect has no stop-time tap.
    const long formerStop = effect->getTapIndex(KxEffect::TAP_STOP_TIME);
    if (intProperty("instantOrGradual") == instant || instant < 0) return;
    const int index = instant;
    if (!setInt32("instantOrGradual", index, 17, 18)) return;
    if (hasProperty("isInstant")) setBool("isInstant", index, 0, 0, true);
    if (index == 1) rewireStop(formerStop);
}

// ---- one-shot by velocity ----

KxOneShotVelocityTimingPropPage::KxOneShotVelocityTimingPropPage(const QbString& module)
    : KxOneShotTimingPropPage(module, templateId) {
    setUpEdit(velocityEdit, 0.01f, 9999.0f);
}

void KxOneShotVelocityTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxOneShotTimingPropPage::exchange(dx);
    dx.radio(kByDuration, byVelocity);
    dx.prepare(kByVelocity);
    DDX_QbMfcEdit(dx, kVelocity, velocityEdit);
    if (instant != 0) {
        kitEnable(dx, {kByDuration, kByVelocity, kVelocity}, false);
        return;
    }
    kitEnable(dx, {kByDuration, kByVelocity}, true);
    const bool velocity = byVelocity == 1;
    kitEnable(dx, {kVelocity}, velocity);
    kitEnable(dx, {kDuration, kVariationLabel, kVariation}, !velocity);
}

bool KxOneShotVelocityTimingPropPage::onInitDialog() {
    KxOneShotTimingPropPage::onInitDialog();
    velocityEdit.showSpinner(true);
    return true;
}

void KxOneShotVelocityTimingPropPage::setEffect(KxEffect* newEffect) {
    KxOneShotTimingPropPage::setEffect(newEffect);
    if (effect == nullptr) return;
    velocityEdit.setValue(floatProperty("maxVelocity"));
    byVelocity = intProperty("limitVelocity");
    if (hasWindow()) updateData(false);
}

bool KxOneShotVelocityTimingPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == plui::code::Clicked &&
        (id == kByDuration || id == kByVelocity)) {
        OnDurationVelocityToggle();
        return true;
    }
    if (effect != nullptr && code == QBMFC_APPLY && id == kVelocity) {
        OnChangeVelocity();
        return true;
    }
    return KxOneShotTimingPropPage::onCommand(id, code);
}

void KxOneShotVelocityTimingPropPage::OnDurationVelocityToggle() {
    applyBox(byVelocity, "limitVelocity", 40, 39);
}

void KxOneShotVelocityTimingPropPage::OnChangeVelocity() {
    setFloat("maxVelocity", velocityEdit.getValue(), 43, 42);
}

// ---- plain duration ----

KxSimpleDurationTimingPropPage::KxSimpleDurationTimingPropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kKitModule) {
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
}

void KxSimpleDurationTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
}

bool KxSimpleDurationTimingPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    durationEdit.showSpinner(true);
    variationEdit.showSpinner(true);
    return true;
}

void KxSimpleDurationTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kKitDuration));
    variationEdit.setValue(seconds(kKitVariation));
    if (hasWindow()) updateData(false);
}

bool KxSimpleDurationTimingPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == QBMFC_APPLY) {
        if (id == kDuration) {
            OnChangeDuration();
            return true;
        }
        if (id == kVariation) {
            OnChangeDurationVariation();
            return true;
        }
    }
    return KxTimingPropPage::onCommand(id, code);
}

void KxSimpleDurationTimingPropPage::change(QbMfcFloatEdit& edit, const char* property,
                                            unsigned int undoId, unsigned int tipId) {
    if (variationEdit.getValue() >= durationEdit.getValue())
        refuse(edit, property, 38);
    else
        setTime(property, edit.getValue(), undoId, tipId);
}

void KxSimpleDurationTimingPropPage::OnChangeDuration() {
    change(durationEdit, kKitDuration, 34, 35);
}
void KxSimpleDurationTimingPropPage::OnChangeDurationVariation() {
    change(variationEdit, kKitVariation, 36, 37);
}

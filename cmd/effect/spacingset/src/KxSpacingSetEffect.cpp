/*
 * Builds an effect from three chained sub-effects: a clock (0), an ease (1) and the spacing PROTO
 * (2). A start enters at the PROTO, which starts the clock; the clock's fraction goes through the
 * ease and comes back to the PROTO eased. The targets, the unit and the flags live in the effect's
 * property table, where the page's commands write them and setEffect reads them back. The change
 * tracking is the same effect with one more flag set, so it shares routes, taps and page.
 */
#include <spacingset/KxSpacingSetEffect.h>

#include <LetterAsset/KxLetterAsset.h>
#include <basics/QbCompletionTask.h>
#include <ease/KxEaseSubEffect.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcControlCore.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

KX_MOTION_SUBEFFECT_SOURCE(KxSpacingSetSubEffect, "spacingSetProto.wrl", "SpacingSet",
                           KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxSpacingSetEffect, KxUsesTimerEffect, &KxSpacingSetEffect::createInstance);
KX_ELEMENT_SOURCE(KxChangeTrackingEffect, KxSpacingSetEffect,
                  &KxChangeTrackingEffect::createInstance);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateSpacingSetCmd);

const QbString& KxCreateChangeTrackingCmd::doGetType() {
    static const QbString type("KxCreateChangeTrackingCmd");
    return type;
}

// Spacing set first, then change tracking; both take text assets only.
void RegisterKxSpacingSetDll() {
    // The last argument sits where the second call passes kNameId, the string id of the effect's
    // name in the module.
    KxMotionFrame::registerLibrary(
        KxSpacingSetEffect::kModule,
        new (std::nothrow) KxCreateSpacingSetCmd(KxCreateSpacingSetCmd::doGetType(), nullptr),
        "KxSpacingSetEffect", KxCreateSpacingSetCmd::doGetType(), &KxSpacingSetEffect::okToApply,
        2);
    KxMotionFrame::registerLibrary(KxSpacingSetEffect::kModule,
                                   new (std::nothrow) KxCreateChangeTrackingCmd(
                                       KxCreateChangeTrackingCmd::doGetType(), nullptr),
                                   "KxChangeTrackingEffect", KxCreateChangeTrackingCmd::doGetType(),
                                   &KxSpacingSetEffect::okToApply, KxChangeTrackingEffect::kNameId);
}
static QbStartupTask kxSpacingSetLibraryTask("FuncRegisterKxSpacingSetDll", 10,
                                             &RegisterKxSpacingSetDll);

namespace {
// Each row gives source sub-effect and field, then target sub-effect and field. The indices are
// the order in which genVrml adds the sub-effects, so a change there must be made here and in the
// tap table too.
constexpr KxMotionRoute kSpacingSetRoutes[] = {
    {2, "start_changed", 0, "start"},
    {0, "stopTime", 2, "stop"},
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {0, "fixedDuration_changed", 1, "set_duration"},
    {0, "startTime", 1, "superStart"},
    {0, "stopTime", 1, "superStop"},
    {1, "stopped", 0, "stop"},
    {1, "eased", 2, "set_fraction"},
};
// Ends that the routes above already serve; true marks an input. For example, {true, "stop", 2} is
// the target of the clock's stopTime route.
constexpr KxMotionInternalTap kSpacingSetInternalTaps[] = {
    {true, "start", 0},
    {true, "stop", 2},
    {false, "startTime", 0},
    {true, "stop", 0},
};

// A null asset counts as not text, so clearing the slot also writes 0 to "isType".
bool isText(const KxAsset* asset) {
    return asset != nullptr && asset->isOfType(KxLetterAsset::getClassTypeId());
}
}  // namespace

// While this constructor runs, virtual calls made from buildEffect reach this class's overrides
// and not those of a derived class.
KxSpacingSetEffect::KxSpacingSetEffect(KxMetaMgr* meta) : KxMotionEffect(meta) { buildEffect(); }

KxElement* KxSpacingSetEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSpacingSetEffect(meta);
}

std::span<const KxMotionInternalTap> KxSpacingSetEffect::internalTaps() {
    return kSpacingSetInternalTaps;
}

int KxSpacingSetEffect::okToApply(KxAsset* asset) {
    // This is a static call that needs no effect to exist, so the policy is set up before
    // mygPolicy is dereferenced.
    setUpEffectPolicy();
    if (!isText(asset)) return 0;
    return mygPolicy->okToApply(asset);
}

// The clock must come first, because the route tables count on it being sub-effect 0. A failed
// step returns before the table and the routes are set up, and isBuiltOK accepts nothing but the
// full count of three.
void KxSpacingSetEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    KxMetaMgr* meta = getMetaMgr();
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxEaseSubEffect(meta),
                                              new (std::nothrow) KxSpacingSetSubEffect(meta)}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

void KxSpacingSetEffect::addInternalRoutes() {
    KxMotionFrame::addRoutes(*this, kSpacingSetRoutes);
    KxMotionFrame::runFixedDuration(*this);
}

float KxSpacingSetEffect::getDuration() const { return KxMotionFrame::oneShotDuration(*this); }

long KxSpacingSetEffect::getTapIndex(KxEffect::TapType type) const {
    return KxMotionFrame::oneShotTapIndex(*this, type);
}

// An asset that is not a text is not turned away here: it gets "isType" 0 and still goes to the
// base, and whatsWrong reports it later.
int KxSpacingSetEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    getPropertyTable().setValue(QbString("isType"), isText(asset) ? 1 : 0);
    return KxEffect::setAsset(asset, 0);
}

KxEffect::QueryResult KxSpacingSetEffect::whatsWrong(long& messageId, QbString& moduleName) {
    KxAsset* asset = getAsset(0);
    // An empty slot is not this error; it is left to the base's own checks.
    if (asset != nullptr && !isText(asset)) {
        messageId = kNotTextMessage;
        moduleName = QbString(kModule);
        return QUERY_ERROR;
    }
    return KxEffect::whatsWrong(messageId, moduleName);
}

KxChangeTrackingEffect::KxChangeTrackingEffect(KxMetaMgr* meta) : KxSpacingSetEffect(meta) {}

KxElement* KxChangeTrackingEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxChangeTrackingEffect(meta);
}

QbString KxChangeTrackingEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kModule, kNameId);
}

void KxChangeTrackingEffect::setUpPropertyTable() {
    KxEffect::setUpPropertyTable();
    // This must follow the base call, so that the flag overrides the value the set-up leaves in
    // the table.
    setChangeTracking();
}

void KxChangeTrackingEffect::setChangeTracking() {
    // Without the field nothing is written, so the call does no harm on an effect whose table
    // lacks it.
    if (getPropertyTable().getField(QbString("changeTracking")) != nullptr)
        getPropertyTable().setValue(QbString("changeTracking"), 1);
}

// The table set-up during construction is the base's: the flag is set here.
QbCmd::Result KxCreateChangeTrackingCmd::doExecute() {
    auto* made = new (std::nothrow) KxChangeTrackingEffect(getMetaMgr());
    if (made != nullptr) made->setChangeTracking();
    return commonExecute(made);
}

KxSpacingSetGenPropPage::KxSpacingSetGenPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    for (QbMfcFloatEdit* edit : {&percent, &points}) {
        // The range holds for the number as typed, not as stored: 9999 is stored as 9999 / 72 =
        // 138.875. The format shows four significant digits, so 12.346 appears as 12.35.
        edit->setRange(-9999, 9999);
        edit->setFormat("%.4g");
    }
}

bool KxSpacingSetGenPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    percent.showSpinner(true);
    points.showSpinner(true);
    return result;
}

// Loads the page from the property table, turning stored 72nds back into typed units: 0.5 shows as
// 36. A null effect leaves the edits as they were, and the handlers then do nothing.
void KxSpacingSetGenPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    float value = 0;
    effect->getPropertyTable().getValue(QbString("currentSizePercentage"), value);
    percent.setValue(value * kScale);
    // Reset so that a read that finds no value shows 0 and not the percentage read before.
    value = 0;
    effect->getPropertyTable().getValue(QbString("currentPointSize"), value);
    points.setValue(value * kScale);
    int byPercent = 0;
    effect->getPropertyTable().getValue(QbString("byPercent"), byPercent);
    radioIndex = byPercent != 0 ? 1 : 0;
    if (hasWindow()) updateData(false);
}

void KxSpacingSetGenPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    // The radio comes first: when the dialog is being read, it updates radioIndex, and the
    // enabling below has to follow the new choice.
    dx.radio(kByPointsRadio, radioIndex);
    DDX_QbMfcEdit(dx, kPercentEdit, percent);
    DDX_QbMfcEdit(dx, kPointEdit, points);
    dx.text(kPercentText, percentText);
    const bool byPercent = radioIndex == 1;
    dx.prepare(kPointEdit).enable(!byPercent);
    dx.prepare(kPercentEdit).enable(byPercent);
    dx.prepare(kPercentText).enable(byPercent);
}

bool KxSpacingSetGenPropPage::onCommand(plui::ControlId id, int code) {
    if ((id == kByPointsRadio || id == kByPercentRadio) && code == plui::code::Clicked) {
        OnPercentToggle();
        return true;
    }
    if ((id == kPercentEdit || id == kPointEdit) && code == QBMFC_APPLY) {
        OnChangeCurrentSize();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

// Stores just the target of the selected unit and leaves the other one alone, so switching units
// back finds the earlier value. 36 typed as points becomes 0.5.
void KxSpacingSetGenPropPage::OnChangeCurrentSize() {
    if (effect == nullptr) return;
    const bool byPercent = radioIndex == 1;
    const float typed = byPercent ? percent.getValue() : points.getValue();
    KxFieldChanges changes(*effect);
    changes.setNames(getDLLName(), 20, 21);
    // A float edit makes a command on every applied value.
    changes.setFloat(byPercent ? "currentSizePercentage" : "currentPointSize", typed / kScale,
                     true);
    changes.run();
}

void KxSpacingSetGenPropPage::OnPercentToggle() {
    if (effect == nullptr) return;
    // Fetches the clicked radio into radioIndex before it is compared; a failed read ends the
    // toggle with nothing stored. Without a window, radioIndex is taken as the caller set it.
    if (hasWindow() && !updateData(true)) return;
    int byPercent = 0;
    effect->getPropertyTable().getValue(QbString("byPercent"), byPercent);
    // The stored flag is brought to 0 or 1 before the comparison, so clicking the button that is
    // already selected leaves no undo step.
    if ((byPercent != 0 ? 1 : 0) == radioIndex) return;
    auto* cmd = new (std::nothrow) KxSetSFBoolCmd(QbString("SetSFBool"), effect->getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setElementId(effect->getId());
    cmd->setFieldName("byPercent");
    cmd->setValue(radioIndex);
    cmd->setLocalName(getDLLName(), 22);
    cmd->setToolTip(getDLLName(), 23);
    KxFieldChanges changes(*effect);
    changes.add(cmd);
    changes.run();
}

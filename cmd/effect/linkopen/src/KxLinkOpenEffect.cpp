/*
 * Builds the link open effect around one PROTO instance and lets a property page edit the two
 * strings that instance holds. The constructor makes the shared policy, adds the sub-effect, then
 * lets the first instance that built complete the policy; later instances reuse it. The effect
 * reads address and target straight from the PROTO fields and keeps no copy. The page does keep
 * copies, filled when an effect is bound to it, and sends each applied edit through the command
 * manager so that it can be undone.
 */
#include <linkopen/KxLinkOpenEffect.h>

#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSet1MFValueCmds.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxWire.h>
#include <initiator/KxOnLoadInitiator.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvProtoUse.h>
#include <uikit/QbMfcControlCore.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

KX_ELEMENT_SOURCE(KxLinkOpenSubEffect, KxSubEffect, &KxLinkOpenSubEffect::createInstance);
const QbString KxLinkOpenSubEffect::mygImplFile("linkOpenProto.wrl");
const QbString KxLinkOpenSubEffect::mygProtoName("LinkOpen");
ZvProtoDef* KxLinkOpenSubEffect::mygProtoDef = nullptr;
const KxSubEffect::InsertionType KxLinkOpenSubEffect::mygInsertType = KxSubEffect::INSERT_0;
static KxProtoDefRelease kxLinkOpenProtoRelease(KxLinkOpenSubEffect::mygProtoDef);

KX_ELEMENT_SOURCE(KxLinkOpenEffect, KxEffect, &KxLinkOpenEffect::createInstance);
KX_MOTION_LIBRARY(LinkOpen, "linkopen", KxLinkOpenEffect, KxCreateLinkOpenCmd);

void RegisterKxLinkOpenDll() { FuncRegisterKxLinkOpenDll(); }

const QbString& KxCreateLinkOpenCmd::doGetType() {
    static const QbString type("KxCreateLinkOpenCmd");
    return type;
}

namespace {
constexpr const char* kTargetPrefix = "target=";
// The number of characters in kTargetPrefix. parameterOf adds the text and targetOf cuts by this
// length, so the two constants must change together.
constexpr size_t kTargetPrefixLength = 7;

// Null for a null node, an unknown field or a field of another type. The type test is what makes
// the cast below valid.
SoMFString* stringsOf(SoNode* node, const char* name) {
    SoField* field = node != nullptr ? KxElement::findFieldByName(QbString(name), node) : nullptr;
    if (field == nullptr || !field->isOfType(SoMFString::getClassTypeId())) return nullptr;
    return static_cast<SoMFString*>(field);
}

// Reads value 0 of a field on the first sub-effect's PROTO instance. A missing sub-effect, field
// or value gives the same empty string as a stored empty one.
std::string firstString(const KxEffect& effect, const char* name) {
    KxSubEffect* sub = effect.getSubEffect(0);
    SoMFString* field = sub != nullptr ? stringsOf(sub->getProto(), name) : nullptr;
    if (field == nullptr || field->getNum() < 1) return {};
    return (*field)[0].getString();
}
}  // namespace

KxLinkOpenSubEffect::KxLinkOpenSubEffect(KxMetaMgr* meta) : KxSubEffect(meta) {
    KxMotionFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

KxLinkOpenSubEffect::~KxLinkOpenSubEffect() = default;

KxElement* KxLinkOpenSubEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxLinkOpenSubEffect(meta);
}

void KxLinkOpenSubEffect::loadProtoDef() {
    KxLoadProtoDefInto(mygProtoDef, mygImplFile, mygProtoName);
}

// From version 12 on the base class does all the work. For an older file the base class swaps the
// instance first, then the address moves from the old node's "urlToLoad" to the new node's "url".
void KxLinkOpenSubEffect::replaceProto(SoNode* parent, int fileVersion) {
    if (fileVersion >= kUrlFieldVersion) {
        KxSubEffect::replaceProto(parent, fileVersion);
        return;
    }
    ZvProtoUse* old = getProto();
    // The old node is read after the base class has replaced it, so this reference keeps it alive
    // until the unref at the end.
    if (old != nullptr) old->ref();
    KxSubEffect::replaceProto(parent, fileVersion);
    SoMFString* oldUrl = stringsOf(old, "urlToLoad");
    SoMFString* url = stringsOf(getProto(), "url");
    // Only a single address is carried over; anything else is not one.
    if (oldUrl != nullptr && url != nullptr && oldUrl->getNum() == 1)
        url->set1Value(0, (*oldUrl)[0]);
    if (old != nullptr) old->unref();
}

KxLinkOpenEffect::KxLinkOpenEffect(KxMetaMgr* meta) : KxEffect(meta) {
    if (meta == nullptr) return;
    // The flag is cleared only in postFirstInstance, so if the first build fails the next instance
    // tries again to complete the policy.
    if (mygIsFirstInstance != 0) setUpEffectPolicy();
    genVrml();
    if (isBuiltOK() != 0 && mygIsFirstInstance != 0) postFirstInstance();
}

// Only the sheet page belongs to the instance. The inspector page is a static shared by all
// instances and must not be deleted here.
KxLinkOpenEffect::~KxLinkOpenEffect() { delete page; }

KxElement* KxLinkOpenEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxLinkOpenEffect(meta);
}

QbString KxLinkOpenEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kModule, kNameId);
}

void KxLinkOpenEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(page, getDllName(), meta, sheet, this);
}

void KxLinkOpenEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(mygInspLinkOpenProp, getDllName(), meta, sheet, this);
}

// The property table and the internal routes are set up only after the sub-effect has been added;
// if adding fails, both are skipped.
void KxLinkOpenEffect::genVrml() {
    if (!KxMotionFrame::addSubEffects(*this,
                                      {new (std::nothrow) KxLinkOpenSubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

void KxLinkOpenEffect::setUpEffectPolicy() {
    if (mygPolicy) return;
    // The one asset is the PROTO's "asset", which completing the policy
    // adds; one more here would leave the effect waiting for a second.
    mygPolicy = new KxEffectPolicy;
}

// May be asked before any instance exists, so it makes the policy itself if there is none yet.
int KxLinkOpenEffect::okToApply(KxAsset* asset) {
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

void KxLinkOpenEffect::postFirstInstance() {
    if (isBuiltOK() == 0) return;
    setUpEffectPolicy();
    KxMotionFrame::completePolicy(*this, *mygPolicy, {});
    mygIsFirstInstance = 0;
}

// Keeps the constructor's order: the policy exists before the table is set up, and is completed
// afterwards.
int KxLinkOpenEffect::setUpClass() {
    if (mygIsFirstInstance != 0) setUpEffectPolicy();
    setUpPropertyTable();
    if (mygIsFirstInstance != 0) postFirstInstance();
    return 1;
}

// The effect has a single asset, so any slot but 0 is refused with 0 and never reaches the base
// class.
int KxLinkOpenEffect::setAsset(KxAsset* asset, uint32_t slot) {
    return slot == 0 ? KxEffect::setAsset(asset, 0) : 0;
}

// Only the start input and the start time output are answered here, looked up by name; other taps
// are left to the base class.
long KxLinkOpenEffect::getTapIndex(TapType type) const {
    if (type == TAP_START) return findInputIndex(QbString("start"));
    if (type == TAP_START_TIME) return findOutputIndex(QbString("startTime"));
    return KxEffect::getTapIndex(type);
}

KxEffect::TapType KxLinkOpenEffect::getInputTapTypeFromIndex(long index) {
    const KxEffectPolicy::ConnectionDesc* input =
        index >= 0 && mygPolicy ? mygPolicy->getInput(static_cast<uint32_t>(index)) : nullptr;
    if (input != nullptr && input->name == QbString("start")) return TAP_START;
    return KxEffect::getInputTapTypeFromIndex(index);
}

KxEffect::TapType KxLinkOpenEffect::getOutputTapTypeFromIndex(long index) {
    const KxEffectPolicy::ConnectionDesc* output =
        index >= 0 && mygPolicy ? mygPolicy->getOutput(static_cast<uint32_t>(index)) : nullptr;
    if (output != nullptr && output->name == QbString("startTime")) return TAP_START_TIME;
    return KxEffect::getOutputTapTypeFromIndex(index);
}

// The first input wire that comes from an on-load initiator decides the answer. The message id and
// module are written here only for that warning; otherwise the base class answers.
KxEffect::QueryResult KxLinkOpenEffect::whatsWrong(long& messageId, QbString& moduleName) {
    for (uint32_t i = 0; i < getNumInputWires(); ++i) {
        KxWire* wire = getInputWire(i);
        KxEffect* from = wire != nullptr ? wire->getFromEffect() : nullptr;
        if (from != nullptr && from->isOfType(KxOnLoadInitiator::getClassTypeId())) {
            messageId = kOnLoadMessage;
            moduleName = QbString(kModule);
            return QUERY_WARNING;
        }
    }
    return KxEffect::whatsWrong(messageId, moduleName);
}

std::string KxLinkOpenEffect::getUrl() const { return firstString(*this, "url"); }

std::string KxLinkOpenEffect::getTarget() const {
    return targetOf(firstString(*this, "parameter"));
}

// "x" becomes "target=x"; an empty target stays empty, without a bare prefix.
std::string KxLinkOpenEffect::parameterOf(const std::string& target) {
    return target.empty() ? std::string() : kTargetPrefix + target;
}

// "target=_blank" loses its first 7 characters and gives "_blank". "targ" has only 4, and the size
// test returns early because substr throws when the start lies past the end.
std::string KxLinkOpenEffect::targetOf(const std::string& parameter) {
    if (parameter.size() < kTargetPrefixLength) return {};
    return parameter.substr(kTargetPrefixLength);
}

KxLinkOpenPropPage::KxLinkOpenPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {}

// A null effect or one of another class leaves the page unbound: both texts become empty and
// setString then does nothing. The controls are refreshed only if the window exists.
void KxLinkOpenPropPage::setEffect(KxEffect* newEffect) {
    effect = dynamic_cast<KxLinkOpenEffect*>(newEffect);
    url = effect != nullptr ? effect->getUrl() : std::string();
    target = effect != nullptr ? effect->getTarget() : std::string();
    urlEdit.setValue(url);
    targetEdit.setValue(target);
    if (hasWindow()) updateData(false);
}

void KxLinkOpenPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    DDX_QbMfcEdit(dx, kUrlEdit, urlEdit);
    DDX_QbMfcEdit(dx, kTargetEdit, targetEdit);
}

bool KxLinkOpenPropPage::onCommand(plui::ControlId id, int code) {
    if (id == kUrlEdit && code == QBMFC_APPLY) {
        OnChangeUrl(urlEdit.getValue());
        return true;
    }
    if (id == kTargetEdit && code == QBMFC_APPLY) {
        OnChangeTarget(targetEdit.getValue());
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxLinkOpenPropPage::OnChangeUrl(const std::string& text) {
    url = text;
    // 4 and 5 are string ids in the page's module, for the command's name and its tool tip.
    setString("url", text, 4, 5);
}

void KxLinkOpenPropPage::OnChangeTarget(const std::string& text) {
    target = text;
    // The page keeps the bare name, while the field gets the prefixed form.
    setString("parameter", KxLinkOpenEffect::parameterOf(text), 6, 7);
}

// Writes value 0 of the field, the one firstString reads, as a single command. Without an effect,
// a manager or memory for the command, nothing is stored.
void KxLinkOpenPropPage::setString(const char* field, const std::string& value, unsigned int nameId,
                                   unsigned int tipId) {
    if (effect == nullptr) return;
    KxMetaMgr* meta = effect->getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    auto* cmd = new (std::nothrow) KxSet1MFStringCmd(QbString("Set1MFString"), meta);
    if (cmd == nullptr) return;
    cmd->setElementId(effect->getId());
    cmd->setFieldName(field);
    cmd->setIndex(0);
    cmd->setValue(value.c_str());
    cmd->setLocalName(getDLLName(), nameId);
    cmd->setToolTip(getDLLName(), tipId);
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    // Only a failed or cancelled command is disposed of here; an executed one must stay, as undo
    // still needs it.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) QbCmd::dispose(cmd);
}

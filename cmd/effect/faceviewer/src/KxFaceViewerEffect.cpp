/*
 * Adds the face-viewer effect to the program: at start-up it registers a creation command and an
 * effect type, and running the command builds a new effect. The instances share one policy, which
 * decides which assets are accepted; it is created on first need, and the interfaces of the first
 * fully built effect are added to it once. Attaching an asset checks that policy, then writes the
 * asset's nodes into the effect's property table.
 */
#include <faceviewer/KxFaceViewerEffect.h>

#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <new>

namespace {
const char* const kFaceViewerModule = "faceviewer";
constexpr unsigned int kFaceViewerCmdName = 2, kFaceViewerCmdTip = 3;

const QbStartupTask faceViewerRegistrar("FuncRegisterKxFaceViewerDll", 10,
                                        &RegisterKxFaceViewerDll);
}  // namespace

KX_ELEMENT_SOURCE(KxFaceViewerEffect, KxUsesTimerEffect, &KxFaceViewerEffect::createInstance);

QbPtrTo<KxEffectPolicy> KxFaceViewerEffect::mygPolicy;
// Stays 1 until an instance with three sub-effects has added its interfaces to the policy, so an
// instance that falls short leaves the work to a later one.
int KxFaceViewerEffect::mygIsFirstInstance = 1;
QbPtrTo<KxFaceViewerPropPage> KxFaceViewerEffect::mygInspFaceViewerProp;

KxFaceViewerEffect::KxFaceViewerEffect(KxMetaMgr* meta) : KxFaceEffect(meta, 0) {
    if (meta == nullptr) return;
    // The policy must exist before postFirstInstance() dereferences it below.
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    if (getNumSubEffects() == 3 && mygIsFirstInstance == 1) postFirstInstance();
}

// The property sheet page belongs to this instance; the inspector page is shared and held by a
// static pointer, so it is not deleted here.
KxFaceViewerEffect::~KxFaceViewerEffect() { delete page; }

KxElement* KxFaceViewerEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxFaceViewerEffect(meta);
}

QbString KxFaceViewerEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kFaceViewerModule, kNameString);
}

void KxFaceViewerEffect::setUpEffectPolicy() {
    // Repeated calls keep the existing policy and the interfaces already added to it.
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(KxEffectPolicy::TRANSLATION, TRUE);
}

void KxFaceViewerEffect::postFirstInstance() {
    addInterfacesTo(*mygPolicy);
    mygIsFirstInstance = 0;
}

// Does the constructor's first-instance work for an effect whose sub-effects were not built there,
// such as one made with a null meta manager.
int KxFaceViewerEffect::setUpClass() {
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    setStartStopProtos();
    if (mygIsFirstInstance == 1 && getNumSubEffects() == 3) postFirstInstance();
    return 1;
}

int KxFaceViewerEffect::okToApply(KxAsset* asset) {
    // This static check can run before any effect exists, so it creates the policy itself.
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

int KxFaceViewerEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    triSkewerEditing.beforeSetAsset();
    // Null skips the policy check and goes on to detach: both node fields below are then set to
    // null. A refused asset returns 0 with the previous fields untouched.
    if (asset != nullptr && okToApply(asset) == 0) return 0;
    const int result = KxFaceEffect::setAsset(asset, 0);
    KxPropertyTable& props = getPropertyTable();
    props.setValue(QbString("_asset"), asset != nullptr ? asset->getProto() : nullptr);
    // This field is optional, so it is written only if the property table has it.
    if (props.getField(QbString("_assetTransform")) != nullptr)
        props.setValue(QbString("_assetTransform"),
                       asset != nullptr ? asset->getTransform() : nullptr);
    return result;
}

void KxFaceViewerEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(page, getDllName(), meta, sheet, this);
}

void KxFaceViewerEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxFaceViewerPropPage* shared = mygInspFaceViewerProp.get();
    KxMotionFrame::addEffectPage(shared, getDllName(), meta, sheet, this);
    // The static pointer is reassigned only when the call has put a different page in the local
    // one.
    if (shared != mygInspFaceViewerProp.get()) mygInspFaceViewerProp = shared;
}

KxCreateFaceViewerCmd::KxCreateFaceViewerCmd(const QbString& name, KxMetaMgr* meta)
    : KxCreateEffectCommand(name, meta) {
    setLocalName(QbString(kFaceViewerModule), kFaceViewerCmdName);
    setToolTip(QbString(kFaceViewerModule), kFaceViewerCmdTip);
}

// The name is built on first call, so start-up code can use it whatever the order of static
// initialization.
const QbString& KxCreateFaceViewerCmd::doGetType() {
    static const QbString type("KxCreateFaceViewerCmd");
    return type;
}

bool KxCreateFaceViewerCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCreateEffectCommand::isOfType(name);
}

QbCmd* KxCreateFaceViewerCmd::clone() const {
    return new (std::nothrow) KxCreateFaceViewerCmd(*this);
}

QbCmd::Result KxCreateFaceViewerCmd::doExecute() {
    return commonExecute(new (std::nothrow) KxFaceViewerEffect(getMetaMgr()));
}

void RegisterKxFaceViewerDll() {
    const QbString module(kFaceViewerModule);
    KxResourceMgr::Register(module);
    QbCmdRegistryHandle registry;
    registry.registerCmd(new (std::nothrow)
                             KxCreateFaceViewerCmd(KxCreateFaceViewerCmd::doGetType(), nullptr));
    // The policy check is passed as a plain function, so assets can be tested without an effect
    // instance.
    KxEffectMgr::addEffectType(QbString("KxFaceViewerEffect"), KxCreateFaceViewerCmd::doGetType(),
                               &KxFaceViewerEffect::okToApply, module,
                               KxFaceViewerEffect::kNameString);
}

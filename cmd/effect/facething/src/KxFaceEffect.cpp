#include <facething/KxFaceEffect.h>

#include <effectcore/KxEffectCore.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <masterclock/KxMasterClock.h>
#include <platformui/Controls.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>
#include <new>

namespace {
const QbString kFaceCenter("center");
const QbString kFaceForward("forwardVector");
const QbString kFaceDepth("cameraDepth");
const char* const kFaceEase = "dampStartDuration";

const SbVec3f kFaceAxes[6] = {SbVec3f(1, 0, 0),  SbVec3f(-1, 0, 0), SbVec3f(0, 1, 0),
                              SbVec3f(0, -1, 0), SbVec3f(0, 0, 1),  SbVec3f(0, 0, -1)};

// The routes between clock (0), evaluator (1) and start motion (2).
struct FaceRoute {
    uint32_t from;
    const char* out;
    uint32_t to;
    const char* in;
};
const FaceRoute kFaceRoutes[] = {{0, "fixedDurationFraction", 1, "set_fraction"},
                                 {1, "targetStarted", 0, "start"},
                                 {0, "dampFraction", 1, "set_fraction"},
                                 {0, "stopTime", 2, "stop"},
                                 {1, "instantStop", 2, "stop"}};

// The read-back of one drag: each changed property through a field-setting
// command, all after the first chained to it, so one undo takes back the
// drag and the document counts as changed.
struct FaceChain {
    KxEffect* effect;
    bool started = false;

    template <class Cmd, class Value>
    void set(const QbString& name, const Value& value) {
        Value now{};
        effect->getPropertyTable().getValue(name, now);
        if (now == value) return;
        auto* cmd = new (std::nothrow) Cmd(QbString(Cmd::doGetType()), effect->getMetaMgr());
        if (cmd == nullptr) return;
        cmd->setElementId(effect->getId());
        cmd->setFieldName(static_cast<const char*>(QbCharString(name)));
        cmd->setValue(value);
        cmd->setChained(started);
        const QbCmd::Result result = KxCmdMgr::executeFor(effect->getMetaMgr(), cmd);
        if (result != QbCmd::Failed && result != QbCmd::Cancelled) started = true;
    }
};

void faceDestroy(KxSubEffect* sub) {
    sub->destroy();
    delete sub;
}
}  // namespace

KxFaceEffect::KxFaceEffect(KxMetaMgr* meta, int useSecond)
    : KxUsesTimerEffect(meta), useSecondAsset(useSecond) {}

KxFaceEffect::~KxFaceEffect() { onDeselectEffect(); }

int KxFaceEffect::axisOfForwardVector(const SbVec3f& f) {
    for (int c = 0; c < 3; ++c) {
        if (f[c] > 0.5f) return 2 * c + 1;
        if (f[c] < -0.5f) return 2 * c + 2;
    }
    // Nothing beyond ±0.5 (a zero vector gives +X): the largest component.
    int best = 0;
    for (int c = 1; c < 3; ++c)
        if (std::fabs(f[c]) > std::fabs(f[best])) best = c;
    return 2 * best + (f[best] < 0 ? 2 : 1);
}

bool KxFaceEffect::forwardVectorOfAxis(int axis, SbVec3f& forward) {
    if (axis < 1 || axis > 6) return false;
    forward = kFaceAxes[axis - 1];
    return true;
}

void KxFaceEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    auto* evaluator = new KxLookAtEvaluator(getMetaMgr());
    evaluator->setUseSecondAsset(useSecondAsset);
    auto* startMotion = new KxStartMotionSubEffect(getMetaMgr());
    if (evaluator->getProtoDef() == nullptr || startMotion->getProtoDef() == nullptr) {
        faceDestroy(evaluator);
        faceDestroy(startMotion);
        return;
    }
    for (KxSubEffect* sub : {static_cast<KxSubEffect*>(evaluator),
                             static_cast<KxSubEffect*>(startMotion)}) {
        sub->genVrml();
        addSubEffect(sub);
    }
    setUpPropertyTable();
    fillClassEntries();
    KxPropertyTable& props = getPropertyTable();
    props.setValue(QbString("fixedDurationFlag"), 0);
    props.setValue(QbString("faceViewer"), useSecondAsset != 0 ? 0 : 1);
    addInternalRoutes();
}

void KxFaceEffect::fillClassEntries() {
    KxPropertyTable& props = getPropertyTable();
    KxSubEffect* evaluator = getSubEffect(1);
    KxSubEffect* clock = getSubEffect(0);
    if (evaluator != nullptr) props.setValue(QbString("_startProto"), evaluator->getProto());
    if (clock != nullptr) props.setValue(QbString("_stopProto"), clock->getProto());
}

void KxFaceEffect::addInternalRoutes() {
    for (const FaceRoute& r : kFaceRoutes) {
        KxSubEffect* from = getSubEffect(r.from);
        KxSubEffect* to = getSubEffect(r.to);
        SoField* out = from != nullptr ? from->findOutputField(QbString(r.out)) : nullptr;
        SoField* in = to != nullptr ? to->findInputField(QbString(r.in)) : nullptr;
        if (out != nullptr && in != nullptr) ZvRoute::add(out, in, TRUE, TRUE, TRUE);
    }
}

void KxFaceEffect::addInterfacesTo(KxEffectPolicy& policy) {
    for (uint32_t i = 0; i < getNumSubEffects(); ++i)
        getSubEffect(i)->addInterfaceToPolicy(policy, static_cast<int>(i));
    // The clock and the evaluator are started inside the effect.
    policy.removeInput("start", 0);
    policy.removeInput("start", 1);
}

long KxFaceEffect::getTapIndex(TapType type) const {
    switch (type) {
        case TAP_START: return findInputIndex(QbString("start"));
        case TAP_STOP: return findInputIndex(QbString("stop"));
        case TAP_START_TIME: return findOutputIndex(QbString("startTime"));
        case TAP_STOP_TIME: return findOutputIndex(QbString("stopTime"));
        default: return KxEffect::getTapIndex(type);
    }
}

bool KxFaceEffect::takeCenter(KxAsset* asset, SbVec3f& center) {
    ZvTransform* xf = asset != nullptr ? asset->getTransform() : nullptr;
    if (xf == nullptr) return false;
    if (xf->center.isDefault()) asset->setDefaultCenter();
    center = xf->center.getValue();
    return true;
}

void KxFaceEffect::recenter(KxAsset* asset, const SbVec3f& center) {
    ZvTransform* xf = asset != nullptr ? asset->getTransform() : nullptr;
    if (xf != nullptr) xf->recenter(center);
}

KxMotionMgr* KxFaceEffect::motionMgr() const {
    KxMetaMgr* meta = getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
}

KxTriSkewerServices* KxFaceEffect::triSkewer() const {
    KxMotionMgr* motion = motionMgr();
    return motion != nullptr ? motion->getTriSkewer() : nullptr;
}

void KxFaceEffect::initFromAsset(KxAsset* asset) {
    if (asset == nullptr) return;
    getPropertyTable().setValue(kFaceCenter, savedCenter);
    if (editing == 0 || asset != getAsset(0)) return;
    recenter(asset, savedCenter);
    if (KxTriSkewerServices* skewer = triSkewer()) skewer->setup(asset);
}

void KxFaceEffect::setupDraggers() {
    if (editing != 0) return;
    editing = 1;
    KxMotionMgr* motion = motionMgr();
    if (motion != nullptr) motion->enableTriSkewer(true);
    KxTriSkewerServices* skewer = triSkewer();
    if (skewer != nullptr) {
        SbVec3f forward(0, 0, 1);
        getPropertyTable().getValue(kFaceForward, forward);
        skewer->clearActiveAxes();
        skewer->setActiveAxis(axisOfForwardVector(forward), true);
    }
    KxAsset* asset = getManipAsset();
    if (asset == nullptr) return;
    SbVec3f center(0, 0, 0);
    getPropertyTable().getValue(kFaceCenter, center);
    recenter(asset, center);
    if (skewer != nullptr) skewer->setup(asset);
}

void KxFaceEffect::setupDraggersPostAttach() {
    KxMotionMgr* motion = motionMgr();
    KxTriSkewerServices* skewer = triSkewer();
    KxAsset* asset = getManipAsset();
    if (motion != nullptr && motion->getTriSkewerEnabled() && skewer != nullptr &&
        asset != nullptr)
        skewer->setup(asset);
}

void KxFaceEffect::unSetupDraggers() {
    if (editing == 0) return;
    recenter(getAsset(0), savedCenter);
    editing = 0;
    if (KxMotionMgr* motion = motionMgr()) motion->enableTriSkewer(false);
}

void KxFaceEffect::onSelectEffect() {
    if (callbacksAdded != 0) return;
    if (KxTriSkewerServices* skewer = triSkewer()) skewer->addSyncDataCallback(&onSyncDataCB, this);
    callbacksAdded = 1;
}

void KxFaceEffect::onDeselectEffect() {
    if (callbacksAdded == 0) return;
    if (KxTriSkewerServices* skewer = triSkewer())
        skewer->removeSyncDataCallback(&onSyncDataCB, this);
    callbacksAdded = 0;
}

void KxFaceEffect::onSyncDataCB(void* effect, KxTriSkewerServices*) {
    static_cast<KxFaceEffect*>(effect)->respondToMotionEnd(nullptr);
}

void KxFaceEffect::respondToMotionMiddle(JwMotionGesture*) {
    KxTriSkewerServices* skewer = triSkewer();
    if (skewer == nullptr) return;
    KxPropertyTable& props = getPropertyTable();
    // The live pivot is shown at once; the undo step made at the end of the
    // drag must still start from the centre the drag began with.
    if (!dragging) {
        props.getValue(kFaceCenter, centerBeforeDrag);
        dragging = true;
    }
    props.setValue(kFaceCenter, skewer->getCenter());
}

void KxFaceEffect::respondToMotionEnd(JwMotionGesture*) {
    KxTriSkewerServices* skewer = triSkewer();
    if (skewer == nullptr) return;
    KxPropertyTable& props = getPropertyTable();
    if (dragging) {
        props.setValue(kFaceCenter, centerBeforeDrag);
        dragging = false;
    }
    float depth = 0;
    bool haveDepth = false;
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    if (ZvViewpoint* view = doc != nullptr ? doc->getDefaultViewpoint() : nullptr) {
        depth = view->position.getValue()[2];
        haveDepth = true;
    }
    FaceChain chain{this};
    // With no active arm the forward vector stays as it was.
    for (int axis = 1; axis <= 6; ++axis)
        if (skewer->axisIsActive(axis)) {
            chain.set<KxSetSFVec3fCmd>(kFaceForward, kFaceAxes[axis - 1]);
            break;
        }
    chain.set<KxSetSFVec3fCmd>(kFaceCenter, skewer->getCenter());
    if (haveDepth) chain.set<KxSetSFFloatCmd>(kFaceDepth, depth);
}

// ---- page ----

KxFaceEasePage::KxFaceEasePage(const QbString& module, unsigned int templateId,
                               plat::ui::ControlId easeControl)
    : KxTimingPropPage(module, templateId, static_cast<const char*>(QbCharString(module))),
      easeId(easeControl) {
    setUpEdit(easeIn, 0.0f, 9999.0f);
}

void KxFaceEasePage::setEffect(KxEffect* edited) {
    effect = edited;
    if (effect == nullptr) return;
    easeIn.setValue(seconds(kFaceEase));
    if (hasWindow()) updateData(false);
}

void KxFaceEasePage::exchange(plat::ui::Exchange& dx) {
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, easeId, easeIn);
}

bool KxFaceEasePage::onInitDialog() {
    const bool result = KxTimingPropPage::onInitDialog();
    setEffect(effect);
    easeIn.showSpinner(true);
    return result;
}

bool KxFaceEasePage::onCommand(plat::ui::ControlId id, int code) {
    if (id == easeId && code == QBMFC_APPLY && effect != nullptr) {
        OnChangeEaseIn();
        return true;
    }
    return KxTimingPropPage::onCommand(id, code);
}

void KxFaceEasePage::OnChangeEaseIn() { setTime(kFaceEase, easeIn.getValue(), 11, 12); }

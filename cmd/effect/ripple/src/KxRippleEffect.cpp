/*
 * Builds the ripple from two sub-effects, a clock at index 0 and the mesh at index 1, joined by
 * routes: a start arrives at the mesh and goes on to the clock, whose fraction and stop time come
 * back to the mesh. The create command subscribes the effect to wire events, and the wire
 * callbacks keep a count of suitable mouse wires that decides whether the pointer position stays
 * routed and the pointer start stays chosen. Files older than version 6 pass through two upgrades,
 * one for the mesh's fields and one for the effect's properties and the policy its instances
 * share.
 */
#include <ripple/KxRippleEffect.h>

#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxWire.h>
#include <initiator/KxMouseInitiator.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>

#include <algorithm>

KX_ELEMENT_SOURCE(KxRippleMesh, KxSubEffect, &KxRippleMesh::createInstance);
const QbString KxRippleMesh::mygImplFile("rippleMeshProto.wrl");
const QbString KxRippleMesh::mygProtoName("RippleMesh");
ZvProtoDef* KxRippleMesh::mygProtoDef = nullptr;
const KxSubEffect::InsertionType KxRippleMesh::mygInsertType = KxSubEffect::INSERT_0;
static KxProtoDefRelease kxRippleMeshProtoRelease(KxRippleMesh::mygProtoDef);

KX_ELEMENT_SOURCE(KxRippleEffect, KxUsesTimerEffect, &KxRippleEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxRippleDll, "ripple", KxRippleEffect::kNameId, KxRippleEffect,
                  KxCreateRippleCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateRippleCmd);

QbCmd::Result KxCreateRippleCmd::doExecute() {
    const Result result = KxMotionCreateCmd::doExecute();
    // Subscribing waits for the base command to succeed, because there may be no effect before
    // that.
    if (result == Executed && getEffect() != nullptr) getEffect()->addCallbacks();
    return result;
}

QbCmd::Result KxCreateRippleCmd::doUnexecute() {
    // The callbacks carry a raw pointer to the effect, so they are taken off before the base
    // command withdraws it.
    if (getEffect() != nullptr) getEffect()->removeCallbacks();
    return KxMotionCreateCmd::doUnexecute();
}

namespace {

// A route reads as source sub-effect, output, target sub-effect, input. The indices depend on
// genVrml adding the clock first and the mesh second.
constexpr std::array<KxMotionRoute, 3> kRippleRoutes{{
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {1, "startTime", 0, "start"},
    {0, "stopTime", 1, "stop"},
}};
// Both ends of the three routes above, kept out of what the wiring offers; true marks an input,
// false an output. A change to a route needs the matching change here.
constexpr std::array<KxMotionInternalTap, 6> kRippleTaps{{
    {false, "fixedDurationFraction", 0},
    {true, "set_fraction", 1},
    {true, "start", 0},
    {true, "stop", 1},
    {false, "startTime", 1},
    {false, "stopTime", 0},
}};

template <class FieldType>
FieldType* rippleField(const SoNode* node, const char* name) {
    // The cast is there because the lookup takes a node that is not const. A field that is missing
    // or of another type gives null, which the upgrade treats as absent.
    SoField* field = KxElement::findFieldByName(QbString(name), const_cast<SoNode*>(node));
    return field != nullptr && field->isOfType(FieldType::getClassTypeId())
               ? static_cast<FieldType*>(field)
               : nullptr;
}

float rippleClamp(float value, float low, float high) { return std::clamp(value, low, high); }

// Gives null for a missing meta manager and for an effect manager of another type, so callers need
// a single check.
KxEffectMgr* rippleEffectMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}

}  // namespace

KxRippleMesh::KxRippleMesh(KxMetaMgr* meta) : KxSubEffect(meta) {
    KxMotionFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

KxRippleMesh::~KxRippleMesh() = default;

KxElement* KxRippleMesh::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxRippleMesh(meta);
}

void KxRippleMesh::loadProtoDef() { KxLoadProtoDefInto(mygProtoDef, mygImplFile, mygProtoName); }

void KxRippleMesh::replaceProto(SoNode* parent, int fileVersion) {
    if (fileVersion >= KxRippleEffect::kMeshVersion) {
        KxSubEffect::replaceProto(parent, fileVersion);
        return;
    }
    ZvProtoUse* old = getProto();
    // The extra reference keeps the old node alive through the base call, which puts a fresh node
    // in its place; its fields are still read afterwards.
    if (old != nullptr) old->ref();
    KxSubEffect::replaceProto(parent, fileVersion);
    // If the base call left the same node in place there is nothing to convert, and converting it
    // would read and write one node at once.
    if (old != nullptr && getProto() != nullptr && getProto() != old)
        upgradeOldFields(old, getProto());
    if (old != nullptr) old->unref();
}

// Shape and magnitude are read from the fresh node, which already holds the values carried over
// under the same name. Spacing, speed and the random flag are read from the old node, since their
// values go into fields with other names. Fields that are not found are skipped.
void KxRippleMesh::upgradeOldFields(const SoNode* old, SoNode* fresh) {
    auto* shape = rippleField<SoSFInt32>(fresh, "waveShape");
    auto* startAt = rippleField<SoSFInt32>(fresh, "startAt");
    const auto* random = rippleField<SoSFBool>(old, "randomStartPoint");
    // Old meshes without the flag started at random.
    const bool randomStart = random == nullptr || random->getValue();
    if (shape != nullptr) {
        const int value = shape->getValue();
        if (!randomStart && startAt != nullptr) {
            // The start point depends on the old shape, so it is chosen before shape 2 is folded
            // into 1 below. An old shape 2 with a fixed start ends as shape 1 with startAt 2,
            // while an old shape 1 gets startAt 3.
            if (value == 0) startAt->setValue(1);
            if (value == 1) startAt->setValue(3);
            if (value == 2) startAt->setValue(2);
        }
        if (value == 2) shape->setValue(1);
    }
    if (auto* magnitude = rippleField<SoSFFloat>(fresh, "magnitude"))
        magnitude->setValue(rippleClamp(magnitude->getValue(), 0.01f, 0.25f));
    auto* waveLength = rippleField<SoSFFloat>(fresh, "waveLength");
    if (const auto* spacing = rippleField<SoSFFloat>(old, "spacing"); spacing && waveLength) {
        // A spacing of 0 or below has no wave length: the widest wave.
        const float s = spacing->getValue();
        // The wave length is one full turn divided by the spacing: 12 gives about 0.524, 1 gives
        // 6.28 and is cut to 1, and 200 gives 0.031 and is raised to 0.05.
        const float length = s > 0 ? static_cast<float>(2 * KxAngleUnits::kPi / s) : 1.0f;
        waveLength->setValue(rippleClamp(length, 0.05f, 1.0f));
    }
    auto* distance = rippleField<SoSFFloat>(fresh, "distance");
    if (const auto* speed = rippleField<SoSFFloat>(old, "speed"); speed && distance)
        distance->setValue(rippleClamp(speed->getValue(), 0.05f, 1.0f));
}

KxRippleEffect::KxRippleEffect(KxMetaMgr* meta) : Frame(meta) { buildEffect(); }

// The effect owns its property sheet page. The inspector page is shared between ripples and is
// left alone here.
KxRippleEffect::~KxRippleEffect() { delete page; }

KxElement* KxRippleEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxRippleEffect(meta);
}

std::span<const KxMotionInternalTap> KxRippleEffect::internalTaps() { return kRippleTaps; }

void KxRippleEffect::genVrml() {
    // Either early return leaves fewer than two sub-effects, which is how isBuiltOK recognises an
    // incomplete ripple.
    if (genTimerVrml() == nullptr) return;
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxRippleMesh(getMetaMgr())}))
        return;
    setUpPropertyTable();
    KxPropertyTable& props = getPropertyTable();
    // Duration and cycle start out equal, and the page's duration handler and the upgrade of old
    // files both keep them so.
    props.setValue(QbString("fixedDurationFlag"), 1);
    props.setValue(QbString("fixedDuration"), SbTime(5.0));
    props.setValue(QbString("cycleInterval"), SbTime(5.0));
    addInternalRoutes();
}

void KxRippleEffect::addInternalRoutes() { KxMotionFrame::addRoutes(*this, kRippleRoutes); }

void KxRippleEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(page, getDllName(), meta, sheet, this);
}

void KxRippleEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    // The shared pointer has the general page type, so a typed copy is handed over and then stored
    // back, because the call may fill it in.
    auto* shared = static_cast<KxRipplePropPage*>(mygInspRippleProp);
    KxMotionFrame::addEffectPage(shared, getDllName(), meta, sheet, this);
    mygInspRippleProp = shared;
}

int KxRippleEffect::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                                 ZvCullingGroup* cullingGroup, int fileVersion) {
    const int result = KxEffect::readInstance(text, idMap, mgr, cullingGroup, fileVersion);
    // The upgrade follows the base read because it takes the run's length from the cycle that was
    // just read.
    upgradeOldFile(fileVersion);
    return result;
}

void KxRippleEffect::upgradeOldFile(int fileVersion) {
    if (fileVersion >= kMeshVersion) return;
    // Older ripples ran once for their cycle.
    KxPropertyTable& props = getPropertyTable();
    props.setValue(QbString("loop"), 0);
    props.setValue(QbString("fixedDurationFlag"), 1);
    SbTime cycle(5.0);
    // The cycle becomes the fixed duration: a version 5 file with a cycle of 3.5 s runs once for
    // 3.5 s.
    props.getValue(QbString("cycleInterval"), cycle);
    props.setValue(QbString("fixedDuration"), cycle);
    reorderOldPolicy();
}

void KxRippleEffect::reorderOldPolicy() {
    KxEffectPolicy* policy = mygPolicy.get();
    if (policy == nullptr || policy->getNumInputs() == 0) return;
    // The policy is shared, so the order is changed once. After the change the first input is
    // \"start\", and a later old file stops here.
    if (!(policy->getInput(0)->name == QbString("stop"))) return;
    // Each tap is removed before it is added again, so it moves and is not doubled. Positions
    // count from 0, which makes 6 the seventh output.
    policy->removeInput("start", 1);
    policy->addInput("start", 1, SoSFTime::getClassTypeId(), 0);
    policy->removeOutput("stopTime", 1);
    policy->addOutput("stopTime", 1, SoSFTime::getClassTypeId(), 6);
}

void KxRippleEffect::addCallbacks() {
    KxEffectMgr* effects = rippleEffectMgrOf(getMetaMgr());
    if (effects == nullptr) return;
    // Added once however often the effect enters a document.
    removeCallbacks();
    effects->addCallback(KxEffectMgr::WIRE_ADDED_CB, &wireAddedCB, this);
    effects->addCallback(KxEffectMgr::WIRE_DELETED_CB, &wireDeletedCB, this);
}

void KxRippleEffect::removeCallbacks() {
    KxEffectMgr* effects = rippleEffectMgrOf(getMetaMgr());
    if (effects == nullptr) return;
    effects->removeCallback(KxEffectMgr::WIRE_ADDED_CB, &wireAddedCB, this);
    effects->removeCallback(KxEffectMgr::WIRE_DELETED_CB, &wireDeletedCB, this);
}

void KxRippleEffect::destroyMe() {
    removeCallbacks();
    // The callbacks are already gone at this point, so no wire event can reach an effect that is
    // being taken apart.
    KxUsesTimerEffect::destroyMe();
}

bool KxRippleEffect::isPointerWire(const KxWire* wire) const {
    if (wire == nullptr || wire->getToEffect() != this) return false;
    const long start = findInputIndex(QbString("start"));
    // A missing input is reported as a negative index, so that is ruled out before the comparison.
    if (start < 0 || static_cast<long>(wire->getToIndex()) != start) return false;
    const KxEffect* from = wire->getFromEffect();
    if (from == nullptr || !from->isOfType(KxMouseInitiator::getClassTypeId())) return false;
    if (from->getNumAssets() < 1 || getNumAssets() < 1) return false;
    // The null check matters because two empty asset slots would otherwise compare as the same
    // asset.
    return from->getAsset(0) != nullptr && from->getAsset(0) == getAsset(0);
}

// Joins or parts the initiator's \"coord\" output and the mesh's \"set_startPoint\" input. The
// wire must have passed isPointerWire, since its source effect is used unchecked.
void KxRippleEffect::setPointerRoute(const KxWire* wire, bool on) {
    const KxEffect* from = wire->getFromEffect();
    const long coord = from->findOutputIndex(QbString("coord"));
    SoField* out = coord >= 0 ? from->findOutputField(static_cast<uint32_t>(coord)) : nullptr;
    KxSubEffect* mesh = getSubEffect(1);
    SoField* in = mesh != nullptr ? mesh->findInputField(QbString("set_startPoint")) : nullptr;
    if (out == nullptr || in == nullptr) return;
    // Two wires from one initiator share a single route, so a route that exists is not added
    // again.
    const bool exists = ZvRoute::routeExists(out, in) != 0;
    if (on && !exists) ZvRoute::add(out, in, 1, 1, 1);
    if (!on && exists) ZvRoute::remove(out, in);
}

void KxRippleEffect::wireAddedCB(QbCallbackObj*, void* userData, void* callData) {
    auto* self = static_cast<KxRippleEffect*>(userData);
    auto* wire = static_cast<const KxWire*>(callData);
    if (self == nullptr || !self->isPointerWire(wire)) return;
    self->enableMousePosition();
    self->setPointerRoute(wire, true);
}

void KxRippleEffect::wireDeletedCB(QbCallbackObj*, void* userData, void* callData) {
    auto* self = static_cast<KxRippleEffect*>(userData);
    auto* wire = static_cast<const KxWire*>(callData);
    if (self == nullptr || !self->isPointerWire(wire)) return;
    self->disableMousePosition();
    // The route outlives the first of two deleted wires: the count goes from 2 to 1 and it stays,
    // then to 0 and it is removed.
    if (self->mousePositionCount == 0) self->setPointerRoute(wire, false);
}

void KxRippleEffect::enableMousePosition() {
    ++mousePositionCount;
    if (mousePositionCount != 0) refreshPages();
}

void KxRippleEffect::disableMousePosition() {
    // A wire deleted twice must not take the count below zero.
    if (mousePositionCount > 0) --mousePositionCount;
    if (mousePositionCount != 0) return;
    int startAt = 0;
    getPropertyTable().getValue(QbString("startAt"), startAt);
    // With no wire left the pointer start has no source, so it falls back to 0, the random start.
    // Other choices are kept.
    if (startAt == kStartAtPointer) getPropertyTable().setValue(QbString("startAt"), 0);
    refreshPages();
}

void KxRippleEffect::refreshPages() {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr) return;
    if (auto* props = dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr()))
        props->updateProperties(this);
}

/*
 * Builds a trail effect from its sub-effects, wires them by index, and keeps it in step with its
 * two assets. A concrete constructor ends in buildTrail, which makes the class policy, generates
 * the parts, fills the properties and adds the routes; the first complete instance then finishes
 * the policy for its class. Later setAsset swaps the moved asset or the path, and setCurrentParam
 * moves the rehearsal clone. For older files, reconnect brings the list of parts up to date before
 * fixAssetXforms hangs the new ones on the asset.
 */
#include <trailmove/KxTrailEffectFrame.h>

#include <basics/QbCmdRegistryHandle.h>
#include <ease/KxEaseSubEffect.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxSelectableElement.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <path/KxPathAsset.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>

#include <array>

namespace {
// Disposes of a part that the effect does not hold: one that failed to build or was just taken out
// of the list. Null is accepted because the parts come from a non-throwing new.
void dropTrailSubEffect(KxSubEffect* sub) {
    if (sub == nullptr) return;
    sub->destroy();
    delete sub;
}

// Each row reads: source part, its output, target part, its input, with the parts given by the
// frame's index constants. The first row thus sends the evaluator's "effectStarted" to the clock's
// "start".
constexpr std::array<KxMotionRoute, 4> kTrailMoveBaseRoutes{{
    {2, "effectStarted", 0, "start"},
    {2, "worldPosition", 1, "set_position"},
    {0, "stopTime", 3, "stop"},
    {0, "interruptTime", 3, "stop"},
}};
// The move table plus one row that carries the evaluator's orientation to the asset.
constexpr std::array<KxMotionRoute, 5> kTrailDriveBaseRoutes{{
    {2, "effectStarted", 0, "start"},
    {2, "worldPosition", 1, "set_position"},
    {2, "worldOrientation", 1, "set_orientation"},
    {0, "stopTime", 3, "stop"},
    {0, "interruptTime", 3, "stop"},
}};
// Puts the ease between clock and evaluator: the fraction goes from 0 to 4, and comes out as
// "eased" from 4 to 2. The ease also stops the clock.
constexpr std::array<KxMotionRoute, 6> kTrailEaseRoutes{{
    {0, "fixedDurationFraction", 4, "set_fraction"},
    {0, "fixedDuration_changed", 4, "set_duration"},
    {0, "startTime", 4, "superStart"},
    {0, "stopTime", 4, "superStop"},
    {4, "stopped", 0, "stop"},
    {4, "eased", 2, "set_fraction"},
}};
// Without an ease the clock's fraction goes straight to the evaluator.
constexpr std::array<KxMotionRoute, 1> kTrailLoopRoutes{{{0, "fraction", 2, "set_fraction"}}};

// Removes the node from the group that holds it below `root`.
void removeTrailNode(SoNode* root, SoNode* node) {
    if (root == nullptr || node == nullptr) return;
    ZvSearchAction search;
    search.setNode(node);
    search.setFind(SoSearchAction::FIND_NODE);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    // Also searches children that traversal would normally skip, such as those a switch has turned
    // off.
    search.setSearchingAll(TRUE);
    search.apply(root);
    SoPath* path = search.getPath();
    const int length = path != nullptr ? path->getFullLength() : 0;
    // Covers both a node that was not found (length 0) and the root itself (length 1), which has
    // no parent to leave.
    if (length < 2) return;
    SoNode* parent = path->getNode(length - 2);
    // The two kinds of group take different child types, so each branch looks up the index in its
    // own way.
    if (auto* vrmlGroup = dynamic_cast<ZvBaseGroup*>(parent)) {
        const int index = vrmlGroup->findChild(dynamic_cast<ZvNode*>(node));
        if (index >= 0) vrmlGroup->removeChild(index);
    } else if (auto* group = dynamic_cast<SoGroup*>(parent)) {
        const int index = group->findChild(node);
        if (index >= 0) group->removeChild(index);
    }
}

// The dragger sits on the moved asset whatever the tool; a drive's arm is
// its "orientOffset".
KxTriSkewerEditing::Config trailEditingConfig(bool drive) {
    KxTriSkewerEditing::Config config;
    config.needsSelectionTool = false;
    config.finishCallback = drive;
    config.axisPicking = drive;
    if (drive) {
        config.axisKind = KxTriSkewerEditing::AxisKind::TurnOfArm;
        config.axisProperty = "orientOffset";
    }
    return config;
}

// Lets callers skip a property that this effect's table does not have.
bool hasProperty(const KxEffect& effect, const char* name) {
    return effect.getPropertyTable().getField(QbString(name)) != nullptr;
}
}  // namespace

KxTrailEffectFrame::KxTrailEffectFrame(KxMetaMgr* meta, bool oneShotEffect, bool driveEffect)
    : KxUsesTimerEffect(meta),
      oneShot(oneShotEffect),
      drive(driveEffect),
      editing(*this, *this, trailEditingConfig(driveEffect)) {}

KxTrailEffectFrame::~KxTrailEffectFrame() {
    // The effect's address was handed out as callback data, so these callbacks must end before the
    // object does.
    followCommands(false);
    if (watchedPath != nullptr)
        watchedPath->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &pathAssetChangedCB,
                                    this);
    // Gives back the effect's own references to the clone and the light copy.
    if (cloneNode != nullptr) cloneNode->unref();
    if (lightCopy != nullptr) lightCopy->unref();
}

// Must run from the concrete class's constructor body: it calls classPolicy and
// classFirstInstance, which are still pure virtual while the frame itself is being constructed.
void KxTrailEffectFrame::buildTrail() {
    if (getMetaMgr() == nullptr) return;
    if (classFirstInstance() != 0) setUpTrailPolicy(classPolicy(), drive);
    genVrml();
    // An incomplete instance leaves the first-instance flag set, so the next one tries again.
    if (isBuiltOK() != 0 && classFirstInstance() != 0) postFirstInstance();
}

void KxTrailEffectFrame::setUpTrailPolicy(QbPtrTo<KxEffectPolicy>& policy, bool driveEffect) {
    // An existing policy is left as it is, so the first call for a class decides its flags.
    if (policy) return;
    policy = new KxEffectPolicy;
    policy->setModifyFlag(KxEffectPolicy::TRANSLATION, 1);
    if (driveEffect) policy->setModifyFlag(KxEffectPolicy::ROTATION, 1);
}

void KxTrailEffectFrame::postFirstInstance() {
    if (isBuiltOK() == 0) return;
    setUpTrailPolicy(classPolicy(), drive);
    // The clock starts from the evaluator's route and the one-shot clock
    // stops from the ease's: those inputs take no wire.
    static constexpr std::array<KxMotionInternalTap, 3> oneShotTaps{
        {{true, "start", 0}, {true, "start", 2}, {true, "stop", 0}}};
    // The looping clock gets no stop route from an ease, so its list ends before the clock's
    // "stop" entry.
    std::span<const KxMotionInternalTap> taps(oneShotTaps);
    KxMotionFrame::completePolicy(*this, *classPolicy(), oneShot ? taps : taps.first(2));
    classFirstInstance() = 0;
}

// Parts are added in index order, because the routes and the proto properties address them by
// number. Every early return leaves fewer parts than isBuiltOK expects, and that is how a failed
// build shows.
void KxTrailEffectFrame::genVrml() {
    if (genTimerVrml() == nullptr) return;
    KxMetaMgr* meta = getMetaMgr();
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxSetAssetTranslation(meta),
                                              new (std::nothrow) KxPathEvaluator(meta),
                                              new (std::nothrow) KxStartMotionSubEffect(meta)}))
        return;
    // The ease comes last, at index 4, so leaving it out of the looping form does not shift the
    // other parts.
    if (oneShot) {
        auto* ease = new (std::nothrow) KxEaseSubEffect(meta);
        if (ease == nullptr || ease->getProtoDef() == nullptr) {
            dropTrailSubEffect(ease);
            return;
        }
        ease->genVrml();
        addSubEffect(ease);
    }
    // The properties and routes follow once all parts are in the list, since both refer to parts
    // by index.
    setUpPropertyTable();
    setTrailProperties();
    addInternalRoutes();
}

void KxTrailEffectFrame::setTrailProperties() {
    KxPropertyTable& props = getPropertyTable();
    if (drive) {
        if (hasProperty(*this, "evalOrientation")) props.setValue(QbString("evalOrientation"), 1);
        if (hasProperty(*this, "useAssetOrientation"))
            props.setValue(QbString("useAssetOrientation"), 0);
    }
    if (!oneShot) props.setValue(QbString("easeFraction"), 1);
    // The evaluator is the part that starts the effect and the clock the part that stops it;
    // setUpClass sets the same pair.
    KxMotionFrame::setProtoProperty(*this, "_startProto", kPathEvaluator);
    KxMotionFrame::setProtoProperty(*this, "_stopProto", kClock);
}

void KxTrailEffectFrame::addInternalRoutes() {
    if (drive)
        KxMotionFrame::addRoutes(*this, kTrailDriveBaseRoutes);
    else
        KxMotionFrame::addRoutes(*this, kTrailMoveBaseRoutes);
    if (oneShot) {
        KxMotionFrame::addRoutes(*this, kTrailEaseRoutes);
        // The clock sends the fraction the ease follows only in this mode.
        KxMotionFrame::runFixedDuration(*this);
    } else {
        KxMotionFrame::addRoutes(*this, kTrailLoopRoutes);
    }
}

int KxTrailEffectFrame::setUpClass() {
    if (classFirstInstance() != 0) setUpTrailPolicy(classPolicy(), drive);
    setUpPropertyTable();
    // Sets just the two proto references again; the other values from setTrailProperties are not
    // touched here.
    KxMotionFrame::setProtoProperty(*this, "_startProto", kPathEvaluator);
    KxMotionFrame::setProtoProperty(*this, "_stopProto", kClock);
    if (classFirstInstance() != 0) postFirstInstance();
    return 1;
}

// Five parts for one-shot (indexes 0 to 4), four for looping, which has no ease.
int KxTrailEffectFrame::isBuiltOK() { return getNumSubEffects() == (oneShot ? 5U : 4U) ? 1 : 0; }

int KxTrailEffectFrame::trailOkToApply(QbPtrTo<KxEffectPolicy>& policy, bool driveEffect,
                                       KxAsset* asset) {
    // Comes before the checks, so the class has its policy even when the answer is 0.
    setUpTrailPolicy(policy, driveEffect);
    if (asset == nullptr || asset->getMetaMgr() == nullptr) return 0;
    auto* assets = dynamic_cast<KxAssetMgr*>(asset->getMetaMgr()->getAssetMgr());
    if (assets == nullptr) return 0;
    bool anyPath = false;
    for (KxAsset* each : assets->getAllAssets())
        if (dynamic_cast<KxPathAsset*>(each) != nullptr) anyPath = true;
    if (!anyPath) return 0;
    return policy->okToApply(asset);
}

int KxTrailEffectFrame::isOkToApply(KxAsset* asset) {
    // The path cannot be carried along itself.
    if (asset != nullptr && asset == getPathAsset()) return 0;
    return trailOkToApply(classPolicy(), drive, asset);
}

long KxTrailEffectFrame::getTapIndex(TapType type) const {
    if (!oneShot) return KxUsesTimerEffect::getTapIndex(type);
    return KxMotionFrame::startStopTapIndex(*this, type);
}

// Swaps an asset in a fixed order: detach the editing transform, drop what belonged to the old
// asset, let the base class fill the slot, update the properties, then attach again. Attaching
// earlier would build the clone from the old assets.
int KxTrailEffectFrame::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot > 1) return 0;
    // The dragger's centre leaves the asset that goes.
    if (slot == 0 && draggersSetUp && getManipAsset() != nullptr &&
        getManipAsset()->getTransform() != nullptr)
        getManipAsset()->getTransform()->recenter(savedCenter);
    // Read before the detach, which would otherwise lose the answer needed at the end.
    const bool wasAttached = xformIsAttached;
    detachEffectXform();
    if (slot == 0 && asset != nullptr) {
        if (ZvTransform* xform = asset->getTransform()) {
            // An asset whose centre was never set gets its default one first, so the saved centre
            // is a real pivot. initFromAsset and the next change of asset both use it.
            if (xform->center.isDefault()) asset->setDefaultCenter();
            savedCenter = xform->center.getValue();
        }
    }
    // Unsubscribes from the old path before the base class changes the slot, while the pointer is
    // still known.
    if (slot == 1 && watchedPath != nullptr) {
        watchedPath->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &pathAssetChangedCB,
                                    this);
        watchedPath = nullptr;
    }
    // The clone shows the assets it was built for: a new one comes at the
    // next attach.
    releaseClone();
    const int result = KxEffect::setAsset(asset, slot);
    KxPropertyTable& props = getPropertyTable();
    if (slot == 1) {
        // The subscription follows whatever path the slot holds now.
        watchedPath = getPathAsset();
        if (watchedPath != nullptr)
            watchedPath->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &pathAssetChangedCB,
                                     this);
        // Kept so that pathAssetChangedCB can tell a rename from other changes.
        pathAssetName = watchedPath != nullptr ? watchedPath->getName() : QbString("");
        auto* path = dynamic_cast<KxPathAsset*>(watchedPath);
        // A drive takes over the path's own setting each time a path is put in the slot.
        if (drive && path != nullptr && hasProperty(*this, "normalToPath"))
            props.setValue(QbString("normalToPath"), path->normalToPath());
    } else {
        // Clearing the slot also clears these references, so they do not point at the asset that
        // left.
        props.setValue(QbString("_asset"), asset != nullptr ? asset->getProto() : nullptr);
        if (hasProperty(*this, "_assetTransform"))
            props.setValue(QbString("_assetTransform"),
                           asset != nullptr ? asset->getTransform() : nullptr);
        if (asset != nullptr && effectSelected && hasProperty(*this, "defaultCenter"))
            props.setValue(QbString("defaultCenter"), 1);
    }
    // Replacing the path alone also gets here, so an attached clone reappears on the new path. A
    // null asset in either slot leaves the effect detached.
    if (asset != nullptr && (wasAttached || effectSelected)) attachEffectXform();
    return result;
}

// Relies on the centre that setAsset saved for slot 0, so it belongs after that call. The offset
// cancels the centre: a centre of (1, 2, 0) gives an offset of (-1, -2, 0).
void KxTrailEffectFrame::initFromAsset(KxAsset* asset) {
    if (asset == nullptr) return;
    KxPropertyTable& props = getPropertyTable();
    if (hasProperty(*this, "center")) props.setValue(QbString("center"), savedCenter);
    if (hasProperty(*this, "offset")) props.setValue(QbString("offset"), -savedCenter);
    // The dragger is moved just for the asset that the effect carries, and while draggers are up.
    if (!draggersSetUp || asset != getAsset(0)) return;
    if (ZvTransform* xform = asset->getTransform()) xform->recenter(savedCenter);
    if (KxTriSkewerServices* skewer = editing.getTriSkewer()) skewer->setup(asset);
}

// Stores the parameter as given and applies the reversal to the clone's place alone, so
// getCurrentParam and the page's slider do not jump when the direction changes.
void KxTrailEffectFrame::setCurrentParam(float t) {
    KxPropertyTable& props = getPropertyTable();
    if (hasProperty(*this, "param")) props.setValue(QbString("param"), t);
    int reverse = 0;
    props.getValue(QbString("reverse"), reverse);
    setEffectXformValues(reverse != 0 ? 1 - t : t);
}

float KxTrailEffectFrame::getCurrentParam() const {
    float t = 0;
    if (hasProperty(*this, "param")) getPropertyTable().getValue(QbString("param"), t);
    return t;
}

void KxTrailEffectFrame::pathAssetChangedCB(QbCallbackObj*, void* data, void*) {
    auto* self = static_cast<KxTrailEffectFrame*>(data);
    const KxAsset* path = self->getPathAsset();
    const QbString name = path != nullptr ? path->getName() : QbString("");
    // The path reports every kind of change; those that keep its name stop here. The new name is
    // stored before the listeners run, so they already read it from getPathAssetName.
    if (name == self->pathAssetName) return;
    self->pathAssetName = name;
    self->callCallbacks(KxSelectableElement::ELEMENT_CHANGED_CB, self);
}

// Takes the reparent part out of an older effect, together with its nodes in the scene. Having
// none counts as success; false means its reconnect failed, and the part then stays in the list.
bool KxTrailEffectFrame::removeReparent(ZvCullingGroup* cullingGroup, int fileVersion) {
    KxSubEffect* reparent = nullptr;
    for (uint32_t i = 0; i < getNumSubEffects() && reparent == nullptr; ++i)
        if (getSubEffect(i)->isOfType(KxReparentSubEffect::getClassTypeId()))
            reparent = getSubEffect(i);
    if (reparent == nullptr) return true;
    if (reparent->reconnect(cullingGroup, fileVersion) == 0) return false;
    SoNode* root = cullingGroup;
    SoNode* proto = reparent->getProto();
    // The switch node is reached through a field of the proto, so it is removed before the proto
    // is.
    if (auto* field = dynamic_cast<SoSFNode*>(
            proto != nullptr ? KxElement::findFieldByName(QbString("_switchUnderPath"), proto)
                             : nullptr))
        removeTrailNode(root, field->getValue());
    removeTrailNode(root, proto);
    // Leaves the list before it is deleted, so the effect does not hold a dead pointer.
    removeSubEffect(reparent);
    dropTrailSubEffect(reparent);
    return true;
}

// Upgrades add up by file version: a one-shot effect from version 10 gets an ease and a start
// motion and loses its reparent part, one from version 12 just loses the reparent part, and one
// from 23 on is unchanged. The base class reconnects last, when the list has its present form.
int KxTrailEffectFrame::reconnect(ZvCullingGroup* cullingGroup, int fileVersion) {
    if (oneShot && fileVersion < 11) {
        auto* ease = new (std::nothrow) KxEaseSubEffect(getMetaMgr());
        if (ease == nullptr || ease->getProtoDef() == nullptr) {
            dropTrailSubEffect(ease);
            return 0;
        }
        ease->genVrml();
        addSubEffect(ease);
    }
    if (fileVersion < 12) {
        auto* start = new (std::nothrow) KxStartMotionSubEffect(getMetaMgr());
        if (start == nullptr || start->getProtoDef() == nullptr) {
            dropTrailSubEffect(start);
            return 0;
        }
        start->genVrml();
        // Inserted and not appended: with clock, translation and evaluator at 0 to 2, an ease just
        // added at 3 moves on to its proper index 4.
        insertSubEffect(kStartMotion, start);
    }
    if (fileVersion < 23 && getNumSubEffects() > 0 && !removeReparent(cullingGroup, fileVersion))
        return 0;
    return KxEffect::reconnect(cullingGroup, fileVersion);
}

// Runs after reconnect, whose added parts it looks up by index and attaches to the moved asset.
void KxTrailEffectFrame::fixAssetXforms(int fileVersion) {
    KxAsset* asset = getAsset(0);
    if (oneShot && fileVersion < 11) {
        if (asset != nullptr && getSubEffect(kEase) != nullptr)
            KxEffectMgr::addSubEffectToAsset(asset, getSubEffect(kEase), this);
        KxPropertyTable& props = getPropertyTable();
        props.setValue(QbString("loop"), 0);
        // The old cycle length becomes the fixed duration, so a cycle of 4 seconds still takes 4
        // seconds, now played once. The ease fraction of 0 is set explicitly for these files.
        SbTime cycle;
        props.getValue(QbString("cycleInterval"), cycle);
        props.setValue(QbString("fixedDuration"), cycle);
        props.setValue(QbString("fixedDurationFlag"), 1);
        props.setValue(QbString("easeFraction"), 0);
    }
    if (fileVersion < 12 && asset != nullptr && getSubEffect(kStartMotion) != nullptr)
        KxEffectMgr::addSubEffectToAsset(asset, getSubEffect(kStartMotion), this);
    KxEffect::fixAssetXforms(fileVersion);
}

void kxRegisterTrailLibrary(const char* module, std::initializer_list<KxTrailTypeRow> rows) {
    const QbString moduleName(module);
    KxResourceMgr::Register(moduleName);
    QbCmdRegistryHandle registry;
    // All commands are registered before the first effect type, because each type names its create
    // command.
    for (const KxTrailTypeRow& row : rows) registry.registerCmd(row.prototype);
    for (const KxTrailTypeRow& row : rows)
        KxEffectMgr::addEffectType(QbString(row.effectClass), row.command, row.okToApply,
                                   moduleName, row.nameId);
}

/*
 * Builds what the goal effects share: their sub-effects and routes, the asset nodes in the
 * property table, the upgrade of older files and the registration of a library. Routes name
 * sub-effects by position, so the order in which buildSubEffects hands them over and the numbers
 * in the route table must change together. Of the two upgrade steps, one adds and removes
 * sub-effects and the other rewrites timing properties, each going by the file version.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <ease/KxEaseSubEffect.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <goalmove/KxGoalEffect.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SbTime.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <target/KxTargetAsset.h>

#include <array>

namespace {

// Sub-effects 0 clock, 1 target evaluator, 2 ease, 3 start motion; the
// last but one route only where the speed sets the duration.
constexpr std::array<KxMotionRoute, 10> kGoalRoutes = {{
    {0, "fixedDurationFraction", 2, "set_fraction"},
    {1, "targetStarted", 0, "start"},
    {0, "fixedDuration_changed", 2, "set_duration"},
    {0, "startTime", 2, "superStart"},
    {0, "stopTime", 2, "superStop"},
    {2, "stopped", 0, "stop"},
    {2, "eased", 1, "set_fraction"},
    {0, "stopTime", 3, "stop"},
    {1, "velocityDuration", 0, "setFixedDuration"},
    {1, "instantStop", 3, "stop"},
}};
// Position of velocityDuration in the table above; a route inserted before it must raise this
// number too, or addRoutes leaves out the wrong one.
constexpr size_t kGoalVelocityRoute = 8;

void dropGoalSubEffect(KxSubEffect* sub) {
    if (sub == nullptr) return;
    sub->destroy();
    delete sub;
}

// Takes `node` out of whichever group below `root` holds it.
bool removeGoalNodeBelow(ZvBaseGroup* root, const ZvNode* node) {
    if (root == nullptr || node == nullptr) return false;
    // Direct children are tried before subgroups and the search ends at the first removal, so a
    // node held by two groups loses only one place.
    const int at = root->findChild(node);
    if (at >= 0) {
        root->removeChild(at);
        return true;
    }
    for (int i = 0; i < root->getNumChildren(); ++i)
        if (auto* group = dynamic_cast<ZvBaseGroup*>(root->getChild(i));
            group != nullptr && removeGoalNodeBelow(group, node))
            return true;
    return false;
}

}  // namespace

bool KxGoalFrame::buildSubEffects(KxUsesTimerEffect& effect) {
    KxMetaMgr* meta = effect.getMetaMgr();
    auto* evaluator = new (std::nothrow) KxTargetEvaluator(meta);
    auto* ease = new (std::nothrow) KxEaseSubEffect(meta);
    auto* start = new (std::nothrow) KxStartMotionSubEffect(meta);
    return KxMotionFrame::addSubEffects(effect, {evaluator, ease, start});
}

int KxGoalFrame::addRoutes(KxEffect& effect, bool velocity) {
    if (velocity) return KxMotionFrame::addRoutes(effect, kGoalRoutes);
    // Without a speed the table goes in as two pieces around the velocity route: entries 0 to 7,
    // then entry 9.
    int added = KxMotionFrame::addRoutes(effect, std::span(kGoalRoutes).first(kGoalVelocityRoute));
    added +=
        KxMotionFrame::addRoutes(effect, std::span(kGoalRoutes).subspan(kGoalVelocityRoute + 1));
    return added;
}

std::span<const KxMotionInternalTap> KxGoalFrame::internalTaps() {
    // Static storage, since the returned span only points at the array.
    static constexpr std::array<KxMotionInternalTap, 4> taps{
        {{true, "start", 0}, {true, "stop", 0}, {true, "start", 1}, {false, "startTime", 0}}};
    return taps;
}

// The asset serves only to reach its document; one target anywhere in the manager's list is
// enough.
bool KxGoalFrame::documentHasTarget(KxAsset* asset) {
    KxMetaMgr* meta = asset != nullptr ? asset->getMetaMgr() : nullptr;
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    if (assets == nullptr) return false;
    for (KxAsset* each : assets->getAllAssets())
        if (each != nullptr && each->isOfType(KxTargetAsset::getClassTypeId())) return true;
    return false;
}

// A null asset writes null nodes, replacing what the slot held. Slot 0 sets transform and proto,
// slot 1 the transform alone, and other slots change nothing.
void KxGoalFrame::setAssetNodes(KxEffect& effect, KxAsset* asset, uint32_t slot) {
    KxPropertyTable& properties = effect.getPropertyTable();
    auto* xf = static_cast<SoNode*>(asset != nullptr ? asset->getTransform() : nullptr);
    if (slot == 0) {
        properties.setValue(QbString("_assetTransform"), xf);
        properties.setValue(QbString("_asset"),
                            static_cast<SoNode*>(asset != nullptr ? asset->getProto() : nullptr));
    } else if (slot == 1) {
        properties.setValue(QbString("_targetTransform"), xf);
    }
}

// Both steps can apply to one file: version 9 gains an ease and loses a reparent sub-effect,
// version 12 only loses the latter, and 18 or later passes untouched.
bool KxGoalFrame::upgradeSubEffects(KxEffect& effect, ZvCullingGroup* cullingGroup,
                                    int fileVersion) {
    KxMetaMgr* meta = effect.getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    if (fileVersion < 11) {
        auto* ease = new (std::nothrow) KxEaseSubEffect(meta);
        // Checked before the effect is given the ease, so a failed one can still be deleted here.
        if (ease == nullptr || ease->getProtoDef() == nullptr) {
            dropGoalSubEffect(ease);
            return false;
        }
        ease->genVrml();
        effect.addSubEffect(ease);
        ZvGroup* waiting = doc != nullptr ? doc->getNeedAssetGroup() : nullptr;
        if (waiting != nullptr && ease->getProto() != nullptr) waiting->addChild(ease->getProto());
    }
    if (fileVersion < 18) {
        for (uint32_t i = 0; i < effect.getNumSubEffects(); ++i) {
            KxSubEffect* sub = effect.getSubEffect(i);
            if (sub == nullptr || !sub->isOfType(KxReparentSubEffect::getClassTypeId())) continue;
            // Reconnecting comes first, while the sub-effect is still in place; a result of 0 ends
            // the upgrade and leaves it in the effect.
            if (sub->reconnect(cullingGroup, fileVersion) == 0) return false;
            removeGoalNodeBelow(doc != nullptr ? doc->getPublishRoot() : nullptr, sub->getProto());
            // Taken out before it is deleted, so the effect's list does not keep a pointer to
            // freed memory.
            effect.removeSubEffect(sub);
            dropGoalSubEffect(sub);
            break;
        }
    }
    return true;
}

void KxGoalFrame::upgradeTiming(KxEffect& effect, int fileVersion) {
    if (fileVersion > 10) return;
    // The document being read, which need not be the active one.
    KxMetaMgr* meta = effect.getMetaMgr();
    auto* effects = meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
    if (effects != nullptr) effects->setAsset(&effect, effect.getAsset(0), 0, 0);
    KxPropertyTable& properties = effect.getPropertyTable();
    SbTime cycle;
    properties.getValue(QbString("cycleInterval"), cycle);
    properties.setValue(QbString("loop"), 0);
    // The old cycle becomes the fixed run time: a cycleInterval of 4 seconds gives a fixedDuration
    // of 4 seconds, put in force by the flag below.
    properties.setValue(QbString("fixedDuration"), cycle);
    properties.setValue(QbString("fixedDurationFlag"), 1);
    properties.setValue(QbString("easeFraction"), 0);
}

void KxGoalFrame::registerLibrary(const char* module, KxCmd* prototype, const char* effectClass,
                                  const QbString& commandName, int (*okToApply)(KxAsset*)) {
    const QbString moduleName(module);
    KxResourceMgr::Register(moduleName);
    QbCmdRegistryHandle registry;
    registry.registerCmd(prototype);
    KxEffectMgr::addEffectType(QbString(effectClass), commandName, okToApply, moduleName,
                               kNameString);
}

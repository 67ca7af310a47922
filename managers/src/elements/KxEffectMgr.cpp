/*
 * Registers a document's effects and the wires between them, and places the effects' nodes in the
 * scene. Nodes of an effect that needs assets wait in a holding group until setAsset has filled
 * the slots the policy asks for; then they move onto the asset in slot 0, and they go back if a
 * slot is emptied. Nodes that change a transform are spliced into a chain which the asset's
 * "xforms" field lists in the same order, so both must change together. Saving goes through the
 * sequence list, the assets' effects, the waiting effects and the wires, with the closing pass
 * running backwards.
 */
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxElementId.h>
#include <framework/KxElementType.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>

const char* const KxEffectMgr::gMyName = "KxEffectMgr";
const QbCallbackID KxEffectMgr::EFFECT_ADDED_CB(QbString("EFFECT_ADDED_CB"));
const QbCallbackID KxEffectMgr::EFFECT_DELETED_CB(QbString("EFFECT_DELETED_CB"));
const QbCallbackID KxEffectMgr::ASSET_CHANGED_CB(QbString("ASSET_CHANGED_CB"));
const QbCallbackID KxEffectMgr::WIRE_ADDED_CB(QbString("WIRE_ADDED_CB"));
const QbCallbackID KxEffectMgr::WIRE_DELETED_CB(QbString("WIRE_DELETED_CB"));
const QbCallbackID KxEffectMgr::EFFECT_APPEARANCE_CHANGED_CB(
    QbString("EFFECT_APPEARANCE_CHANGED_CB"));
const QbCallbackID KxEffectMgr::BEFORE_WRITE_CB(QbString("BEFORE_WRITE_CB"));

namespace {
// Plug-in classes are known only by name: an element is of such a class
// when the class is registered and the element derives from it.
bool kxEffectIsNamed(const KxElement* element, const char* typeName) {
    // An unregistered class gives a bad type, and the answer is then false for every element.
    const KxElementType type = KxElementType::fromName(QbString(typeName));
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

// What the effect plug-ins set in their policies for the three kinds of
// change that go into an asset's transform chain.
constexpr int kxMovesOffset = KxEffectPolicy::TRANSLATION_OFFSET;
constexpr int kxTurnsOffset = KxEffectPolicy::ROTATION_OFFSET;
constexpr int kxScalesOffset = KxEffectPolicy::SCALE_OFFSET;

// An effect without a policy counts as changing nothing, so it takes no place in the chain.
bool kxModifies(const KxEffect* effect, int kind) {
    const KxEffectPolicy* policy = effect->getPolicy();
    return policy != nullptr && policy->doesModify(kind) != 0;
}

// Where in the chain a transform-kind sub-effect goes: translation kinds
// outermost, then rotation kinds, then scale kinds, each in the order of
// the asset's effect list.
int kxChainPosition(const KxAsset* asset, const KxEffect* effect) {
    const bool moves = kxModifies(effect, kxMovesOffset);
    const bool turns = kxModifies(effect, kxTurnsOffset);
    const bool scales = kxModifies(effect, kxScalesOffset);
    // For the list T1, S1, R1, T2, where T moves, R turns and S scales, the positions are T1 0, T2
    // 1, R1 2 and S1 3. Effects of an outer kind count wherever they stand in the list, those of
    // the same kind only when they come earlier.
    int position = 0;
    bool before = true;
    for (const KxEffect* other : asset->getEffectList()) {
        if (other == effect) {
            // For a translation effect nothing after it matters, so the count is complete here.
            // The other kinds go on, because later effects of outer kinds still lie above them.
            if (moves) break;
            before = false;
            continue;
        }
        if (kxModifies(other, kxMovesOffset)) ++position;
        if (kxModifies(other, kxTurnsOffset) && ((turns && before) || scales)) ++position;
        if (kxModifies(other, kxScalesOffset) && scales && before) ++position;
    }
    return position;
}

// Null when the asset has no such field or it does not hold nodes, so callers must test the
// result.
SoMFNode* kxXforms(KxAsset* asset) {
    SoField* field = asset->getPropertyTable().getField(QbString("xforms"));
    return field != nullptr && field->isOfType(SoMFNode::getClassTypeId())
               ? static_cast<SoMFNode*>(field)
               : nullptr;
}

KxEffectMgr::EffectTypes& kxEffectTypes() {
    // Built on first use, so registering types works however early it happens. The register is
    // shared by all managers in the process.
    static KxEffectMgr::EffectTypes types;
    return types;
}

std::string kxTypeKey(const QbString& name) {
    return std::string(static_cast<const char*>(QbCharString(name)));
}

// Slot 0 is the asset that carries the effect's nodes. Null means that the effect has no slots or
// that slot 0 is empty.
KxAsset* kxPrimaryAsset(const KxEffect* effect) {
    return effect->getNumAssets() > 0 ? effect->getAsset(0) : nullptr;
}
}  // namespace

KxEffectMgr::KxEffectMgr(KxMetaMgr* owner) : KxMgr(owner) {}

KxEffectMgr::~KxEffectMgr() = default;

// --- effects --------------------------------------------------------------------

int KxEffectMgr::addEffect(KxEffect* effect, int inPlace) {
    if (effect == nullptr) return 1;
    // Logic elements are kept here together with initiators. The saving methods depend on this
    // when they leave such effects out of the waiting list.
    if (effect->isInitiator() != 0 || effect->isLogicElement() != 0) sequenceList.push_back(effect);
    allEffects[effect->getId()->getIdNum()] = effect;
    // With inPlace set, the nodes are taken to be where they belong already, so neither the scene
    // nor the waiting list is touched here.
    if (inPlace == 0) {
        KxEffectPolicy* policy = effect->getPolicy();
        // An effect that needs no asset goes straight into the published world and does not wait.
        if (policy == nullptr || policy->getNumAssets() == 0) {
            putIntoPublishRoot(effect);
        } else {
            for (uint32_t slot = 0; slot < policy->getNumAssets(); ++slot) {
                const KxEffectPolicy::AssetDesc* desc = policy->getAsset(slot);
                if (desc == nullptr || desc->subEffectIndex < 0) continue;
                KxSubEffect* sub =
                    effect->getSubEffect(static_cast<uint32_t>(desc->subEffectIndex));
                // Clears the asset name held by the sub-effect of each slot, so the effect starts
                // with no asset until setAsset fills it.
                if (sub != nullptr) sub->setAsset(nullptr, desc->name);
            }
            KxAsset* primary = kxPrimaryAsset(effect);
            for (uint32_t i = 0; i < effect->getNumSubEffects(); ++i) {
                KxSubEffect* sub = effect->getSubEffect(i);
                // Taken from its present place first, so that the node does not hang in two
                // places.
                removeSubEffectFromSceneGraph(sub, primary);
                putIntoNeedAsset(sub);
            }
            // setAsset takes the effect off this list again as soon as slot 0 gets an asset.
            noPrimaryAssetList.push_back(effect);
        }
    }
    // Sent before the stored assets are assigned, so subscribers know the effect by the time the
    // ASSET_CHANGED_CB calls below arrive.
    callCallbacks(EFFECT_ADDED_CB, effect);

    if (const std::vector<KxAsset*>* temp = effect->getTempAssetList()) {
        const std::vector<KxAsset*> assets = *temp;  // setAsset may touch the list
        const bool trail = kxEffectIsNamed(effect, "BasicTrailMoveEffect") ||
                           kxEffectIsNamed(effect, "BasicTrailDriveEffect");
        const bool goal = kxEffectIsNamed(effect, "GoalMoveEffect") ||
                          kxEffectIsNamed(effect, "GoalDriveEffect") ||
                          kxEffectIsNamed(effect, "GoalTurnEffect");
        for (size_t i = 0; i < assets.size(); ++i) {
            KxAsset* asset = assets[i];
            // Slot 1 of these effects takes one kind of asset: a path for the trail effects and a
            // target for the goal effects. Anything else is replaced by null, which leaves the
            // slot open for the user to fill.
            if (i == 1 && asset != nullptr) {
                if (trail && !kxEffectIsNamed(asset, "PathAsset")) asset = nullptr;
                if (goal && !kxEffectIsNamed(asset, "TargetAsset")) asset = nullptr;
            }
            setAsset(effect, asset, static_cast<unsigned long>(i), inPlace);
        }
        effect->freeTempAssetList();
    }
    return 1;
}

void KxEffectMgr::putIntoPublishRoot(KxEffect* effect) {
    KxDocServices* doc = getDoc();
    ZvGroup* root = doc != nullptr ? doc->getPublishRoot() : nullptr;
    if (root == nullptr) return;
    if (kxEffectIsNamed(effect, "OnLoadInitiator")) {
        // Its first node opens the published world and its second closes it.
        if (KxSubEffect* first = effect->getSubEffect(0); first && first->getProto())
            root->insertChild(first->getProto(), 0);
        if (KxSubEffect* second = effect->getSubEffect(1); second && second->getProto())
            root->addChild(second->getProto());
        return;
    }
    for (uint32_t i = 0; i < effect->getNumSubEffects(); ++i) {
        KxSubEffect* sub = effect->getSubEffect(i);
        if (sub == nullptr || sub->getProto() == nullptr) continue;
        // New nodes go just before the last child, so a closing node at the end stays last. With
        // five children the index is 4, and the next sub-effect, at index 5, lands after this one.
        root->insertChild(sub->getProto(), std::max(0, root->getNumChildren() - 1));
    }
}

// Waiting nodes stay part of the document though they belong to no asset yet.
void KxEffectMgr::putIntoNeedAsset(KxSubEffect* sub) {
    KxDocServices* doc = getDoc();
    ZvGroup* waiting = doc != nullptr ? doc->getNeedAssetGroup() : nullptr;
    if (waiting != nullptr && sub != nullptr && sub->getProto() != nullptr)
        waiting->addChild(sub->getProto());
}

int KxEffectMgr::setAsset(KxEffect* effect, KxAsset* asset, unsigned long slot, int inPlace) {
    if (effect == nullptr) return 0;
    // Must be read before the assignment replaces it. For other slots the change record carries
    // null as the previous asset.
    KxAsset* previous = slot == 0 ? kxPrimaryAsset(effect) : nullptr;
    // A refused asset ends the call before the scene, the waiting list or the subscribers are
    // affected.
    if (effect->setAsset(asset, static_cast<uint32_t>(slot)) == 0) return 0;
    if (inPlace == 0) {
        effect->initFromAsset(asset);
        const KxEffectPolicy* policy = effect->getPolicy();
        // Complete means that the number of slots agrees with the policy and none is empty. With
        // two slots and only slot 0 filled, the nodes still go to the waiting group.
        bool complete = policy != nullptr && effect->getNumAssets() == policy->getNumAssets();
        for (uint32_t i = 0; complete && i < effect->getNumAssets(); ++i)
            complete = effect->getAsset(i) != nullptr;
        // The nodes hang on the asset in slot 0: for another slot that asset
        // is unchanged, and it must be the one they are taken off, or a node
        // would stay in its chain and be spliced in a second time.
        KxAsset* heldBy = slot == 0 ? previous : kxPrimaryAsset(effect);
        KxAsset* primary = kxPrimaryAsset(effect);
        for (uint32_t i = 0; i < effect->getNumSubEffects(); ++i) {
            KxSubEffect* sub = effect->getSubEffect(i);
            ZvProtoUse* node = sub != nullptr ? sub->getProto() : nullptr;
            if (node == nullptr) continue;
            // Removal may drop the last reference to the node, so it is held until it has its new
            // place.
            node->ref();
            removeSubEffectFromSceneGraph(sub, heldBy);
            if (complete)
                addSubEffectToAsset(primary, sub, effect);
            else
                putIntoNeedAsset(sub);
            node->unref();
        }
    }
    // Done for inPlace as well, because the list records a missing primary asset and not where the
    // nodes are. The searches prevent a second entry.
    if (slot == 0) {
        auto it = std::find(noPrimaryAssetList.begin(), noPrimaryAssetList.end(), effect);
        if (asset == nullptr && it == noPrimaryAssetList.end())
            noPrimaryAssetList.push_back(effect);
        else if (asset != nullptr && it != noPrimaryAssetList.end())
            noPrimaryAssetList.erase(it);
    }
    // The record lives on the stack, so subscribers must copy what they need and not keep the
    // pointer.
    KxEffectAssetChange change{effect, previous, slot};
    callCallbacks(ASSET_CHANGED_CB, &change);
    return 1;
}

KxEffect* KxEffectMgr::findEffect(const KxElementId* id) const {
    return id != nullptr ? findEffect(id->getIdNum()) : nullptr;
}

KxEffect* KxEffectMgr::findEffect(uint32_t idNumber) const {
    auto it = allEffects.find(idNumber);
    return it != allEffects.end() ? it->second : nullptr;
}

void KxEffectMgr::deleteEffect(KxEffect* effect, int destroy) {
    if (effect == nullptr) return;
    // The asset is needed to take the nodes out of its transform chain as well as out of the
    // scene.
    KxAsset* primary = kxPrimaryAsset(effect);
    for (uint32_t i = 0; i < effect->getNumSubEffects(); ++i)
        removeSubEffectFromSceneGraph(effect->getSubEffect(i), primary);
    std::erase(sequenceList, effect);
    std::erase(noPrimaryAssetList, effect);
    // The number is read from the effect, so this has to come before it is destroyed.
    allEffects.erase(effect->getId()->getIdNum());
    callCallbacks(EFFECT_DELETED_CB, effect);
    // Only the value 1 destroys. Otherwise the effect is unregistered but stays alive for the
    // caller, and its wires stay in the register.
    if (destroy == 1) {
        forgetWiresOf(effect);
        effect->destroy();
        delete effect;
    }
}

void KxEffectMgr::forgetWiresOf(KxEffect* effect) {
    // Destroying an effect destroys the wires at its taps; the register
    // must not keep them.
    std::vector<KxWire*> wires;
    // The wires are gathered in a list first, so that callbacks which alter the taps cannot
    // disturb the loop below.
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i)
        wires.push_back(effect->getInputWire(i));
    for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i)
        wires.push_back(effect->getOutputWire(i));
    for (KxWire* wire : wires) {
        auto it = allWires.find(wire->getId()->getIdNum());
        // A wire from the effect to itself is gathered twice, as input and as output. The second
        // time it is gone from the register, so subscribers hear of it once.
        if (it == allWires.end() || it->second != wire) continue;  // a wire to itself, seen
        allWires.erase(it);
        callCallbacks(WIRE_DELETED_CB, wire);
    }
}

void KxEffectMgr::deleteAllEffects() {
    // The loop uses a copy, because callbacks and destruction may change the register on the way.
    const std::map<uint32_t, KxEffect*> effects = allEffects;
    for (const auto& [number, effect] : effects) {
        callCallbacks(EFFECT_DELETED_CB, effect);
        // Has to precede destroy, which takes the wires with it: the subscribers still receive
        // live wires.
        forgetWiresOf(effect);
        effect->destroy();
        delete effect;
    }
    allEffects.clear();
    sequenceList.clear();
    noPrimaryAssetList.clear();
}

void KxEffectMgr::invokeAppearanceChangedCallbacks(KxEffect* effect) {
    callCallbacks(EFFECT_APPEARANCE_CHANGED_CB, effect);
}

void KxEffectMgr::invokeBeforeWriteCallbacks() { callCallbacks(BEFORE_WRITE_CB, nullptr); }

// --- the scene ----------------------------------------------------------------------

SoMFNode* KxEffectMgr::findChildrenField(SoNode* node) {
    // Works on any node that has a field of this name, transforms and prototype instances alike.
    // Null means there is no such field or it does not hold nodes.
    SoField* field = KxElement::findFieldByName(QbString("children"), node);
    return field != nullptr && field->isOfType(SoMFNode::getClassTypeId())
               ? static_cast<SoMFNode*>(field)
               : nullptr;
}

void KxEffectMgr::addSubEffectToAsset(KxAsset* asset, KxSubEffect* sub, KxEffect* effect) {
    if (asset == nullptr || sub == nullptr || sub->getProto() == nullptr) return;
    ZvProtoUse* node = sub->getProto();
    switch (sub->getInsertionType()) {
        case KxSubEffect::INSERT_0:
            // This kind hangs directly below the scale transform, the innermost end of the chain,
            // and needs no entry in "xforms".
            if (ZvTransform* scale = asset->getScaleTransform()) scale->addChild(node);
            return;
        case KxSubEffect::INSERT_IN_XFORMS: {
            SoMFNode* xforms = kxXforms(asset);
            if (xforms == nullptr || effect == nullptr) return;
            const int position = kxChainPosition(asset, effect);
            // The position names the existing transform that the node will hang under. If the
            // chain is shorter than the count requires, nothing is inserted.
            if (position < 0 || position >= xforms->getNum()) return;
            SoNode* above = (*xforms)[position];
            SoMFNode* aboveChildren = findChildrenField(above);
            auto* own = dynamic_cast<SoMFNode*>(sub->findFieldByName(QbString("children")));
            if (aboveChildren == nullptr || own == nullptr) return;
            // Held so that the rewiring of both fields cannot release the node halfway.
            node->ref();
            // The node takes over everything below the transform above it and then becomes that
            // transform's only child. With publish above scale and position 0, the result is
            // publish, node, scale.
            for (int i = 0; i < aboveChildren->getNum(); ++i)
                own->set1Value(own->getNum(), (*aboveChildren)[i]);
            aboveChildren->setNum(0);
            aboveChildren->set1Value(0, node);
            // The list gets the node at the matching place, so [publish, scale] becomes [publish,
            // node, scale]. Later insertions use the index in this list to find their place in the
            // scene.
            xforms->insertSpace(position + 1, 1);
            xforms->set1Value(position + 1, node);
            node->unref();
            return;
        }
        default: return;
    }
}

void KxEffectMgr::removeSubEffectFromSceneGraph(KxSubEffect* sub, KxAsset* asset) {
    if (sub == nullptr || sub->getProto() == nullptr) return;
    KxDocServices* doc = getDoc();
    ZvCullingGroup* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    if (root == nullptr) return;
    ZvProtoUse* node = sub->getProto();
    ZvSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(root);
    SoFullPathList& paths = search.getPaths();
    // A node that is not below the root has nothing to be taken out of, so new sub-effects pass
    // through here unchanged.
    if (paths.getLength() == 0) return;
    SoFullPath* path = paths[0];
    // A path of one node has no parent to remove it from.
    if (path->getLength() < 2) return;
    // Inside another sub-effect's instance the path runs through the
    // instance's own nodes; the instance holds the node in its "children".
    SoNode* holder = path->getNodeFromTail(1);
    if (path->getLength() >= 3) {
        SoNode* outer = path->getNodeFromTail(2);
        SoMFNode* outerChildren =
            outer->isOfType(ZvProtoUse::getClassTypeId()) ? findChildrenField(outer) : nullptr;
        if (outerChildren != nullptr && outerChildren->find(node) >= 0) holder = outer;
    }
    SoMFNode* children = findChildrenField(holder);
    if (children == nullptr) return;
    node->ref();
    switch (sub->getInsertionType()) {
        case KxSubEffect::INSERT_0:
        case KxSubEffect::INSERT_2:
            if (const int at = children->find(node); at >= 0) children->deleteValues(at, 1);
            break;
        case KxSubEffect::INSERT_IN_XFORMS: {
            // The sub-effect's children go back to the transform above it.
            if (auto* own = dynamic_cast<SoMFNode*>(sub->findFieldByName(QbString("children")))) {
                // Reverses the splice: publish, node, scale first gives publish the children
                // [node, scale], and deleting the node then leaves [scale].
                for (int i = 0; i < own->getNum(); ++i)
                    children->set1Value(children->getNum(), (*own)[i]);
                own->setNum(0);
            }
            if (const int at = children->find(node); at >= 0) children->deleteValues(at, 1);
            if (SoMFNode* xforms = asset != nullptr ? kxXforms(asset) : nullptr) {
                const int at = xforms->find(node);
                // The first and last entries, the publish and scale transforms, are never taken
                // out, because the chain needs both ends.
                if (at > 0 && at < xforms->getNum() - 1) xforms->deleteValues(at, 1);
            }
            break;
        }
        default: break;
    }
    // Without another holder the node can be freed here, which is why setAsset keeps its own
    // reference across this call.
    node->unref();
}

// --- wires --------------------------------------------------------------------------

KxWire* KxEffectMgr::createWire(const KxElementId* fromEffect, unsigned long outTap,
                                const KxElementId* toEffect, unsigned long inTap,
                                const KxElementId* wireId) {
    KxEffect* from = findEffect(fromEffect);
    KxEffect* to = findEffect(toEffect);
    // Null covers three cases: an unknown source, an unknown target, or a wire that already joins
    // the same two taps.
    if (from == nullptr || to == nullptr) return nullptr;
    for (uint32_t i = 0; i < from->getNumOutputWires(); ++i) {
        const KxWire* wire = from->getOutputWire(i);
        // All three must agree to count as a duplicate, so two effects may be joined by several
        // wires at different taps.
        if (wire->getToEffect() == to && wire->getFromIndex() == outTap &&
            wire->getToIndex() == inTap)
            return nullptr;
    }
    auto* wire = new KxWire(getMetaMgr(), from, static_cast<uint32_t>(outTap), to,
                            static_cast<uint32_t>(inTap));
    // The id has to be set before addWire, which registers the wire under its number.
    if (wireId != nullptr && wireId->isValid()) wire->setId(*wireId);
    addWire(wire, 0);
    return wire;
}

int KxEffectMgr::addWire(KxWire* wire, int) {
    if (wire == nullptr) return 1;
    // A wire that comes with a number already in use replaces the earlier entry.
    allWires[wire->getId()->getIdNum()] = wire;
    callCallbacks(WIRE_ADDED_CB, wire);
    return 1;
}

void KxEffectMgr::deleteWire(KxWire* wire, int destroy) {
    if (wire == nullptr) return;
    allWires.erase(wire->getId()->getIdNum());
    // The effects are disconnected before the callback, so subscribers see a live wire that is no
    // longer attached. Here any destroy value other than 0 deletes the wire, unlike in
    // deleteEffect.
    wire->cleanUpConnections(nullptr);
    callCallbacks(WIRE_DELETED_CB, wire);
    if (destroy != 0) {
        wire->destroy();
        delete wire;
    }
}

void KxEffectMgr::deleteWire(const KxElementId* id, int destroy) {
    // An unknown id is ignored.
    if (KxWire* wire = findWire(id)) deleteWire(wire, destroy);
}

KxWire* KxEffectMgr::findWire(const KxElementId* id) const {
    return id != nullptr ? findWire(id->getIdNum()) : nullptr;
}

KxWire* KxEffectMgr::findWire(uint32_t idNumber) const {
    auto it = allWires.find(idNumber);
    return it != allWires.end() ? it->second : nullptr;
}

// --- saving -------------------------------------------------------------------------

namespace {
KxAssetMgr* kxAssetMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

// An effect lacking its asset that is also a logic element is handled with
// the sequence list already: each effect's record once.
bool kxWaitingOnly(const KxEffect* effect) {
    return effect->isInitiator() == 0 && effect->isLogicElement() == 0;
}
}  // namespace

// Effects come before wires, and the three groups of effects are kept in the order that
// writeAllEffects uses.
void KxEffectMgr::preWrite(KxElement::KxWriteKind kind) {
    for (KxEffect* effect : sequenceList) effect->preWrite(kind);
    if (KxAssetMgr* assets = kxAssetMgrOf(getMetaMgr())) assets->preWritePrimaryEffects(kind);
    for (KxEffect* effect : noPrimaryAssetList)
        if (kxWaitingOnly(effect)) effect->preWrite(kind);
    for (const auto& [number, wire] : allWires) wire->preWrite(kind);
}

// Runs through everything in exactly the opposite order to preWrite, within each list as well.
void KxEffectMgr::postWrite(KxElement::KxWriteKind kind) {
    for (auto it = allWires.rbegin(); it != allWires.rend(); ++it) it->second->postWrite(kind);
    for (auto it = noPrimaryAssetList.rbegin(); it != noPrimaryAssetList.rend(); ++it)
        if (kxWaitingOnly(*it)) (*it)->postWrite(kind);
    if (KxAssetMgr* assets = kxAssetMgrOf(getMetaMgr())) assets->postWritePrimaryEffects(kind);
    for (auto it = sequenceList.rbegin(); it != sequenceList.rend(); ++it) (*it)->postWrite(kind);
}

// Wires are written separately by writeAllWires, which goes through them by their number in the
// register.
void KxEffectMgr::writeAllEffects(QbString& text) {
    for (KxEffect* effect : sequenceList) effect->write(text);
    if (KxAssetMgr* assets = kxAssetMgrOf(getMetaMgr())) assets->writePrimaryEffects(text);
    for (KxEffect* effect : noPrimaryAssetList)
        if (kxWaitingOnly(effect)) effect->write(text);
}

void KxEffectMgr::writeAllWires(QbString& text) {
    for (const auto& [number, wire] : allWires) wire->write(text);
}

// True tells the caller to go on. Effects still waiting for an asset are a problem at once; the
// status of the others is queried only when none is waiting.
bool KxEffectMgr::warnUserAboutProblems() const {
    bool problem = !noPrimaryAssetList.empty();
    std::vector<KxElement*> toSelect;
    if (!problem) {
        for (const auto& [number, effect] : allEffects)
            if (effect->queryStatus() == KxEffect::QUERY_ERROR) toSelect.push_back(effect);
        problem = !toSelect.empty();
    }
    if (!problem) return true;
    const int answer = KxErrorMgr::postOneShotErrorMessage(QbString("file"), MSG_EFFECT_PROBLEMS,
                                                           nullptr, KxErrorMgr::kOneShotOkCancel);
    // Answer 2 stops the operation, and any other answer lets it go on.
    if (answer != 2) return true;
    auto* self = const_cast<KxEffectMgr*>(this);
    // Selects the effects that reported an error. If the problem was a missing asset the list is
    // empty, since the status query was skipped.
    if (KxDocServices* doc = self->getDoc()) doc->selectElements(toSelect, 0, 1);
    return false;
}

// --- effect types -------------------------------------------------------------------

void KxEffectMgr::addEffectType(const QbString& effectClass, const QbString& createCommand,
                                int (*okToApply)(KxAsset*), const QbString& module,
                                unsigned int nameId) {
    // Replaced in place, so a record handed out before stays valid.
    kxEffectTypes()[kxTypeKey(effectClass)] =
        KxEffectType{module, createCommand, okToApply, nameId, true};
}

// The record is the register's own, so changes made through the pointer are seen everywhere. An
// unregistered class gives null.
KxEffectType* KxEffectMgr::getEffectType(const QbString& effectClass) {
    auto it = kxEffectTypes().find(kxTypeKey(effectClass));
    return it != kxEffectTypes().end() ? &it->second : nullptr;
}

void KxEffectMgr::setEffectTypeVisibility(const QbString& effectClass, bool visible) {
    // Registering a class again makes it visible again, so hiding has to come after the last
    // addEffectType for it.
    if (KxEffectType* type = getEffectType(effectClass)) type->visible = visible;
}

const KxEffectMgr::EffectTypes* KxEffectMgr::getEffectTypes() { return &kxEffectTypes(); }

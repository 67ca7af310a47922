/*
 * Keeps a document's assets in a tree under one top group and announces their changes to
 * subscribers. Lookups, moves, hiding and saving walk that tree recursively, and most public
 * methods do nothing useful until a top group is set. Moving an asset between groups recomputes
 * its matrix so that it keeps its place in the world. A separate list remembers the leaves hidden
 * by the user's commands, and has to be purged before leaves are destroyed. Background binding,
 * the one-time font warning and the counters for default names are also handled here.
 */
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxElementId.h>
#include <framework/KxElementType.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNode.h>  // before the group header, which needs it
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>

#include <framework/KxGroupAsset.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

const char* const KxAssetMgr::gMyName = "KxAssetMgr";
const QbCallbackID KxAssetMgr::ASSET_ADDED_CB(QbString("ASSET_ADDED_CB"));
const QbCallbackID KxAssetMgr::ASSET_DELETED_CB(QbString("ASSET_DELETED_CB"));
const QbCallbackID KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB(QbString("ASSET_APPEARANCE_CHANGED_CB"));
const QbCallbackID KxAssetMgr::ASSET_CAMERA_CHANGED_CB(QbString("ASSET_CAMERA_CHANGED_CB"));
const QbCallbackID KxAssetMgr::ASSET_XFORM_CHANGED_CB(QbString("ASSET_XFORM_CHANGED_CB"));
const QbCallbackID KxAssetMgr::ASSET_DEPTH_CHANGED_CB(QbString("ASSET_DEPTH_CHANGED_CB"));
// The name text really ends in "CN"; subscribers use the constant.
const QbCallbackID KxAssetMgr::ASSET_CREATED_CB(QbString("ASSET_CREATED_CN"));

namespace {
bool kxIsGroup(const KxAsset* asset) {
    return asset != nullptr && asset->isOfType(KxBasicGroupAsset::getClassTypeId());
}

// Null and leaf assets both give null, so callers can test for a group and obtain it in one step.
KxBasicGroupAsset* kxAsGroup(KxAsset* asset) {
    return kxIsGroup(asset) ? static_cast<KxBasicGroupAsset*>(asset) : nullptr;
}

// Groups themselves are not listed: a group holding A and an inner group with B and C yields A, B,
// C, and an empty group yields nothing.
void kxCollectLeaves(KxAsset* asset, std::vector<KxAsset*>& list) {
    if (KxBasicGroupAsset* group = kxAsGroup(asset)) {
        for (KxAsset* child : group->getAssetList()) kxCollectLeaves(child, list);
    } else {
        list.push_back(asset);
    }
}

// A missing id counts as number 0.
uint32_t kxIdNumber(const KxElementId* id) { return id != nullptr ? id->getIdNum() : 0; }
}  // namespace

KxAssetMgr::KxAssetMgr(KxMetaMgr* owner) : KxMgr(owner) {}

KxAssetMgr::~KxAssetMgr() = default;

KxTopGroupAsset* KxAssetMgr::createTopLevelGroup() {
    auto* group = new KxTopGroupAsset(getMetaMgr());
    // Cleared before the new group is built, so a failure below leaves the manager without a top
    // group instead of with the earlier one.
    topGroup = nullptr;
    if (group->getProtoDef() != nullptr) group->genVrml();
    // The group is usable only with both a prototype definition and an instance made from it by
    // genVrml. Otherwise it is destroyed and the caller gets null.
    if (group->getProtoDef() == nullptr || group->getProto() == nullptr) {
        group->destroy();
        delete group;
        return nullptr;
    }
    setTopLevelGroup(group);
    return group;
}

void KxAssetMgr::setTopLevelGroup(KxTopGroupAsset* group) {
    topGroup = group;
    if (group != nullptr) group->getPropertyTable().setValue(QbString("isTop"), 1);
}

// --- adding and removing ----------------------------------------------------

int KxAssetMgr::addAsset(KxAsset* asset, int alreadyInGroup, int withDescendants) {
    // The top group itself may be passed: it is announced, but neither appended nor made visible
    // here.
    if (topGroup == nullptr || asset == nullptr) return 0;
    const bool isTop = asset == topGroup;
    // With alreadyInGroup set, the caller has placed the asset in its group and the tree and
    // transform chain are left as they are.
    if (!isTop && alreadyInGroup == 0) {
        topGroup->append(asset);
        SoField* field = asset->getPropertyTable().getField(QbString("xforms"));
        if (field != nullptr && field->isOfType(SoMFNode::getClassTypeId())) {
            auto* xforms = static_cast<SoMFNode*>(field);
            ZvTransform* publish = asset->getPublishTransform();
            ZvTransform* scale = asset->getScaleTransform();
            // The chain is reset to its two fixed ends, publish transform first and scale
            // transform last. KxEffectMgr splices effect nodes between them and relies on this
            // order.
            xforms->setNum(0);
            xforms->set1Value(0, publish);
            xforms->set1Value(1, scale);
        }
    }
    if (!isTop) asset->setVisibility(1);
    warnAboutFontsOf(asset);
    // Subscribers are called after the asset is in the tree, so they can look it up and find its
    // parent.
    callCallbacks(ASSET_ADDED_CB, asset);
    if (withDescendants != 0 && kxIsGroup(asset)) callChildCallbacks(ASSET_ADDED_CB, asset);
    return 1;
}

KxBasicGroupAsset* KxAssetMgr::deleteAsset(KxAsset* asset, int destroy, int withDescendants) {
    if (asset == nullptr) return nullptr;
    // The parent has to be found while the asset is still in the tree. It is also the return
    // value, null for the top group or an asset not in the tree.
    KxBasicGroupAsset* parent = topGroup != nullptr ? findParent(asset->getId()) : nullptr;
    if (parent != nullptr) parent->remove(asset);
    // Sent after the removal but before any destruction, so subscribers get a live asset that
    // lookups no longer find.
    callCallbacks(ASSET_DELETED_CB, asset);
    if (withDescendants != 0 && kxIsGroup(asset)) callChildCallbacks(ASSET_DELETED_CB, asset);
    // The asset has left its group by now, so the search settles on the first background that
    // remains.
    if (asset->isOfType(KxBackgroundAsset::getClassTypeId())) bindFirstBackground();
    // Only the value 1 destroys. With any other value the asset stays alive, its entries in the
    // hidden list included, and the caller keeps it.
    if (destroy == 1) {
        // The hidden assets must not keep a pointer to a destroyed leaf.
        std::vector<KxAsset*> leaves;
        // Collected before destroy, while the group can still list its children.
        kxCollectLeaves(asset, leaves);
        for (KxAsset* leaf : leaves) std::erase(hiddenAssets, leaf);
        asset->destroy();
        delete asset;
    }
    return parent;
}

void KxAssetMgr::callChildCallbacks(const QbCallbackID& id, KxAsset* asset) {
    // Visits descendants depth first, a group before its own children. The asset passed in is not
    // announced here, since addAsset and deleteAsset have already done that.
    KxBasicGroupAsset* group = kxAsGroup(asset);
    if (group == nullptr) return;
    // The count is read again after each child: a subscriber may change it.
    for (long i = 0; i < group->getSize(); ++i) {
        KxAsset* child = group->get(i);
        warnAboutFontsOf(child);
        callCallbacks(id, child);
        if (kxIsGroup(child)) callChildCallbacks(id, child);
    }
}

// --- finding ------------------------------------------------------------------

KxAsset* KxAssetMgr::findAssetInGroup(uint32_t idNumber, KxBasicGroupAsset* group,
                                      KxBasicGroupAsset*& parent) const {
    // Searches depth first and returns the first match. The parent argument is written only on a
    // match, so it keeps the caller's value after a miss.
    const long count = group->getSize();
    for (long i = 0; i < count; ++i) {
        KxAsset* child = group->get(i);
        if (child == nullptr) continue;
        if (kxIdNumber(child->getId()) == idNumber) {
            parent = group;
            return child;
        }
        if (KxBasicGroupAsset* inner = kxAsGroup(child)) {
            if (KxAsset* found = findAssetInGroup(idNumber, inner, parent)) return found;
        }
    }
    return nullptr;
}

KxAsset* KxAssetMgr::findAssetByNumber(uint32_t idNumber) const {
    if (topGroup == nullptr) return nullptr;
    // Tested separately, because the recursive search looks at the children of a group and not at
    // the group itself.
    if (kxIdNumber(topGroup->getId()) == idNumber) return topGroup;
    KxBasicGroupAsset* parent = nullptr;
    return findAssetInGroup(idNumber, topGroup, parent);
}

KxAsset* KxAssetMgr::findAsset(uint32_t idNumber) { return findAssetByNumber(idNumber); }

KxAsset* KxAssetMgr::findAsset(const KxElementId* id) const {
    return id != nullptr ? findAssetByNumber(id->getIdNum()) : nullptr;
}

// Null has two meanings here: the id was not found, or it belongs to the top group, which has no
// parent.
KxBasicGroupAsset* KxAssetMgr::findParent(const KxElementId* id) const {
    KxAsset* asset = nullptr;
    KxBasicGroupAsset* parent = nullptr;
    findAssetAndParent(id, asset, parent);
    return asset != nullptr ? parent : nullptr;
}

// On a miss asset becomes null but parent is left untouched, so callers must test asset first or
// set parent to null beforehand, as findParent does.
void KxAssetMgr::findAssetAndParent(const KxElementId* id, KxAsset*& asset,
                                    KxBasicGroupAsset*& parent) const {
    asset = nullptr;
    if (topGroup == nullptr || id == nullptr) return;
    if (kxIdNumber(topGroup->getId()) == id->getIdNum()) {
        asset = topGroup;
        parent = nullptr;
        return;
    }
    asset = findAssetInGroup(id->getIdNum(), topGroup, parent);
}

// --- moving between groups -----------------------------------------------------

void KxAssetMgr::moveIntoGroup(KxBasicGroupAsset* group, KxAsset* asset,
                               const unsigned long* index) {
    // Shared by append and insert: a null index means the end of the group. The asset may come
    // from another group or from outside the tree.
    if (group == nullptr || asset == nullptr || asset == group) return;
    ZvTransform* xf = asset->getTransform();
    // The transform is held while the asset is between groups, since leaving the old group could
    // otherwise drop its last reference.
    if (xf != nullptr) xf->ref();
    SbMatrix oldWorld;
    // Must be read before the removal, because the matrix comes from the asset's path through the
    // scene.
    getAssetMatrix(asset, oldWorld);
    if (KxBasicGroupAsset* old = findParent(asset->getId())) old->remove(asset);
    if (index != nullptr)
        group->insert(asset, *index);
    else
        group->append(asset);
    SbMatrix parentWorld;
    getAssetMatrix(group, parentWorld);
    // Points are multiplied from the left, so local times parent gives world, and local is world
    // times the inverse of the parent. For plain shifts, an asset at x = 5 moved into a group at x
    // = 2 gets the local x = 3.
    asset->setMatrix(oldWorld * parentWorld.inverse());
    if (xf != nullptr) xf->unref();
}

void KxAssetMgr::appendAssetToGroup(KxBasicGroupAsset* group, KxAsset* asset) {
    moveIntoGroup(group, asset, nullptr);
}

void KxAssetMgr::insertAssetInGroup(unsigned long index, KxBasicGroupAsset* group, KxAsset* asset) {
    moveIntoGroup(group, asset, &index);
}

void KxAssetMgr::removeAssetFromGroup(KxBasicGroupAsset* group, KxAsset* asset) {
    if (group == nullptr || asset == nullptr || topGroup == nullptr) return;
    ZvTransform* xf = asset->getTransform();
    if (xf != nullptr) xf->ref();
    SbMatrix world;
    // Taken while the asset is still inside the group, so that the group's own transforms are
    // included.
    getAssetMatrix(asset, world);
    group->remove(asset);
    // The asset goes to the end of the top group and gets its former world matrix as it stands,
    // with no inverse of the top group's matrix applied.
    topGroup->append(asset);
    asset->setMatrix(world);
    if (xf != nullptr) xf->unref();
}

void KxAssetMgr::getAssetMatrix(KxAsset* asset, SbMatrix& result) {
    result = SbMatrix::identity();
    if (asset == nullptr) return;
    KxDocServices* doc = getDoc();
    ZvCullingGroup* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    // The scene gives the full matrix, including the groups above the asset. The calculation
    // further down is used when there is no root, no instance or no path, and covers the asset's
    // own transforms alone.
    if (root != nullptr && asset->getProto() != nullptr) {
        ZvSearchAction search;
        search.setNode(asset->getProto());
        search.setInterest(SoSearchAction::SEARCH_FIRST);
        search.apply(root);
        if (SoPath* path = search.getPath()) {
            path->ref();
            // The action needs a viewport to be constructed, but only the accumulated matrix is
            // read from it, so a region of one pixel will do.
            SoGetMatrixAction action(SbViewportRegion(SbVec2s(1, 1)));
            action.apply(path);
            result = action.getMatrix();
            path->unref();
            return;
        }
    }
    SbMatrix t = SbMatrix::identity();
    if (ZvTransform* xf = asset->getTransform()) {
        t.setTransform(xf->translation.getValue(), xf->rotation.getValue(), xf->scale.getValue(),
                       xf->scaleOrientation.getValue(), xf->center.getValue());
    }
    SbMatrix s = SbMatrix::identity();
    if (ZvTransform* inner = asset->getScaleTransform()) s.setScale(inner->scale.getValue());
    // The inner scale applies first, then the transform. With scale 2 and a shift of 10, a point
    // at 1 lands at 12; the other order would give 22.
    result = s * t;
}

// --- lists and notifications -----------------------------------------------------

const std::vector<KxAsset*>* KxAssetMgr::getAssetList() const {
    // Hands out the live list of direct children, groups included, so it changes with the tree.
    // getAllAssets returns a separate copy with the leaves of all levels.
    return topGroup != nullptr ? &topGroup->getAssetList() : nullptr;
}

std::vector<KxAsset*> KxAssetMgr::getAllAssets() const {
    std::vector<KxAsset*> list;
    if (topGroup != nullptr)
        for (KxAsset* child : topGroup->getAssetList()) kxCollectLeaves(child, list);
    return list;
}

void KxAssetMgr::invokeAppearanceChangedCallbacks(KxAsset* asset) {
    callCallbacks(ASSET_APPEARANCE_CHANGED_CB, asset);
}

void KxAssetMgr::invokeCameraChangedCallbacks() { callCallbacks(ASSET_CAMERA_CHANGED_CB, nullptr); }

void KxAssetMgr::invokeTransformChangedCallbacks(KxAsset* asset) {
    callCallbacks(ASSET_XFORM_CHANGED_CB, asset);
}

void KxAssetMgr::invokeDepthChangedCallbacks(KxAsset* asset) {
    callCallbacks(ASSET_DEPTH_CHANGED_CB, asset);
}

void KxAssetMgr::invokeCreatedCallbacks(KxAsset* asset) { callCallbacks(ASSET_CREATED_CB, asset); }

// --- hidden assets ------------------------------------------------------------

void KxAssetMgr::hideAsset(KxAsset* asset) {
    if (asset == nullptr) return;
    // Hiding is refused only when both tests fail: the asset does not allow a visibility change
    // and is not tangible either.
    if (asset->okToChange(KxAsset::ATTR_VISIBILITY) == 0 && !asset->isTangible()) return;
    // A group is hidden through its leaves, so the hidden list holds no groups and each leaf
    // decides for itself whether it may be hidden.
    if (KxBasicGroupAsset* group = kxAsGroup(asset)) {
        for (long i = 0; i < group->getSize(); ++i) hideAsset(group->get(i));
        return;
    }
    // An asset already in the list is skipped, which keeps the entries unique.
    if (std::find(hiddenAssets.begin(), hiddenAssets.end(), asset) != hiddenAssets.end()) return;
    asset->setVisibility(0);
    hiddenAssets.push_back(asset);
}

void KxAssetMgr::showAsset(KxAsset* asset) {
    if (asset == nullptr) return;
    if (KxBasicGroupAsset* group = kxAsGroup(asset)) {
        for (long i = 0; i < group->getSize(); ++i) showAsset(group->get(i));
        return;
    }
    // Made visible even if it was not in the hidden list, for instance after
    // hideOtherBackgroundImageAssets switched it off.
    asset->setVisibility(1);
    std::erase(hiddenAssets, asset);
}

void KxAssetMgr::showHiddenAssets(std::vector<KxAsset*>& shown) {
    // The loop runs over the caller's copy because showAsset erases from hiddenAssets. The same
    // copy can later go to restoreHiddenAssets to hide these assets again.
    shown = hiddenAssets;
    for (KxAsset* asset : shown) showAsset(asset);
}

void KxAssetMgr::restoreHiddenAssets(const std::vector<KxAsset*>& assets) {
    for (KxAsset* asset : assets) hideAsset(asset);
}

int KxAssetMgr::isAssetHidden(KxAsset* asset) const {
    // One hidden leaf is enough for a group to count as hidden: a group of three with one hidden
    // gives 1, an empty group 0.
    if (KxBasicGroupAsset* group = kxAsGroup(asset)) {
        for (KxAsset* child : group->getAssetList())
            if (isAssetHidden(child) != 0) return 1;
        return 0;
    }
    return std::find(hiddenAssets.begin(), hiddenAssets.end(), asset) != hiddenAssets.end() ? 1 : 0;
}

void KxAssetMgr::hideSelectedAssets() {
    auto* selection = getMetaMgr() != nullptr
                          ? dynamic_cast<KxSelectionMgr*>(getMetaMgr()->getSelectionMgr())
                          : nullptr;
    if (selection == nullptr) return;
    // The count is read again after each element.
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        KxSelectableElement* element = selection->getSelectedElement(static_cast<int>(i));
        // The selection can hold other kinds of elements, so the type is checked before the static
        // cast.
        if (element != nullptr && element->isOfType(KxAsset::getClassTypeId()))
            hideAsset(static_cast<KxAsset*>(element));
    }
}

void KxAssetMgr::showSelectedAssets() {
    auto* selection = getMetaMgr() != nullptr
                          ? dynamic_cast<KxSelectionMgr*>(getMetaMgr()->getSelectionMgr())
                          : nullptr;
    if (selection == nullptr) return;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        KxSelectableElement* element = selection->getSelectedElement(static_cast<int>(i));
        if (element != nullptr && element->isOfType(KxAsset::getClassTypeId()))
            showAsset(static_cast<KxAsset*>(element));
    }
}

// --- background ------------------------------------------------------------------

void KxAssetMgr::bindBackground(KxBackgroundAsset* background) {
    if (background == nullptr) {
        bindFirstBackground();
        return;
    }
    KxDocServices* doc = getDoc();
    if (doc == nullptr) return;
    ZvProtoUse* instance = background->getProto();
    SoNode* node = instance != nullptr ? instance->getActualNode() : nullptr;
    // The instance may wrap the background in a transform. The node to bind is then the first
    // child, and a wrapper without children counts as no background.
    if (node != nullptr && node->isOfType(ZvTransform::getClassTypeId())) {
        auto* xf = static_cast<ZvTransform*>(node);
        node = xf->getNumChildren() > 0 ? xf->getChild(0) : nullptr;
    }
    ZvGroup* content = doc->getContentGroup();
    if (node == nullptr || content == nullptr) {
        doc->setBackgroundNode(nullptr);
        return;
    }
    // The document is given a path and not just a node, so the node is looked up below the content
    // group. If it is not there, the path is null and the document is left without a background.
    ZvSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(content);
    doc->setBackgroundNode(search.getPath());
}

void KxAssetMgr::bindFirstBackground() {
    KxDocServices* doc = getDoc();
    if (doc == nullptr) return;
    ZvGroup* publish = doc->getPublishRoot();
    if (publish == nullptr) {
        doc->setBackgroundNode(nullptr);
        return;
    }
    ZvSearchAction search;
    // TRUE lets classes derived from ZvBackground match as well. This search starts at the publish
    // root and goes by type, whereas bindBackground looks for one given node.
    search.setType(ZvBackground::getClassTypeId(), TRUE);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(publish);
    doc->setBackgroundNode(search.getPath());
}

void KxAssetMgr::hideOtherBackgroundImageAssets(KxAsset* keep) {
    // The image background's class lives in its plug-in: known by name.
    const KxElementType imageType = KxElementType::fromName(QbString("BackgroundImageAsset"));
    // The type is bad when the class is not registered, and then there is nothing to hide.
    if (imageType.isBad()) return;
    // Visibility is set directly and the assets do not enter the hidden list, so showHiddenAssets
    // will not bring them back.
    for (KxAsset* asset : getAllAssets())
        if (asset != keep && asset->isOfType(imageType)) asset->setVisibility(0);
}

// --- the text asset's fonts --------------------------------------------------------

void KxAssetMgr::warnAboutFontsOf(KxAsset* asset) {
    // The font interface is not part of KxAsset, so a dynamic cast asks for it. Other assets and
    // null give null and are passed over.
    if (const auto* text = dynamic_cast<const KxLetterAssetServices*>(asset))
        postClientSideFontWarning(text);
}

void KxAssetMgr::postClientSideFontWarning(const KxLetterAssetServices* text) {
    // The flag is set only when a message is really posted, so text without client-side fonts does
    // not use up the single warning of this manager.
    if (fontWarningPosted || text == nullptr || !text->hasClientSideFonts()) return;
    KxErrorMgr::postOneShotErrorMessage(QbString("LetterAsset"), MSG_CLIENT_SIDE_FONTS, nullptr,
                                        KxErrorMgr::kOneShotOk);
    fontWarningPosted = true;
}

// --- default names and the project file -------------------------------------------

long KxAssetMgr::getNextDefaultIndex(const KxElementType& type) {
    const std::string name(static_cast<const char*>(QbCharString(type.getName())));
    // A name seen for the first time starts at 0 and is raised before use, so the indexes are 1,
    // 2, 3. A counter read back as 4 makes the next index 5.
    return static_cast<long>(++defaultNameCounters[name]);
}

// Writes pairs of name and counter and then a closing mark: a single counter Box at 3 becomes "Box
// 3 *** ". The mark is written even without counters, because read stops on it.
void KxAssetMgr::write(QbString& text) {
    for (const auto& [name, counter] : defaultNameCounters) {
        char number[24];
        std::snprintf(number, sizeof number, " %d ", static_cast<int>(counter));
        text += QbString(name.c_str());
        text += QbString(number);
    }
    text += QbString("*** ");
}

bool KxAssetMgr::read(QbString& text, int version) {
    // Older projects have no such section, so nothing is taken from the text and the present
    // counters stay.
    if (version < 16) return true;
    defaultNameCounters.clear();
    QbString token;
    if (!KxElement::getToken(text, token, 0)) return false;
    for (;;) {
        const std::string name(static_cast<const char*>(QbCharString(token)));
        // The closing mark is the only successful end. Text that runs out earlier returns false,
        // with the pairs read so far left in the map.
        if (name == "***") return true;
        QbString value;
        if (!KxElement::getToken(text, value, 0)) return false;
        defaultNameCounters[name] =
            static_cast<uint32_t>(std::atoi(static_cast<const char*>(QbCharString(value))));
        if (!KxElement::getToken(text, token, 0)) return false;
    }
}

void KxAssetMgr::writeAllAssets(QbString& text) {
    if (topGroup != nullptr) topGroup->write(text);
}

void KxAssetMgr::preWrite(KxElement::KxWriteKind kind) {
    if (topGroup != nullptr) topGroup->preWrite(kind);
}

void KxAssetMgr::postWrite(KxElement::KxWriteKind kind) {
    if (topGroup != nullptr) topGroup->postWrite(kind);
}

void KxAssetMgr::preWritePrimaryEffects(KxElement::KxWriteKind kind) {
    if (topGroup != nullptr) preWritePrimaryEffects(topGroup, kind);
}

void KxAssetMgr::postWritePrimaryEffects(KxElement::KxWriteKind kind) {
    if (topGroup != nullptr) postWritePrimaryEffects(topGroup, kind);
}

void KxAssetMgr::writePrimaryEffects(QbString& text) {
    if (topGroup != nullptr) writePrimaryEffects(topGroup, text);
}

void KxAssetMgr::preWritePrimaryEffects(KxAsset* asset, KxElement::KxWriteKind kind) {
    // Initiators are skipped because KxEffectMgr handles them through its sequence list. An
    // asset's own effects come before those of its children, and writePrimaryEffects follows the
    // same order.
    for (KxEffect* effect : asset->getEffectList())
        if (effect->isInitiator() == 0) effect->preWrite(kind);
    if (KxBasicGroupAsset* group = kxAsGroup(asset))
        for (KxAsset* child : group->getAssetList()) preWritePrimaryEffects(child, kind);
}

void KxAssetMgr::writePrimaryEffects(KxAsset* asset, QbString& text) {
    for (KxEffect* effect : asset->getEffectList())
        if (effect->isInitiator() == 0) effect->write(text);
    if (KxBasicGroupAsset* group = kxAsGroup(asset))
        for (KxAsset* child : group->getAssetList()) writePrimaryEffects(child, text);
}

// Undoes the order of preWritePrimaryEffects exactly. If that visited effects E1 and E2 and then
// children C1 and C2, this visits C2, C1, E2, E1.
void KxAssetMgr::postWritePrimaryEffects(KxAsset* asset, KxElement::KxWriteKind kind) {
    if (KxBasicGroupAsset* group = kxAsGroup(asset)) {
        const std::vector<KxAsset*>& children = group->getAssetList();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            postWritePrimaryEffects(*it, kind);
    }
    const std::vector<KxEffect*>& effects = asset->getEffectList();
    for (auto it = effects.rbegin(); it != effects.rend(); ++it)
        if ((*it)->isInitiator() == 0) (*it)->postWrite(kind);
}

void KxAssetMgr::deleteAllAssets() {
    if (topGroup == nullptr) return;
    // Leaves about to go must not stay reachable through the hidden list.
    hiddenAssets.clear();
    // The top group itself stays in use and can take new assets. This method sends no
    // ASSET_DELETED_CB.
    topGroup->removeAndDestroyAll();
}

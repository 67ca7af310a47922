// The scene's world: its roots and tool groups, the top-level objects and
// their addition, child and accessory edits, and the geometric queries.

#include <scenecore/JwAccessoryObjectUndo.h>
#include <scenecore/JwAddChildUndo.h>
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwCompat.h>
#include <scenecore/JwFileContextAddProtoUndo.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/JwURLFinder.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvSceneManager.h>
#include <scenecore/ZvURL.h>
#include <scenecore/ZvViewAPI.h>
#include <scenecore/ZvViewpoint.h>

#include "../objects/JwObjectUndoSupport.h"

namespace {

// A search for the first node of a type, through every child.
SoPath* sceneFirstPathToType(SoNode* root, SoType type) {
    SoSearchAction search;
    search.setType(type);
    // Also looks into children that a normal traversal would skip, such as the unselected ones of
    // a switch.
    search.setSearchingAll(TRUE);
    search.apply(root);
    // The found path belongs to the search and goes away with it, hence the copy. It comes back
    // without a reference, so callers ref it before use and unref it when done.
    return search.getPath() != nullptr ? search.getPath()->copy() : nullptr;
}

// Yields the first occurrence if the node is used in several places, and null if it is not below
// root.
SoPath* sceneFirstPathToNode(SoNode* root, SoNode* node) {
    SoSearchAction search;
    search.setNode(node);
    search.setSearchingAll(TRUE);
    search.apply(root);
    return search.getPath() != nullptr ? search.getPath()->copy() : nullptr;
}
void addSceneTool(SoSeparator* tools, SoNode* node, int atFront) {
    if (node == nullptr) return;
    // Just the value 1 means the front; any other value, nonzero ones included, appends.
    if (atFront == 1)
        tools->insertChild(node, 0);
    else
        tools->addChild(node);
}

void removeSceneTool(SoSeparator* tools, SoNode* node) {
    const int index = tools->findChild(node);
    // findChild answers -1 for a node that is not in the group, so removing an absent tool does
    // nothing.
    if (index >= 0) tools->removeChild(index);
}
}  // namespace

// Must run before the other methods here, which use these roots and actions unchecked. The order
// of addChild calls is the traversal order: tools before, scene, tools after. Only viewerRoot is
// referenced; the three groups below it live through their parent.
void JwScene::createWorld() {
    fileContext = new ZvFileContext;
    viewerRoot = new SoSeparator;
    viewerRoot->ref();
    toolsBefore = new SoSeparator;
    viewerRoot->addChild(toolsBefore);
    // The picker that turns clicks into pick commands takes this place.
    sceneRoot = new JwPicker;
    viewerRoot->addChild(sceneRoot);
    toolsAfter = new SoSeparator;
    viewerRoot->addChild(toolsAfter);
    matrixAction = new SoGetMatrixAction(viewportRegion);
    boxAction = new SoGetBoundingBoxAction(viewportRegion);
}

void JwScene::releaseWorld() {
    // A scene dropped while current must not stay behind in the database.
    if (baseURLScene == this) {
        ZvDB::setBaseURLCallback(nullptr, nullptr);
        baseURLScene = nullptr;
    }
    // Dropping this one reference also lets go of the tool groups and the scene root, which have
    // no reference of their own from createWorld.
    viewerRoot->unref();
    delete matrixAction;
    delete boxAction;
    delete fileContext;
}

// Climbs from the tail's parent towards the head and takes the nearest enclosing inline, since its
// content is relative to the file it was fetched from. Starting at length - 2 means an inline at
// the tail is not its own base: for root, inline, shape the walk starts at index 1 and finds the
// inline, while for root, inline it ends with the scene's base.
SbString JwScene::getBaseURLForPath(const SoPath* path) const {
    if (path != nullptr)
        for (int i = path->getFullLength() - 2; i >= 0; --i) {
            SoNode* node = path->getNode(i);
            if (node != nullptr && node->isOfType(ZvInline::getClassTypeId()))
                return static_cast<ZvInline*>(node)->getFetchedURLString();
        }
    return baseURL;
}

SbString JwScene::getBaseURLForNode(ZvNode* node) const {
    SoPath* path = node != nullptr ? sceneFirstPathToNode(sceneRoot, node) : nullptr;
    // A null node, or one that is not below the scene root, falls back to the scene's own base.
    if (path == nullptr) return baseURL;
    path->ref();
    // The answer is held by value, so the path can be released before returning.
    SbString answer = getBaseURLForPath(path);
    path->unref();
    return answer;
}

// The untyped pointer must be a JwScene that is still alive, because it is cast and used
// unchecked. This is why releaseWorld withdraws the callback.
SbString JwScene::baseURLCB(void* scene, ZvNode* node) {
    return static_cast<JwScene*>(scene)->getBaseURLForNode(node);
}

void JwScene::setBaseURL(const char* url, int saveUndo) {
    const SbString text = url != nullptr ? url : "";
    const ZvURL parsed(text, SbString());
    // Text that parses to an empty URL is kept as given instead of being replaced by the parsed
    // form.
    const SbString newBase = parsed.isEmpty() ? text : parsed.getURLString();
    JwURLFinder finder;
    // The finder needs the old and the new base together, so baseURL is overwritten only after
    // this call.
    finder.changeBase(sceneRoot, fileContext, baseURL, newBase, saveUndo);
    baseURL = newBase;
}

// Going through the absolute form first brings relative and absolute input to the same result. The
// return value tells whether the text differs from what came in.
int JwScene::relativizeURL(SbString& url) const {
    // An already relative URL goes out and comes back: that is no change.
    const SbString original = url;
    JwURLFinder::absolutize(url, baseURL);
    JwURLFinder::relativize(url, baseURL);
    return !(url == original);
}

void JwScene::processURLs(ZvNode* node, int absolute) {
    if (node == nullptr) return;
    JwURLFinder finder;
    finder.changeBase(node, fileContext, baseURL, absolute ? SbString() : baseURL, TRUE);
}

// Brings another scene's top-level nodes and prototypes into this one. The other scene is
// referenced for the duration, and merging a scene with itself is ignored.
void JwScene::merge(JwScene* other) {
    if (other == nullptr || other == this) return;
    other->ref();
    JwURLFinder finder;
    // URLs are moved to this scene's base before the nodes are added, while they can still be
    // reached through the other root and its file context.
    finder.changeBase(other->sceneRoot, other->fileContext, other->baseURL, baseURL, TRUE);
    SoNodeList nodes;
    for (int i = 0; i < other->sceneRoot->getNumChildren(); ++i)
        nodes.append(other->sceneRoot->getChild(i));
    addObjects(nodes, ADD_MERGED);
    SoNodeList added;
    SoNodeList replaced;
    fileContext->merge(*other->fileContext, added, replaced);
    // The two lists are read in parallel: replaced[i] is the definition that added[i] displaced.
    // Where the second list is shorter, the undo item gets null.
    for (int i = 0; i < added.getLength(); ++i)
        jwSaveObjectUndoItem(new JwFileContextAddProtoUndo(
            fileContext, static_cast<ZvProtoDef*>(added[i]),
            static_cast<ZvProtoDef*>(i < replaced.getLength() ? replaced[i] : nullptr)));
    other->unref();
}

// Passing the root as the one new node makes bindNewNodes search the whole scene.
void JwScene::bindAllNodes() {
    SoNodeList nodes;
    nodes.append(sceneRoot);
    bindNewNodes(nodes);
}

void JwScene::addObject(ZvNode* node, AdditionMode mode) { insertObject(node, -1, mode); }

void JwScene::insertObject(ZvNode* node, int index, AdditionMode mode) {
    if (node == nullptr) return;
    SoNodeList nodes;
    nodes.append(node);
    addObjectsAt(nodes, index, mode);
}

void JwScene::addObjects(const SoNodeList& nodes, AdditionMode mode) {
    addObjectsAt(nodes, -1, mode);
}

// The nodes go under the scene root first, because the clone search, the light placement and the
// binding all look for them there. The mode selects which of these follow-ups run.
void JwScene::addObjectsAt(const SoNodeList& nodes, int index, AdditionMode mode) {
    // With 3 objects, index 3 still inserts at the end, while 4 becomes -1, which appends.
    if (index > getNumTopLevelObjects()) index = -1;
    objectifyAndAdd(nodes, mode != ADD_WITHOUT_UNDO, index);
    // A merge that appends, as merge() does, skips the clone search; a merged insertion at a
    // position does not.
    const bool clones =
        mode == ADD_WITHOUT_UNDO || mode == ADD_IMMIGRANT || (mode == ADD_MERGED && index >= 0);
    if (clones) findClones(mode != ADD_WITHOUT_UNDO, mode != ADD_IMMIGRANT);
    if (mode == ADD_WITHOUT_UNDO || mode == ADD_MERGED) placeAllDirectionalLights();
    if (mode != ADD_ONLY) bindNewNodes(nodes);
}

// The nodes are gathered under a temporary group, so that the compatibility upgrade and the URL
// pass each work on one root. Entries that are null or not a ZvNode are dropped.
void JwScene::objectifyAndAdd(const SoNodeList& nodes, int undo, int index) {
    auto* holder = new ZvGroup;
    holder->ref();
    for (int i = 0; i < nodes.getLength(); ++i)
        if (nodes[i] != nullptr && nodes[i]->isOfType(ZvNode::getClassTypeId()))
            holder->addChild(static_cast<ZvNode*>(nodes[i]));
    JwCompat::upgradeGraph(holder);
    processURLs(holder, FALSE);
    for (int i = 0; i < holder->getNumChildren(); ++i) {
        ZvNode* node = JwObject::objectify(holder->getChild(i));
        if (node == nullptr) continue;
        int at = 0;
        if (index < 0) {
            sceneRoot->addChild(node);
            at = sceneRoot->getNumChildren() - 1;
        } else {
            // Counting up from index keeps the nodes in their given order: three nodes inserted at
            // 2 land at 2, 3 and 4.
            at = index + i;
            sceneRoot->insertChild(node, at);
        }
        // Recorded after the insertion, with the position the node really took; for an append that
        // is the new last index.
        if (undo) jwSaveObjectUndoItem(new JwAddChildUndo(sceneRoot, node, at, 100));
    }
    // By now the scene root holds the added nodes, so the group can let go of them.
    holder->unref();
}

// Hands the top-level objects to JwObject::findClones and then brings the scene root in line with
// the list, which may name other nodes than before. Slot i of the list stands for child i of the
// root.
void JwScene::findClones(int undo, int merge) {
    JwObjectList list;
    getAllTopLevelObjects(list);
    if (!JwObject::findClones(list, undo, merge)) return;
    const int count = std::min(list.getLength(), sceneRoot->getNumChildren());
    for (int i = 0; i < count; ++i) {
        ZvNode* node = list[i] != nullptr ? list[i]->getNode() : nullptr;
        ZvNode* former = sceneRoot->getChild(i);
        // Slots without an object, and those whose node is unchanged, need no replacement.
        if (node == nullptr || node == former) continue;
        jwSaveObjectUndoItem(new JwReplaceChildUndo(sceneRoot, former, node, i, 100));
        sceneRoot->replaceChild(i, node);
    }
}

// Makes the first background, fog, navigation info and viewpoint among the new nodes the current
// ones in each view. A type that none of the nodes contains leaves the views' present setting
// alone.
void JwScene::bindNewNodes(const SoNodeList& nodes) {
    const SoType types[4] = {ZvBackground::getClassTypeId(), ZvFog::getClassTypeId(),
                             ZvNavigationInfo::getClassTypeId(), ZvViewpoint::getClassTypeId()};
    // Runs parallel to types: found[t] is the path for types[t], and the setter calls below depend
    // on this order.
    SoPath* found[4] = {nullptr, nullptr, nullptr, nullptr};
    bool any = false;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < nodes.getLength() && found[t] == nullptr; ++i) {
            SoNode* node = nodes[i];
            if (node == nullptr) continue;
            SoPath* inside = sceneFirstPathToType(node, types[t]);
            if (inside == nullptr) continue;
            inside->ref();
            // The views need a path from the scene root, so the path to the new node is extended
            // by the way inside it. A node that is not in the scene gives no path.
            if (SoPath* toNode = sceneFirstPathToNode(sceneRoot, node)) {
                toNode->ref();
                // Index 0 belongs to the head, which toNode already ends with. If toNode is root,
                // 5 and the inner path goes on through children 2 and 0, the result is root, 5, 2,
                // 0.
                for (int k = 1; k < inside->getFullLength(); ++k)
                    toNode->append(inside->getIndex(k));
                found[t] = toNode;
                any = true;
            }
            inside->unref();
            // Only the first new node holding the type counts.
            break;
        }
    JwViewManager* views = JwManagerManager::getViewManager();
    if (any && views != nullptr)
        for (int v = 0; v < views->getNumView(); ++v) {
            ZvViewAPI* view = views->getView(v);
            ZvSceneManager* manager = view != nullptr ? view->getSceneManager() : nullptr;
            if (manager == nullptr) continue;
            if (found[0] != nullptr) manager->setBackgroundNode(found[0]);
            if (found[1] != nullptr) manager->setFogNode(found[1]);
            if (found[2] != nullptr) manager->setNavigationInfoNode(found[2]);
            if (found[3] != nullptr) manager->setViewpointNode(found[3]);
        }
    // Balances the reference taken when each path was stored, also when there was no view to bind.
    for (SoPath* path : found)
        if (path != nullptr) path->unref();
}

void JwScene::removeAllObjects() {
    deselectAll();
    // Each removal is recorded, last first, so undo rebuilds the world in
    // order before it restores any selection of it.
    for (int i = sceneRoot->getNumChildren() - 1; i >= 0; --i) {
        // The item is built while the child is still in place, since afterwards getChild(i) would
        // give another node or none.
        jwSaveObjectUndoItem(new JwRemoveChildUndo(sceneRoot, sceneRoot->getChild(i), i, 100));
        sceneRoot->removeChild(i);
    }
}

void JwScene::getAllTopLevelObjects(JwObjectList& list) const {
    list.truncate(0);
    for (int i = 0; i < sceneRoot->getNumChildren(); ++i) {
        ZvNode* node = sceneRoot->getChild(i);
        // A child without an object still gets a null entry, so list positions match child
        // indices. findClones relies on this.
        list.append(node != nullptr ? node->getObject() : nullptr);
    }
}

int JwScene::getNumTopLevelObjects() const { return sceneRoot->getNumChildren(); }

// The path carries no reference yet, so the caller has to ref it. An index out of range gives
// null.
SoPath* JwScene::getPathToTopLevelObject(int index) const {
    if (index < 0 || index >= sceneRoot->getNumChildren()) return nullptr;
    auto* path = new SoPath(sceneRoot);
    path->append(index);
    return path;
}

// Adds to the list without clearing it, unlike getAllTopLevelObjects.
void JwScene::findObjects(SoType type, JwObjectList& list) const {
    for (int i = 0; i < sceneRoot->getNumChildren(); ++i) {
        ZvNode* node = sceneRoot->getChild(i);
        if (JwObject* object = node != nullptr ? node->getObject() : nullptr)
            object->findSubObjects(type, list);
    }
}

// Each object reports paths that start at its own node; these are rebuilt here to start at the
// scene root, so that matrices taken along them include everything above the object.
void JwScene::findObjectPaths(SoType type, SoPathList& list) const {
    for (int i = 0; i < sceneRoot->getNumChildren(); ++i) {
        ZvNode* node = sceneRoot->getChild(i);
        JwObject* object = node != nullptr ? node->getObject() : nullptr;
        if (object == nullptr) continue;
        SoPathList inner;
        object->findSubObjectPaths(type, inner);
        for (int k = 0; k < inner.getLength(); ++k) {
            SoPath* path = getPathToTopLevelObject(i);
            path->ref();
            SoPath* tail = inner[k];
            // Starts at 1 because the tail's head is the top-level node already appended. For
            // top-level child 4 and inner indices 1 and 3 the path becomes root, 4, 1, 3.
            for (int n = 1; n < tail->getFullLength(); ++n) path->append(tail->getIndex(n));
            list.append(path);
            // Leaves the path to the list, which took its own reference on append.
            path->unref();
        }
    }
}

void JwScene::addGroupChild(JwGroupingObject* group, JwObject* object, int noFollowUp) {
    if (group == nullptr) return;
    insertGroupChild(group, object, group->getNumChildren(), noFollowUp);
}

// An index equal to the number of children is valid and appends. Anything outside the range, or an
// object without a node, is ignored without an undo item.
void JwScene::insertGroupChild(JwGroupingObject* group, JwObject* object, int index,
                               int noFollowUp) {
    if (group == nullptr || object == nullptr || object->getNode() == nullptr) return;
    if (index < 0 || index > group->getNumChildren()) return;
    ZvNode* node = object->getNode();
    // Keeps the node alive to the end of the method, where it is still needed for binding after
    // the clone search may have exchanged nodes.
    node->ref();
    processURLs(node, FALSE);
    group->insertChild(object, index);
    jwSaveObjectUndoItem(new JwAddChildObjectUndo(group, object, index, 100));
    // Callers that set noFollowUp get the plain edit with its undo item, without clone search or
    // binding.
    if (!noFollowUp) {
        findClones(TRUE, FALSE);
        SoNodeList nodes;
        nodes.append(node);
        bindNewNodes(nodes);
    }
    node->unref();
}

void JwScene::removeGroupChild(JwGroupingObject* group, int index) {
    if (group == nullptr || index < 0 || index >= group->getNumChildren()) return;
    // The item has to be made first, as it asks the group for the child that is about to go.
    jwSaveObjectUndoItem(new JwRemoveChildObjectUndo(group, group->getChild(index), index, 100));
    group->removeChild(index);
}

// Unlike insertion, the index must name an existing child, so the number of children itself is
// refused.
void JwScene::replaceGroupChild(JwGroupingObject* group, int index, JwObject* object,
                                int noFollowUp) {
    if (group == nullptr || object == nullptr || object->getNode() == nullptr) return;
    if (index < 0 || index >= group->getNumChildren()) return;
    ZvNode* node = object->getNode();
    node->ref();
    processURLs(node, FALSE);
    // Saved before the exchange because getChild(index) must still return the old child.
    jwSaveObjectUndoItem(
        new JwReplaceChildObjectUndo(group, group->getChild(index), object, index, 100));
    group->replaceChild(index, object);
    if (!noFollowUp) {
        findClones(TRUE, FALSE);
        SoNodeList nodes;
        nodes.append(node);
        bindNewNodes(nodes);
    }
    node->unref();
}

void JwScene::addAccessoryObject(JwTransformableObject* owner, JwObject* accessory) {
    if (owner == nullptr) return;
    insertAccessoryObject(owner, accessory, owner->getNumAccessoryObjects());
}

// Follows the same pattern as insertGroupChild, but runs no clone search and binds nothing.
void JwScene::insertAccessoryObject(JwTransformableObject* owner, JwObject* accessory, int index) {
    if (owner == nullptr || accessory == nullptr || accessory->getNode() == nullptr) return;
    if (index < 0 || index > owner->getNumAccessoryObjects()) return;
    ZvNode* node = accessory->getNode();
    node->ref();
    processURLs(node, FALSE);
    owner->insertAccessoryObject(accessory, index);
    jwSaveObjectUndoItem(new JwAddAccessoryObjectUndo(owner, accessory, index, 100));
    node->unref();
}

void JwScene::removeAccessoryObject(JwTransformableObject* owner, int index, int removeRoutes) {
    if (owner == nullptr || index < 0 || index >= owner->getNumAccessoryObjects()) return;
    JwObject* accessory = owner->getAccessoryObject(index);
    if (accessory == nullptr) return;
    // The owner may hold the last reference, and the accessory is still needed after its removal
    // to find its routes.
    accessory->ref();
    jwSaveObjectUndoItem(new JwRemoveAccessoryObjectUndo(owner, accessory, index, 100));
    owner->removeAccessoryObject(index);
    if (removeRoutes) removeExternalRoutes(accessory);
    accessory->unref();
}

// The two actions were given the region when they were created, so a change has to be passed on to
// both or matrices and boxes would be computed for the old viewport.
void JwScene::setViewportRegion(const SbViewportRegion& region) {
    viewportRegion = region;
    matrixAction->setViewportRegion(region);
    boxAction->setViewportRegion(region);
}

// The result refers to the action shared by all matrix queries of the scene. Copy it before asking
// for another matrix.
const SbMatrix& JwScene::getMatrix(SoNode* node) {
    matrixAction->apply(node);
    return matrixAction->getMatrix();
}

const SbMatrix& JwScene::getMatrix(SoPath* path) {
    matrixAction->apply(path);
    return matrixAction->getMatrix();
}

// One traversal yields both matrices, which are copied out and so stay valid after later queries.
void JwScene::getMatrices(SoNode* node, SbMatrix& matrix, SbMatrix& inverse) {
    matrixAction->apply(node);
    matrix = matrixAction->getMatrix();
    inverse = matrixAction->getInverse();
}

void JwScene::getMatrices(SoPath* path, SbMatrix& matrix, SbMatrix& inverse) {
    matrixAction->apply(path);
    matrix = matrixAction->getMatrix();
    inverse = matrixAction->getInverse();
}

// Keeps the box together with its transform, whereas getBoundingBox gives one aligned to the axes.
SbXfBox3f JwScene::getXfBoundingBox(SoNode* node) {
    boxAction->apply(node);
    return boxAction->getXfBoundingBox();
}

SbXfBox3f JwScene::getXfBoundingBox(SoPath* path) {
    boxAction->apply(path);
    return boxAction->getXfBoundingBox();
}

SbBox3f JwScene::getBoundingBox(SoNode* node) {
    boxAction->apply(node);
    return boxAction->getBoundingBox();
}

SbBox3f JwScene::getBoundingBox(SoPath* path) {
    boxAction->apply(path);
    return boxAction->getBoundingBox();
}

// Measures from the scene root, so the tool groups beside it do not enlarge the box.
SbBox3f JwScene::getBoundingBox() { return getBoundingBox(sceneRoot); }

// The front meant here is that of the tool group itself; these tools come before the scene in
// either case.
void JwScene::addToolBefore(SoNode* node, int atFront) { addSceneTool(toolsBefore, node, atFront); }

void JwScene::addToolAfter(SoNode* node, int atFront) { addSceneTool(toolsAfter, node, atFront); }

void JwScene::removeToolBefore(SoNode* node) { removeSceneTool(toolsBefore, node); }

void JwScene::removeToolAfter(SoNode* node) { removeSceneTool(toolsAfter, node); }

// Tells by the path whether something found, such as a picked node, lies under the leading tools
// and not in the scene. A null path gives FALSE.
int JwScene::isToolBefore(const SoPath* path) const {
    return path != nullptr && path->containsNode(toolsBefore);
}

int JwScene::isToolAfter(const SoPath* path) const {
    return path != nullptr && path->containsNode(toolsAfter);
}

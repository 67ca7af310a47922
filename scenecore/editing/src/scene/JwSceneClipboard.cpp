// Taking objects out of the world with their placement, and swapping the
// object that clones show.

#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvNode.h>

#include "../objects/JwObjectUndoSupport.h"

void JwScene::applyWorldTransformation(SoPath* path, JwObject* object, int saveUndo) {
    if (path == nullptr || object == nullptr || path->getFullLength() < 2) return;
    if (!object->isOfType(JwTangibleObject::getClassTypeId())) return;
    SoPath* above = path->copy(0, path->getFullLength() - 1);
    above->ref();
    const SbMatrix matrix = getMatrix(above);
    above->unref();
    if (matrix == SbMatrix::identity()) return;
    auto* tangible = static_cast<JwTangibleObject*>(object);
    if (saveUndo) tangible->saveUndoItemsForTransform();
    tangible->applyTransformation(matrix);
}

JwObject* JwScene::extractObjectFromPath(SoPath* path) {
    if (path == nullptr || path->getFullLength() == 0) return nullptr;
    SoNode* tail = path->getNode(path->getFullLength() - 1);
    if (tail == nullptr || !tail->isOfType(ZvNode::getClassTypeId())) return nullptr;
    JwObject* object = static_cast<ZvNode*>(tail)->getObject();
    if (object != nullptr && path->getFullLength() > 1)
        applyWorldTransformation(path, object, TRUE);
    return object;
}

void JwScene::replaceAllClones(JwTangibleObject* former, JwTangibleObject* replacement) {
    if (former == nullptr || replacement == nullptr || former->getNode() == nullptr) return;
    ZvNode* node = former->getNode();
    node->ref();
    former->ref();
    SoSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(sceneRoot);
    SoPathList paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        SoPath* path = paths[i];
        const int length = path->getFullLength();
        if (length < 2 || path->getNode(length - 1) != node) continue;
        SoNode* parent = path->getNode(length - 2);
        JwObject* owner = parent->isOfType(ZvNode::getClassTypeId())
                              ? static_cast<ZvNode*>(parent)->getObject()
                              : nullptr;
        if (owner == nullptr || !owner->isOfType(JwCloneObject::getClassTypeId())) continue;
        auto* clone = static_cast<JwCloneObject*>(owner);
        if (clone->getClonedObject() != former) continue;
        clone->replaceClonedObject(replacement);
        jwSaveObjectUndoItem(new JwReplaceClonedObjectUndo(clone, former, replacement, 100));
    }
    // Routes of the former object go with the route edits.
    former->unref();
    node->unref();
}

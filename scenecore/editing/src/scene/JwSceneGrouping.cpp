// Restructuring the world: putting top-level objects into a new group.

#include <scenecore/JwAddChildUndo.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>

#include "../objects/JwObjectUndoSupport.h"

int JwScene::groupTopLevelObjects(JwApplyMode mode, const std::vector<int>& indices) {
    const int count = getNumTopLevelObjects();
    if (indices.size() < 2) return FALSE;
    for (size_t i = 0; i < indices.size(); ++i) {
        const int at = indices[i];
        if (at < 0 || at >= count) return FALSE;
        if (std::find(indices.begin(), indices.begin() + static_cast<long>(i), at) !=
            indices.begin() + static_cast<long>(i))
            return FALSE;
        ZvNode* node = sceneRoot->getChild(at);
        if (node == nullptr || node->getObject() == nullptr) return FALSE;
    }
    if (mode == JW_CHECK) return TRUE;

    auto* transform = new ZvTransform;
    transform->ref();
    ZvNode* groupNode = JwObject::objectify(transform);
    JwObject* made = groupNode != nullptr ? groupNode->getObject() : nullptr;
    if (made == nullptr || !made->isOfType(JwGroupingObject::getClassTypeId())) {
        transform->unref();
        return FALSE;
    }
    groupNode->ref();
    auto* group = static_cast<JwGroupingObject*>(made);

    // Where the group stands once the others have left.
    const int master = indices.back();
    int place = master;
    for (size_t i = 0; i + 1 < indices.size(); ++i)
        if (indices[i] < master) --place;

    std::vector<JwObject*> objects;
    for (int at : indices) {
        JwObject* object = sceneRoot->getChild(at)->getObject();
        object->ref();
        object->getNode()->ref();
        objects.push_back(object);
    }
    std::vector<int> leaving = indices;
    std::sort(leaving.rbegin(), leaving.rend());
    for (int at : leaving) {
        jwSaveObjectUndoItem(new JwRemoveChildUndo(sceneRoot, sceneRoot->getChild(at), at, 100));
        sceneRoot->removeChild(at);
    }
    for (JwObject* object : objects) group->addChild(object);
    place = std::min(place, sceneRoot->getNumChildren());
    sceneRoot->insertChild(groupNode, place);
    jwSaveObjectUndoItem(new JwAddChildUndo(sceneRoot, groupNode, place, 100));

    for (JwObject* object : objects) {
        object->getNode()->unref();
        object->unref();
    }
    groupNode->unref();
    transform->unref();
    return TRUE;
}

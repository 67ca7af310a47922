/*
 * Switches icons on and off per kind of object, with undo, and gives directional lights that have
 * no location a place in the scene. A switch first stores the current set of hidden types in an
 * undo item, then changes class-wide state and notifies the scene root. Light placement finds
 * paths through the scene, casts a ray along each unplaced light's direction through the centre of
 * the scene's box, and stores the resulting point in the light's own space.
 */
#include <scenecore/JwBBoxSensorObject.h>
#include <scenecore/JwDirectionalLightObject.h>
#include <scenecore/JwIconVisibilityUndo.h>
#include <scenecore/JwLightObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSoundObject.h>
#include <scenecore/JwViewpointObject.h>
#include <scenecore/SbLine.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvDirectionalLight.h>

#include "../objects/JwObjectUndoSupport.h"

JW_CONTAINER_ABSTRACT_SOURCE(JwIconVisibilityUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwIconVisibilityUndo, JwUndoItem)

JwIconVisibilityUndo::JwIconVisibilityUndo(JwScene* changed)
    : JwUndoItem(sizeof(JwIconVisibilityUndo)), scene(changed) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwIconVisibilityUndo);
    // The snapshot is taken here, so the item has to be built before the icons are switched; built
    // afterwards it would restore the new state.
    JwIconicObject::getHiddenTypes(hiddenTypes);
    if (scene != nullptr) scene->ref();
}

JwIconVisibilityUndo::~JwIconVisibilityUndo() {
    if (scene != nullptr) scene->unref();
}

void JwIconVisibilityUndo::undo() {
    // Puts back the whole set of hidden types, which covers a single kind and a switch of all
    // kinds alike.
    JwIconicObject::setHiddenTypes(hiddenTypes);
    if (scene != nullptr && scene->getSceneRoot() != nullptr) scene->getSceneRoot()->startNotify();
}

namespace {

// One kind of icon: its type and its class-wide switches.
struct IconKind {
    SoType type;
    void (*show)();
    void (*hide)();
};

}  // namespace

// Returns TRUE when the type is one it handles, even if nothing had to change, and FALSE for a bad
// type or one outside the table that is not exactly JwIconicObject.
int JwScene::changeIconVisibility(SoType type, int visible) {
    if (type.isBad()) return FALSE;
    const IconKind kinds[] = {
        {JwLightObject::getClassTypeId(), &JwLightObject::showAllIcons,
         &JwLightObject::hideAllIcons},
        {JwViewpointObject::getClassTypeId(), &JwViewpointObject::showAllIcons,
         &JwViewpointObject::hideAllIcons},
        {JwSoundObject::getClassTypeId(), &JwSoundObject::showAllIcons,
         &JwSoundObject::hideAllIcons},
        {JwProximitySensorObject::getClassTypeId(), &JwProximitySensorObject::showAllIcons,
         &JwProximitySensorObject::hideAllIcons},
        {JwVisibilitySensorObject::getClassTypeId(), &JwVisibilitySensorObject::showAllIcons,
         &JwVisibilitySensorObject::hideAllIcons},
    };
    for (const IconKind& kind : kinds) {
        if (!type.isDerivedFrom(kind.type)) continue;
        // Both sides are reduced to booleans first, so any nonzero value counts as visible. A
        // request that changes nothing leaves no undo item.
        if ((JwIconicObject::areIconsVisible(kind.type) != 0) == (visible != 0)) return TRUE;
        jwSaveObjectUndoItem(new JwIconVisibilityUndo(this));
        (visible ? kind.show : kind.hide)();
        getSceneRoot()->startNotify();
        return TRUE;
    }
    if (type != JwIconicObject::getClassTypeId()) return FALSE;
    // With some kinds shown and others hidden, both requests act: showing because not all are
    // visible, hiding because some still are.
    const int acts =
        visible ? !JwIconicObject::areAllIconsVisible() : JwIconicObject::areAnyIconsVisible();
    if (!acts) return TRUE;
    jwSaveObjectUndoItem(new JwIconVisibilityUndo(this));
    if (visible)
        JwIconicObject::showAllIcons();
    else
        JwIconicObject::hideAllIcons();
    getSceneRoot()->startNotify();
    return TRUE;
}

void JwScene::placeAllDirectionalLights() {
    SoPathList paths;
    findObjectPaths(JwDirectionalLightObject::getClassTypeId(), paths);
    for (int p = 0; p < paths.getLength(); ++p) {
        SoPath* path = paths[p];
        auto* tail = dynamic_cast<ZvNode*>(path->getNode(path->getFullLength() - 1));
        auto* light =
            tail != nullptr ? dynamic_cast<JwDirectionalLightObject*>(tail->getObject()) : nullptr;
        if (light != nullptr && !light->isLocationSet()) placeDirectionalLight(path);
    }
}

void JwScene::placeDirectionalLight(SoPath* path) {
    auto* tail =
        path != nullptr ? dynamic_cast<ZvNode*>(path->getNode(path->getFullLength() - 1)) : nullptr;
    auto* object =
        tail != nullptr ? dynamic_cast<JwDirectionalLightObject*>(tail->getObject()) : nullptr;
    ZvDirectionalLight* light = object != nullptr ? object->getDirectionalLight() : nullptr;
    if (light == nullptr) return;
    SbMatrix matrix, inverse;
    getMatrices(path, matrix, inverse);
    const SbBox3f box = getBoundingBox();
    SbVec3f d = light->direction.getValue();
    // A zero vector cannot be normalized, so the light then points along negative Z.
    if (d.length() == 0.0f) d.setValue(0, 0, -1);
    d.normalize();
    const bool hasBox = !box.isEmpty();
    const SbVec3f center = hasBox ? box.getCenter() : SbVec3f(0, 0, 0);
    // These stand in for an empty scene and keep the ray and the offset well defined.
    SbVec3f entry(0, 0, 1), exit(0, 0, -1);
    if (hasBox) {
        // The line through the centre meets the box where it enters and leaves.
        float tMin = -1e30f, tMax = 1e30f;
        for (int a = 0; a < 3; ++a) {
            // A line parallel to this pair of faces never crosses them, so the axis sets no limit,
            // and the division by zero is avoided.
            if (d[a] == 0.0f) continue;
            float t0 = (box.getMin()[a] - center[a]) / d[a];
            float t1 = (box.getMax()[a] - center[a]) / d[a];
            // A negative component meets the max face first. For a box from -1 to 1 and d = (0, 0,
            // -1), Z gives 1 and -1, swapped to tMin = -1 and tMax = 1, so entry is at z = 1 and
            // exit at z = -1.
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
        }
        entry = center + d * tMin;
        exit = center + d * tMax;
    }
    const SbVec3f offset = (exit - entry) * 0.1f;
    SoRayPickAction pick(viewportRegion);
    // Starting one unit ahead of the entry point keeps a surface lying on the box face in front of
    // the ray's start.
    pick.setRay(entry - d, d, 0.0f, -1.0f);
    pick.apply(getSceneRoot());
    SbVec3f where(0, 0, 0);
    // A hit places the light a tenth of the crossing before the surface, a miss the same distance
    // inside the box. In the example above the offset is -0.2 in Z, so a hit at z = 1 gives 1.2
    // and a miss gives 0.8. Without hit or box the origin stays.
    if (SoPickedPoint* picked = pick.getPickedPoint())
        where = picked->getPoint() - offset;
    else if (hasBox)
        where = entry + offset;
    SbVec3f local;
    inverse.multVecMatrix(where, local);
    object->setLocation(local);
}

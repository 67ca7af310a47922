/*
 * Gathers what the manips share: keeping a dragger as first child, limiting traversal to what a
 * path needs, matching a dragger's colour and aim to a light, and swapping manips and lights.
 * replaceLight and restoreLight mirror each other: both prefer to set a kit part by name and
 * otherwise replace the tail in the group above it. In both, the caller's transfer function copies
 * the field values before the swap.
 */
#include "SoManipSupport.h"

#include "SoGroupCentres.h"

#include <scenecore/SbMatrix.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSurroundScale.h>

namespace manipsupport {

// Returns the nearest kit above the path's last node. The walk starts one node above the end, so
// for kit, separator, light it passes the separator and returns the kit. The public tail must
// itself be a kit, as it is when the path runs on into a kit's hidden nodes.
SoBaseKit* kitHoldingTail(const SoPath* path) {
    SoNode* publicTail = path->getTail();
    if (publicTail == nullptr || !publicTail->isOfType(SoBaseKit::getClassTypeId())) return nullptr;
    for (int i = path->getFullLength() - 2; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (node->isOfType(SoBaseKit::getClassTypeId())) return static_cast<SoBaseKit*>(node);
    }
    return nullptr;
}

// Counts hidden nodes as well, since the parent may be one of them.
SoGroup* groupAboveTail(const SoPath* path) {
    const int length = path->getFullLength();
    if (length < 2) return nullptr;
    SoNode* parent = path->getNode(length - 2);
    return parent->isOfType(SoGroup::getClassTypeId()) ? static_cast<SoGroup*>(parent) : nullptr;
}

// Children to the right of the path cannot affect it, so with path indices 0 and 2 the traversal
// ends at child 2. Otherwise it covers all children; an empty list gives -1.
int lastChildToTraverse(SoAction* action, int numChildren) {
    int numIndices = 0;
    const int* indices = nullptr;
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN)
        return indices[numIndices - 1];
    return numChildren - 1;
}

void sizeSurroundScaleToGroup(SoDragger* dragger) {
    SoNode* part = dragger != nullptr ? dragger->getPart("surroundScale", TRUE) : nullptr;
    if (part == nullptr || !part->isOfType(SoSurroundScale::getClassTypeId())) return;
    auto* scale = static_cast<SoSurroundScale*>(part);
    scale->numNodesUpToContainer.setValue(4);
    scale->numNodesUpToReset.setValue(3);
}

// By convention the dragger is child 0; anything else there counts as no dragger.
SoDragger* draggerOf(const SoChildList* children) {
    if (children->getLength() == 0) return nullptr;
    SoNode* child = (*children)[0];
    return child->isOfType(SoDragger::getClassTypeId()) ? static_cast<SoDragger*>(child) : nullptr;
}

void setDragger(SoNode* manip, SoChildList* children, SoDragger* newDragger,
                DraggerCB* valueChangedCB, SensorCB* fieldSensorCB) {
    if (SoDragger* old = draggerOf(children)) {
        // The callback comes off before the removal, which may drop the last reference to the old
        // dragger.
        old->removeValueChangedCallback(valueChangedCB, manip);
        children->remove(0);
    }
    if (newDragger == nullptr) return;
    // A first child that is no dragger is still there at this point and is overwritten, so the new
    // dragger ends up as child 0.
    if (children->getLength() == 0)
        children->append(newDragger);
    else
        children->set(0, newDragger);
    // The fields are pushed into the dragger before the callback is added; the other way round,
    // setting its matrix would write straight back into the fields.
    fieldSensorCB(manip, nullptr);
    newDragger->addValueChangedCallback(valueChangedCB, manip);
}

// Returns 1 after a swap and 0 when the path, its tail or its parent does not fit, in which case
// the scene is left as it was.
int replaceLight(SoNode* manip, SoPath* path, const SoType& lightType, TransferFn* transfer) {
    if (path == nullptr || path->getFullLength() == 0) return 0;
    SoNode* tail = path->getNode(path->getFullLength() - 1);
    if (!tail->isOfType(lightType)) return 0;
    if (SoBaseKit* kit = kitHoldingTail(path)) {
        const SbString partName = kit->getPartString(path);
        if (partName != "") {
            SoNode* oldPart = kit->getPart(partName.getString(), TRUE);
            if (oldPart == nullptr || !oldPart->isOfType(lightType)) return 0;
            // Setting the part drops the kit's hold on the old node, so it is kept alive until the
            // swap is done.
            oldPart->ref();
            transfer(oldPart, manip);
            kit->setPart(partName.getString(), manip);
            oldPart->unref();
            return 1;
        }
    }
    SoGroup* group = groupAboveTail(path);
    if (group == nullptr) return 0;
    const int index = group->findChild(tail);
    if (index < 0) return 0;
    // The manip may arrive with a count of zero, and a passing ref and unref during the transfer
    // would then delete it. unrefNoDelete gives the reference back without that risk.
    manip->ref();
    transfer(tail, manip);
    group->replaceChild(index, manip);
    manip->unrefNoDelete();
    return 1;
}

int restoreLight(const SoNode* manip, SoPath* path, SoNode* newOne, const SoType& lightType,
                 TransferFn* transfer) {
    const int length = path != nullptr ? path->getFullLength() : 0;
    if (length == 0 || path->getNode(length - 1) != manip) return 0;
    SoBaseKit* kit = kitHoldingTail(path);
    const SbString partName = kit != nullptr ? kit->getPartString(path) : SbString("");
    SoGroup* group = nullptr;
    int index = -1;
    // The place is settled before any light is made, so an early return leaves no unused node
    // behind.
    if (partName == "") {
        group = groupAboveTail(path);
        if (group == nullptr) return 0;
        index = group->findChild(manip);
        if (index < 0) return 0;
    }
    SoNode* light = newOne != nullptr ? newOne : static_cast<SoNode*>(lightType.createInstance());
    light->ref();
    transfer(manip, light);
    // group is null here only when a part name was found, and then kit is not null.
    if (group == nullptr)
        kit->setPart(partName.getString(), light);
    else
        group->replaceChild(index, light);
    light->unrefNoDelete();
    return 1;
}

void getChildrenMatrix(SoChildList* children, SoGetMatrixAction* action) {
    int numIndices = 0;
    const int* indices = nullptr;
    // What lies below the path's end does not count towards its matrix, so two cases do nothing.
    // On the path, children up to the one it passes through count; beside it, all do, since they
    // can affect what follows.
    switch (action->getPathCode(numIndices, indices)) {
        case SoAction::PATH_NONE:
        case SoAction::PATH_BELOW: break;
        case SoAction::PATH_IN: children->traverse(action, 0, indices[numIndices - 1]); break;
        case SoAction::PATH_OFF: children->traverse(action); break;
    }
}

void getChildrenBoundingBox(SoChildList* children, SoGetBoundingBoxAction* action) {
    SoGroupCentres::visitAll(action, children, 0,
                             lastChildToTraverse(action, children->getLength()));
}

void setDraggerColor(SoDragger* dragger, const SbColor& color) {
    SoNode* part = dragger->getPart("material", TRUE);
    if (part == nullptr || !part->isOfType(SoMaterial::getClassTypeId())) return;
    auto* material = static_cast<SoMaterial*>(part);
    // Half the colour goes to diffuse and half to emissive, so the dragger shows the light's
    // colour even where little light falls on it: (1, 0.5, 0) becomes (0.5, 0.25, 0) in each.
    const SbColor half(color * 0.5f);
    material->diffuseColor.setValue(half);
    material->emissiveColor.setValue(half);
}

// The type check lets callers cast the result without a test beyond null.
SoField* draggerField(SoDragger* dragger, const char* name, const SoType& type) {
    SoField* field = dragger->getField(name);
    return field != nullptr && field->isOfType(type) ? field : nullptr;
}

// An unturned light points along -Z. directionOfRotation starts from the same axis, so it undoes
// this function except for length: (0, -2, 0) comes back as (0, -1, 0).
SbRotation rotationToDirection(const SbVec3f& direction) {
    return SbRotation(SbVec3f(0.0f, 0.0f, -1.0f), direction);
}

SbVec3f directionOfRotation(const SbRotation& rotation) {
    SbMatrix turn;
    turn.setRotate(rotation);
    SbVec3f direction;
    turn.multDirMatrix(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    return direction;
}

}  // namespace manipsupport

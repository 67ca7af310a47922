#pragma once
// Pieces the manips share: where on a path the manipulated node sits (a
// kit's part or a group's child), and how far below the manip an action
// goes.

#include <scenecore/SbColor.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

class SoAction;
class SoBaseKit;
class SoChildList;
class SoDragger;
class SoField;
class SoGetBoundingBoxAction;
class SoGetMatrixAction;
class SoGroup;
class SoNode;
class SoPath;
class SoSensor;
class SoType;

namespace manipsupport {

// The last node kit on the full path before its tail, when the path's
// public part ends at a kit; else null.
SoBaseKit* kitHoldingTail(const SoPath* path);

// The group holding the path's tail, or null.
SoGroup* groupAboveTail(const SoPath* path);

// The last child index the action's path uses below the manip, or the
// last child when the action is not bound to a path through it.
int lastChildToTraverse(SoAction* action, int numChildren);

// ---- transform manip kinds

// The last step of every kind's constructor: the dragger's surround scale
// sizes it to what lies beside the manip in its group (made if needed).
void sizeSurroundScaleToGroup(SoDragger* dragger);

// ---- light manips

using DraggerCB = void(void* userData, SoDragger* dragger);
using SensorCB = void(void* data, SoSensor* sensor);
// Copies one light's values into another of the same class.
using TransferFn = void(const SoNode* from, SoNode* to);

// Child 0 when it is a dragger, else null.
SoDragger* draggerOf(const SoChildList* children);

// Swaps the manip's dragger: the old one loses the manip's value-changed
// callback; the new one takes child 0, the fields' state and the callback.
void setDragger(SoNode* manip, SoChildList* children, SoDragger* newDragger,
                DraggerCB* valueChangedCB, SensorCB* fieldSensorCB);

// Puts the manip in place of the light of `lightType` that the path ends
// at, after copying that light's values into it; 1 when done.
int replaceLight(SoNode* manip, SoPath* path, const SoType& lightType, TransferFn* transfer);
// Puts newOne (a new light of `lightType` when null) in place of the manip
// that the path ends at, after copying the manip's values into it; 1 when done.
int restoreLight(const SoNode* manip, SoPath* path, SoNode* newOne, const SoType& lightType,
                 TransferFn* transfer);

// A light has no matrix: only the dragger's, as far as the path reaches.
void getChildrenMatrix(SoChildList* children, SoGetMatrixAction* action);
void getChildrenBoundingBox(SoChildList* children, SoGetBoundingBoxAction* action);

// The dragger's "material" part takes half the light's colour.
void setDraggerColor(SoDragger* dragger, const SbColor& color);
// The dragger's own field of that name and type, or null.
SoField* draggerField(SoDragger* dragger, const char* name, const SoType& type);

// The turn that takes a light's resting direction (0, 0, -1) to `direction`, and back.
SbRotation rotationToDirection(const SbVec3f& direction);
SbVec3f directionOfRotation(const SbRotation& rotation);

template <typename Field>
void copyIfDifferent(const Field& from, Field& to) {
    if (to.getValue() != from.getValue()) to.setValue(from.getValue());
}

}  // namespace manipsupport

#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvNode.h>

namespace {
// The tangible object that should answer the gesture, or null.
JwTangibleObject* respondingObject(const JwMotionCBData* data, const JwMotionGesture* gesture) {
    if ((gesture->getWhatToMove() & data->getWhatToRespondTo()) == 0) return nullptr;
    JwObject* object = data->getCurrentObject();
    if (object == nullptr || !object->isOfType(JwTangibleObject::getClassTypeId())) return nullptr;
    return static_cast<JwTangibleObject*>(object);
}
}  // namespace

JwMotionCBData::JwMotionCBData(SoPath* path, int mask) : pathToNode(path), whatToRespondTo(mask) {
    if (pathToNode == nullptr) {
        SoDebugError::post("JwMotionCBData::JwMotionCBData", "the path is null");
        return;
    }
    pathToNode->ref();
}

JwMotionCBData::~JwMotionCBData() {
    if (pathToNode != nullptr) pathToNode->unref();
}

JwObject* JwMotionCBData::getCurrentObject() const {
    if (pathToNode == nullptr) return nullptr;
    // The full tail: hidden children count.
    const int length = pathToNode->getFullLength();
    SoNode* tail = length > 0 ? pathToNode->getNode(length - 1) : nullptr;
    if (tail == nullptr || !tail->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(tail)->getObject();
}

void JwMotionCBData::initParameters(JwMotionGesture* gesture) {
    SoPath* listenerPath = gesture->getRespondingClonePath();
    if (listenerPath == nullptr) listenerPath = pathToNode;
    if (listenerPath == nullptr) return;
    SoGetMatrixAction action(SbViewportRegion(100, 100));
    action.apply(listenerPath);
    const SbMatrix listenerToWorld = action.getMatrix();
    const SbMatrix worldToListener = action.getInverse();
    gestureToListener = gesture->getWorkingToWorld() * worldToListener;
    listenerToGesture = listenerToWorld * gesture->getWorldToWorking();
}

void JwMotionCBData::gestureStartCB(void* data, JwMotionGesture* gesture) {
    auto* self = static_cast<JwMotionCBData*>(data);
    JwTangibleObject* object = respondingObject(self, gesture);
    if (object == nullptr) return;
    object->saveUndoItemsBeforeTransform();
    object->saveUndoItemsForTransform();
    object->saveUndoItemsAfterTransform();
    self->initParameters(gesture);
    object->respondToMotionStart(gesture, self->gestureToListener, self->listenerToGesture);
}

void JwMotionCBData::gestureMiddleCB(void* data, JwMotionGesture* gesture) {
    auto* self = static_cast<JwMotionCBData*>(data);
    JwTangibleObject* object = respondingObject(self, gesture);
    if (object == nullptr) return;
    object->respondToMotionMiddle(gesture, self->gestureToListener, self->listenerToGesture);
}

void JwMotionCBData::gestureEndCB(void* data, JwMotionGesture* gesture) {
    auto* self = static_cast<JwMotionCBData*>(data);
    JwTangibleObject* object = respondingObject(self, gesture);
    if (object == nullptr) return;
    object->respondToMotionEnd(gesture, self->gestureToListener, self->listenerToGesture);
}

#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvTransform.h>

#include "../objects/JwObjectUndoSupport.h"

#include <algorithm>

void JwPEPObject::saveUndoItemsForTransform() {
    ZvCoordinate* coords = getCoordinate();
    if (!beingEdited || coords == nullptr) {
        JwVertexShapeObject::saveUndoItemsForTransform();
        return;
    }
    jwSaveObjectUndoItem(new JwPEPObjectMotionCBUndo(this));
    jwSaveObjectUndoItem(new JwFieldUndo(&coords->point, 100));
}

void JwPEPObject::respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                       const SbMatrix& objectToGesture) {
    if (!beingEdited) {
        JwVertexShapeObject::respondToMotionStart(gesture, gestureToObject, objectToGesture);
        return;
    }
    motionStartPositions.clear();
    for (int i = 0; i < selectedPoints.getLength(); ++i)
        motionStartPositions.push_back(getPointsObjPos(getSelectedPoint(i)));
    refreshMatrices();
    if (SoDragger* dragger = getDragger()) draggerStartMotion = dragger->getMotionMatrix();
}

void JwPEPObject::respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                        const SbMatrix& objectToGesture) {
    if (!beingEdited) {
        JwVertexShapeObject::respondToMotionMiddle(gesture, gestureToObject, objectToGesture);
        return;
    }
    ZvCoordinate* coords = getCoordinate();
    if (gesture == nullptr || coords == nullptr ||
        gesture->getWhatToMove() == JwMotionGesture::CENTER)
        return;
    SbMatrix motion = gesture->getLocalGestureMatrix();
    if (!(gestureToObject == SbMatrix::identity())) motion.multRight(gestureToObject);
    if (!(objectToGesture == SbMatrix::identity())) motion.multLeft(objectToGesture);
    // The object's own change: no disturbance, one notification.
    detachSensors();
    SoMFVec3f& values = coords->point;
    const int notify = values.isNotifyEnabled();
    values.enableNotify(FALSE);
    const int count =
        std::min(selectedPoints.getLength(), static_cast<int>(motionStartPositions.size()));
    for (int i = 0; i < count; ++i) {
        const int index = getSelectedPoint(i)->getIndex();
        if (index < 0 || index >= values.getNum()) continue;
        SbVec3f moved;
        motion.multVecMatrix(motionStartPositions[i], moved);
        values.set1Value(index, moved);
    }
    values.enableNotify(notify);
    values.touch();
    attachSensors();
    if (SoDragger* dragger = getDragger()) {
        SbMatrix transformMatrix = SbMatrix::identity();
        if (ZvTransform* transform = getTransform()) {
            SoGetMatrixAction action{SbViewportRegion(100, 100)};
            action.apply(transform);
            transformMatrix = action.getMatrix();
        }
        dragger->setMotionMatrix(draggerStartMotion * transformMatrix.inverse() * motion *
                                 transformMatrix);
    }
    selectionMotionCBs.invokeCallbacks(this);
}

void JwPEPObject::respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                     const SbMatrix& objectToGesture) {
    if (!beingEdited) {
        JwVertexShapeObject::respondToMotionEnd(gesture, gestureToObject, objectToGesture);
        return;
    }
    motionStartPositions.clear();
}

void JwPEPObject::setSubselectionDetailPickable(int pickable, int passOn, JwSelectionDetail*) {
    if (faceSet == nullptr) return;
    SbIntList unpickable;
    if (!pickable) {
        if (!beingEdited) return;
        for (int i = 0; i < selectedPoints.getLength(); ++i)
            unpickable.append(getSelectedPoint(i)->getIndex());
    }
    faceSet->setUnpickablePolyPoints(unpickable, passOn);
}

void JwPEPObject::loadPEPsForFeature(int feature, int vertex, int edgeA, int edgeB, int face,
                                     PEPPoint*& point, PEPEdge*& edge, PEPPoly*& poly) const {
    point = feature == 1 ? getPoint(vertex) : nullptr;
    edge = nullptr;
    const int low = std::min(edgeA, edgeB);
    const int high = std::max(edgeA, edgeB);
    for (int i = 0; i < edges.getLength() && edge == nullptr; ++i) {
        PEPEdge* candidate = getEdge(i);
        if (candidate->getIndex0() == low && candidate->getIndex1() == high) edge = candidate;
    }
    poly = feature == 3 ? getPoly(face) : nullptr;
}

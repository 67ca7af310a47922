/*
 * Supports editing single points of the object: dragging the selected ones, fitting the dragger
 * around them, and finding the corner, edge or face nearest a pick. A motion runs start, middle,
 * end: start stores the selected positions and the dragger matrix, each middle call works from
 * those stored values, and end drops the positions. For picks, getClosestFeature gives coordinate
 * indices, loadPEPsForFeature finds the matching edit elements, and getTangentPlane turns their
 * normals into a world frame. Much of this hands over to JwVertexShapeObject while beingEdited is
 * off.
 */
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvTransform.h>

#include "../objects/JwObjectUndoSupport.h"

#include <algorithm>
#include <limits>
#include <vector>

// The point field is what respondToMotionMiddle overwrites, so it goes on the undo record. Without
// a coordinate node there is no such field, and the base class takes over even during editing.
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
    // Entry i belongs to selected point i and respondToMotionMiddle pairs them by position, so the
    // selection must keep its order until the motion ends.
    motionStartPositions.clear();
    for (int i = 0; i < selectedPoints.getLength(); ++i)
        motionStartPositions.push_back(getPointsObjPos(getSelectedPoint(i)));
    refreshMatrices();
    if (SoDragger* dragger = getDragger()) draggerStartMotion = dragger->getMotionMatrix();
}

// Recomputes each point from its start position with the whole motion so far, so repeated calls
// neither add up the motion nor gather rounding errors.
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
    // Vectors are rows, so the leftmost matrix acts first: a point goes into gesture space, is
    // moved there and comes back. If gesture space is twice as large, a shift of 4 in it moves the
    // object's point by 2.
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
        // An index past the end would make set1Value lengthen the field.
        if (index < 0 || index >= values.getNum()) continue;
        SbVec3f moved;
        motion.multVecMatrix(motionStartPositions[i], moved);
        values.set1Value(index, moved);
    }
    values.enableNotify(notify);
    values.touch();
    attachSensors();
    if (SoDragger* dragger = getDragger()) {
        const SbMatrix transformMatrix = getTransformMatrix();
        // The dragger's matrix lives in the space after the object's transform, while motion acts
        // in object space. Read left to right: start pose, back into object space, the motion,
        // through the transform again. An identity motion leaves the start pose.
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
    // With the list empty, a middle call without a new start moves no points.
    motionStartPositions.clear();
}

// A nonzero pickable sends an empty list, which lifts the restriction, and does so outside editing
// as well. Zero sends the selected points, but only during editing.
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

// Elements without a match come back null. The edge is looked up for each kind of feature, because
// getTangentPlane also wants a direction for a vertex or face. The values 1 and 3 must agree with
// the ZvFaceDetail values passed in.
void JwPEPObject::loadPEPsForFeature(int feature, int vertex, int edgeA, int edgeB, int face,
                                     PEPPoint*& point, PEPEdge*& edge, PEPPoly*& poly) const {
    point = feature == 1 ? getPoint(vertex) : nullptr;
    edge = nullptr;
    // PEPEdge keeps its lower index first, so ends 7 and 4 must be looked up as 4 and 7.
    const int low = std::min(edgeA, edgeB);
    const int high = std::max(edgeA, edgeB);
    for (int i = 0; i < edges.getLength() && edge == nullptr; ++i) {
        PEPEdge* candidate = getEdge(i);
        if (candidate->getIndex0() == low && candidate->getIndex1() == high) edge = candidate;
    }
    poly = feature == 3 ? getPoly(face) : nullptr;
}

SbMatrix JwPEPObject::getTransformMatrix() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr) return SbMatrix::identity();
    SoGetMatrixAction action{SbViewportRegion(100, 100)};
    action.apply(transform);
    return action.getMatrix();
}

void JwPEPObject::syncDraggerToFields(SoDragger* dragger) {
    if (beingEdited)
        makeDraggerSurroundSubselection(dragger, TRUE);
    else
        JwVertexShapeObject::syncDraggerToFields(dragger);
}

void JwPEPObject::surroundSelectionWithDragger() {
    if (beingEdited) makeDraggerSurroundSubselection(getDragger(), TRUE);
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->updateViewDependentDraggers();
}

int JwPEPObject::locateHighlight(const SoDetail* detail) {
    return beingEdited ? FALSE : JwVertexShapeObject::locateHighlight(detail);
}

// Fits the dragger to the selected points as a box whose axes follow rotation. Each point is taken
// through the object's transform and measured along the three axes; the extremes give centre and
// half size. With fromTransform set the rotation comes from the transform node, otherwise the
// dragger keeps the one it has.
void JwPEPObject::makeDraggerSurroundSubselection(SoDragger* dragger, int fromTransform) {
    if (dragger == nullptr) return;
    ZvTransform* transform = getTransform();
    SbRotation rotation = SbRotation::identity();
    if (fromTransform) {
        if (transform != nullptr) rotation = transform->rotation.getValue();
    } else {
        SbVec3f translation, scaleFactor;
        SbRotation scaleOrientation;
        SoDragger::getTransformFast(dragger->getMotionMatrix(), translation, rotation, scaleFactor,
                                    scaleOrientation);
    }
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    const SbMatrix toTransform = getTransformMatrix();
    SbVec3f axes[3];
    rotation.multVec(SbVec3f(1, 0, 0), axes[0]);
    rotation.multVec(SbVec3f(0, 1, 0), axes[1]);
    rotation.multVec(SbVec3f(0, 0, 1), axes[2]);
    ZvCoordinate* coordinate = getCoordinate();
    const int numValues = coordinate != nullptr ? coordinate->point.getNum() : 0;
    const float inf = std::numeric_limits<float>::infinity();
    SbVec3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    int counted = 0;
    for (int i = 0; i < selectedPoints.getLength(); ++i) {
        const int index = getSelectedPoint(i)->getIndex();
        if (index < 0 || index >= numValues) continue;
        SbVec3f p;
        toTransform.multVecMatrix(coordinate->point[index], p);
        // Points at 2 and 6 along an axis give lo 2 and hi 6, hence mid 4 and half 2 further down.
        for (int axis = 0; axis < 3; ++axis) {
            const float along = p.dot(axes[axis]);
            lo[axis] = std::min(lo[axis], along);
            hi[axis] = std::max(hi[axis], along);
        }
        ++counted;
    }
    // Without a valid point lo and hi are still infinite and no box can be made from them.
    if (counted == 0) {
        if (motion != nullptr) {
            motion->setMasterDraggerRotateHandlesEnabled(FALSE);
            motion->setMasterDraggerTranslateHandlesEnabled(FALSE);
            motion->setMasterDraggerScaleHandlesEnabled(FALSE);
            motion->setMasterDraggerTranslatableCenterEnabled(FALSE);
        }
        dragger->setMotionMatrix(SbMatrix::identity());
        return;
    }
    // Zero when all points share one place; rotating or scaling about that place would change
    // nothing, so only moving stays enabled.
    const int extended = lo != hi;
    if (motion != nullptr) {
        motion->setMasterDraggerTranslateHandlesEnabled(TRUE);
        motion->setMasterDraggerTranslatableCenterEnabled(FALSE);
        motion->setMasterDraggerRotateHandlesEnabled(extended);
        motion->setMasterDraggerScaleHandlesEnabled(extended);
    }
    const SbVec3f mid = (lo + hi) * 0.5f;
    const SbVec3f centre = axes[0] * mid[0] + axes[1] * mid[1] + axes[2] * mid[2];
    SbVec3f half = (hi - lo) * 0.5f;

    // The smallest half extent that still shows on screen, where a view is.
    const SbMatrix intoObject = toTransform.inverse();
    auto toWorld = [&](const SbVec3f& p) {
        SbVec3f local, world;
        intoObject.multVecMatrix(p, local);
        objToWorld.multVecMatrix(local, world);
        return world;
    };
    const SbVec3f worldCentre = toWorld(centre);
    float least = 0.0f;
    JwViewManager* views = JwManagerManager::getViewManager();
    if (views != nullptr && views->getActiveView() != nullptr) {
        const SbVec2s window = views->getViewportRegion().getWindowSize();
        if (window[0] > 0 && window[1] > 0) {
            // Takes 25 pixels as a share of the window, averages width and height, and halves that
            // for comparison with half extents. A window of 1000 by 500 gives 0.025 and 0.05, an
            // average of 0.0375 and a normSize of 0.01875.
            const float normSize = (25.0f / window[0] + 25.0f / window[1]) * 0.5f * 0.5f;
            least = views->getViewVolume().getWorldToScreenScale(worldCentre, normSize);
        }
    }
    const SbVec3f units[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        const float length = (toWorld(centre + units[axis]) - worldCentre).length();
        // least is a world length; dividing by the world length of one local unit makes it local.
        // A least of 3 and a length of 2 ask for at least 1.5.
        if (length > 0.0f) half[axis] = std::max(half[axis], least / length);
        // A flat box would make the dragger's matrix singular.
        half[axis] = std::max(half[axis], SoDragger::getMinScale());
    }
    SbMatrix placed;
    placed.setTransform(centre, rotation, half, SbRotation::identity(), SbVec3f(0, 0, 0));
    dragger->setMotionMatrix(placed);
    if (fromTransform && dragger->isOfType(JwTransformerDragger::getClassTypeId()))
        static_cast<JwTransformerDragger*>(dragger)->center.setValue(0, 0, 0);
}

// Prefers, in this order, a vertex under 9 pixels away, an edge midpoint within 9, an edge under 7
// that is clearly closer than the next, and else the face. edgeA and edgeB are set for each answer
// but NONE, vertex only for VERTEX and face only for FACE, so callers must preset them.
int JwPEPObject::getClosestFeature(const ZvPickedPoint& picked, int& vertex, int& edgeA, int& edgeB,
                                   int& face, int snapToVerticesAndEdges, int snapToMidpoints) {
    const SoDetail* detail = picked.getDetail();
    if (detail == nullptr || !detail->isOfType(ZvFaceDetail::getClassTypeId()))
        return ZvFaceDetail::NONE;
    // The pick owns its detail; marking the feature is part of the answer.
    auto* faceDetail = const_cast<ZvFaceDetail*>(static_cast<const ZvFaceDetail*>(detail));
    ZvCoordinate* coordinate = getCoordinate();
    const int count = faceDetail->getNumPoints();
    if (coordinate == nullptr || count <= 0) return ZvFaceDetail::NONE;
    std::vector<int> indices(static_cast<size_t>(count));
    std::vector<SbVec3f> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = faceDetail->getPoint(i)->getCoordinateIndex();
        if (index < 0 || index >= coordinate->point.getNum()) return ZvFaceDetail::NONE;
        indices[i] = index;
        corners[i] = coordinate->point[index];
    }
    const SbVec3f at = picked.getObjectPoint();
    auto distance = [&](int i) { return picked.screenDistPtToPt(at, corners[i]); };

    constexpr float kSnapPixels = 9.0f;
    int nearest = 0;
    float d = distance(0);
    for (int i = 1; i < count; ++i) {
        const float di = distance(i);
        if (di < d) {
            d = di;
            nearest = i;
        }
    }
    if (snapToVerticesAndEdges && d < kSnapPixels) {
        // The neighbours on either side, passing over repeats of the vertex.
        int previous = -1, next = -1;
        for (int step = 1; step < count && previous < 0; ++step) {
            // Adding count keeps the remainder from going negative: nearest 0, step 1 and count 4
            // give 3.
            const int j = (nearest - step + count) % count;
            if (indices[j] != indices[nearest]) previous = j;
        }
        for (int step = 1; step < count && next < 0; ++step) {
            const int j = (nearest + step) % count;
            if (indices[j] != indices[nearest]) next = j;
        }
        int other = next >= 0 ? next : previous;
        // Of the two edges meeting at the vertex, the one whose far end is nearer the pick is
        // reported. If every entry repeats the vertex, both edge indices are the vertex itself.
        if (previous >= 0 && next >= 0 && distance(previous) < distance(next)) other = previous;
        vertex = edgeA = indices[nearest];
        edgeB = other >= 0 ? indices[other] : indices[nearest];
        faceDetail->setSnapFeature(ZvFaceDetail::VERTEX, faceDetail->getPoint(nearest));
        return ZvFaceDetail::VERTEX;
    }

    // Edge j runs from entry j-1 to entry j; edge 0 is the closing one.
    auto from = [&](int j) { return j == 0 ? count - 1 : j - 1; };
    auto midpointDistance = [&](int j) {
        return picked.screenDistPtToPt(at, (corners[from(j)] + corners[j]) * 0.5f);
    };
    SbVec3f onSegment;
    int candidate = 0;
    float h = picked.screenDistToPtOnSegment(at, corners[from(0)], corners[0], onSegment);
    float second = -1.0f;
    // One above the limit stands for no midpoint found yet.
    float g = kSnapPixels + 1.0f;
    if (snapToMidpoints) {
        const float m = midpointDistance(0);
        if (m <= kSnapPixels) g = m;
    }
    for (int j = 1; j < count; ++j) {
        if (snapToMidpoints) {
            const float m = midpointDistance(j);
            if (m <= kSnapPixels && m < g) {
                g = m;
                candidate = j;
            }
        }
        // Once a midpoint is in reach, edge distances are no longer tracked, so a closer edge
        // can't take candidate away from it.
        if (g > kSnapPixels) {
            const float u =
                picked.screenDistToPtOnSegment(at, corners[from(j)], corners[j], onSegment);
            // h is the smallest distance and second the runner-up, -1 for none yet. Distances 6, 3
            // and 8 end with h 3 and second 6.
            if (u < h) {
                second = h;
                h = u;
                candidate = j;
            } else if (second < 0.0f || u < second) {
                second = u;
            }
        }
    }
    edgeA = indices[from(candidate)];
    edgeB = indices[candidate];
    if (snapToMidpoints && g <= kSnapPixels) {
        faceDetail->setSnapFeature(ZvFaceDetail::EDGE_MIDPOINT,
                                   faceDetail->getPoint(from(candidate)),
                                   faceDetail->getPoint(candidate));
        return ZvFaceDetail::EDGE_MIDPOINT;
    }
    // The lead over the runner-up avoids an arbitrary choice between edges about equally close: 3
    // against 6 gives an edge, 3 against 5 leads by only 2 and falls through to the face. A lone
    // edge leaves second at -1 and falls through too.
    if (snapToVerticesAndEdges && h < 7.0f && second - h > 2.0f) {
        faceDetail->setSnapFeature(ZvFaceDetail::EDGE, faceDetail->getPoint(from(candidate)),
                                   faceDetail->getPoint(candidate));
        return ZvFaceDetail::EDGE;
    }
    face = faceDetail->getFaceIndex();
    faceDetail->setSnapFeature(ZvFaceDetail::FACE);
    return ZvFaceDetail::FACE;
}

// During editing, FALSE means either that no feature was found, with the outputs untouched, or
// that the pick fell on the plain face, with them filled in. With positionOnly set, the normal,
// tangent and binormal aren't written.
int JwPEPObject::getTangentPlane(const ZvPickedPoint& picked, int& snap, int& positionOnly,
                                 int& alignToEdge, SbVec3f& position, SbVec3f& normal,
                                 SbVec3f& tangent, SbVec3f& binormal) {
    if (!beingEdited)
        return JwVertexShapeObject::getTangentPlane(picked, snap, positionOnly, alignToEdge,
                                                    position, normal, tangent, binormal);
    int vertex = -1, edgeA = -1, edgeB = -1, face = -1;
    const int feature = getClosestFeature(picked, vertex, edgeA, edgeB, face, snap, snap);
    if (feature == ZvFaceDetail::NONE) return FALSE;
    const int result = feature != ZvFaceDetail::FACE;
    ZvCoordinate* coords = getCoordinate();
    const SbMatrix& toWorld = picked.getObjectToWorld();
    const SbMatrix& toObject = picked.getWorldToObject();
    // getClosestFeature checked every index of the picked face.
    auto coordinate = [&](int index) { return coords->point[index]; };
    SbVec3f objectPosition = picked.getObjectPoint();
    if (feature == ZvFaceDetail::VERTEX) {
        objectPosition = coordinate(vertex);
    } else if (feature == ZvFaceDetail::EDGE) {
        const SbVec3f start = coordinate(edgeA), end = coordinate(edgeB);
        // Any distance will do: the edge is already chosen.
        picked.getSnapPointOnClosestLine(picked.getObjectPoint(), 1, &start, &end,
                                         ZvPickedPoint::BY_SCREEN_DISTANCE, objectPosition,
                                         std::numeric_limits<int>::max() / 2);
    } else if (feature == ZvFaceDetail::EDGE_MIDPOINT) {
        objectPosition = (coordinate(edgeA) + coordinate(edgeB)) * 0.5f;
    }
    if (feature == ZvFaceDetail::FACE)
        position = picked.getWorldPoint();
    else
        toWorld.multVecMatrix(objectPosition, position);
    if (positionOnly) return result;

    // The normals below come from the edit elements, so these must exist before loadPEPsForFeature
    // searches for them.
    if (!listsBuilt) buildPartialPEPLists(feature, vertex, edgeA, edgeB, face);
    PEPPoint* point = nullptr;
    PEPEdge* edge = nullptr;
    PEPPoly* poly = nullptr;
    loadPEPsForFeature(feature, vertex, edgeA, edgeB, face, point, edge, poly);
    const int ccw = faceSet->ccw.getValue();
    SbVec3f n(0, 0, 0);
    if (feature == ZvFaceDetail::VERTEX && point != nullptr)
        point->calcNormal(coords, ccw, n, &toObject, &toWorld);
    else if (feature == ZvFaceDetail::FACE && poly != nullptr)
        poly->calcNormal(coords, ccw, edge, n, &toObject, &toWorld);
    else if (edge != nullptr)
        edge->calcNormal(coords, ccw, n, &toObject, &toWorld);
    n.normalize();
    // Normals need the inverse transpose to stay square to their surface under uneven scaling.
    // With x doubled, the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0)
    // must become (0.5, 1, 0), so that their dot product stays 0.
    toWorld.inverse().transpose().multDirMatrix(n, normal);
    normal.normalize();

    SbVec3f t(0, 0, 0);
    // Runs from the lower to the higher index, so the tangent doesn't depend on the order in which
    // the face lists its corners.
    if (edge != nullptr) t = coordinate(edge->getIndex1()) - coordinate(edge->getIndex0());
    if (t.length() == 0.0f)
        t.setValue(1, 0, 0);
    else
        t.normalize();
    if (feature == ZvFaceDetail::VERTEX) {
        t = t - n * t.dot(n);
        if (t.length() != 0.0f) t.normalize();
    }
    toWorld.multDirMatrix(t, tangent);
    tangent.normalize();
    binormal = normal.cross(tangent);
    // Crossing back drops any part of the tangent that leaned along the normal.
    tangent = binormal.cross(normal);
    tangent.normalize();
    if (alignToEdge && (feature == ZvFaceDetail::EDGE || feature == ZvFaceDetail::EDGE_MIDPOINT)) {
        // A quarter turn about the binormal, which therefore stays valid: normal z and tangent x
        // have binormal y, and the new normal x and tangent -z still give y.
        const SbVec3f oldNormal = normal;
        normal = tangent;
        tangent = -oldNormal;
    }
    return result;
}

void JwPEPObject::updateSnapSource() {
    JwSnapSource* source = getSnapSource();
    // Cut in both modes, so that outside editing the points are no longer driven by the coordinate
    // node when the base class takes over.
    if (source != nullptr && source->point.isConnected()) source->point.disconnect();
    if (!beingEdited) {
        JwVertexShapeObject::updateSnapSource();
        return;
    }
    if (source == nullptr) return;
    source->sourceType.setValue(JwSnapSource::POINTS_INDEXED);
    if (ZvCoordinate* coords = getCoordinate()) source->point.connectFrom(&coords->point);
    std::vector<int32_t> indices;
    if (masterFeature == ZvFaceDetail::VERTEX && masterPoint != nullptr) {
        indices.push_back(masterPoint->getIndex());
    } else if (masterFeature == ZvFaceDetail::EDGE && masterEdge != nullptr) {
        indices = {masterEdge->getIndex0(), masterEdge->getIndex1()};
    } else if (masterFeature == ZvFaceDetail::FACE && masterPoly != nullptr) {
        for (int j = 0; j < masterPoly->getNumEdges(); ++j)
            indices.push_back(masterPoly->getPointIndex(j));
    }
    source->pointIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
    // setValues can lengthen the field but doesn't shorten it. Going from a face with 4 corners to
    // an edge would otherwise leave 2 old indices behind.
    source->pointIndex.setNum(static_cast<int>(indices.size()));
    SoPath* path = source->pathToSource.getValue();
    source->pathToPoints.setValue(path != nullptr ? path->copy() : nullptr);
}

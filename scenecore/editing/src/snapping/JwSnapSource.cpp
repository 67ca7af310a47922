/*
 * Caches the geometry of a moving selection so that a snap target can align it. Setup turns the
 * source path or the point list into a box in a working space, matrices between that space and the
 * world, world points and three world snap directions. The geometric getters read this cache, so
 * setupForSnapping has to run first, and again once the source has changed. Snap code then records
 * what it found in the result fields, which setup has sized and cleared.
 */
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvTransform.h>

#include <cmath>

SO_NODE_SOURCE(JwSnapSource, SoNode)

void JwSnapSource::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSnapSource, SoNode, "JwSnapSource");
}

JwSnapSource::JwSnapSource() {
    SO_NODE_CONSTRUCTOR(JwSnapSource);
    SO_NODE_ADD_FIELD(sourceType, (BBOX));
    SO_NODE_ADD_FIELD(snapUsage, (UNKNOWN));
    SO_NODE_ADD_FIELD(pathToSource, (nullptr));
    SO_NODE_ADD_FIELD(pathToPoints, (nullptr));
    SO_NODE_ADD_FIELD(point, (SbVec3f(0, 0, 0)));
    // The default of -1 lies outside any point list, so a POINTS_INDEXED source with untouched
    // indices yields no points.
    SO_NODE_ADD_FIELD(pointIndex, (-1));
    SO_NODE_ADD_FIELD(pointBasedSnapOrient, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(rot1DAxisKnown, (FALSE));
    SO_NODE_ADD_FIELD(rot1DAxisPoint, (0, 0, 0));
    SO_NODE_ADD_FIELD(rot1DAxisDir, (0, 1, 0));
    SO_NODE_ADD_FIELD(rot1DZeroDialPoint, (1, 0, 0));
    SO_NODE_ADD_FIELD(rot1DDialRadius, (1.0f));
    SO_NODE_ADD_FIELD(rot1DDialMinSizePixels, (75));
    SO_NODE_ADD_FIELD(rot1DDialMaxSizePixels, (75));
    SO_NODE_ADD_FIELD(bboxSnapResult, (FALSE));
    SO_NODE_ADD_FIELD(pointSnapXResult, (FALSE));
    SO_NODE_ADD_FIELD(pointSnapYResult, (FALSE));
    SO_NODE_ADD_FIELD(pointSnapZResult, (FALSE));
    SO_NODE_ADD_FIELD(rot1DAngleResult, (0.0f));
    SO_NODE_ADD_FIELD(rot1DSnapResult, (FALSE));
    SO_NODE_DEFINE_ENUM_VALUE(SourceType, BBOX);
    SO_NODE_DEFINE_ENUM_VALUE(SourceType, POINTS);
    SO_NODE_DEFINE_ENUM_VALUE(SourceType, POINTS_INDEXED);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, UNKNOWN);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, TRANSLATE);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, TRANSLATE_CENTER);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, ROTATE_1D);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, ROTATE_3D);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, SCALE);
    SO_NODE_SET_SF_ENUM_TYPE(sourceType, SourceType);
    SO_NODE_SET_SF_ENUM_TYPE(snapUsage, SnapUsage);
    // No points are gathered yet, so the point results shrink to zero entries and the box result
    // gets its nine. Writing the box result clears its default flag, which is why the flag is set
    // again afterwards.
    initResults();
    bboxSnapResult.setDefault(TRUE);
}

JwSnapSource::~JwSnapSource() = default;

namespace {

JwScene* snapSourceScene() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr ? scenes->getCurrentScene() : nullptr;
}

SbVec3f snapUnitAxis(int axis) {
    SbVec3f v(0, 0, 0);
    v[axis] = 1.0f;
    return v;
}

// Each bit of the code picks the high side of one axis: 4 for x, 2 for y, 1 for z. Code 5 is high
// x, low y, high z, and 7 - code is the opposite corner, here 2.
SbVec3f snapBoxCorner(const SbVec3f& lo, const SbVec3f& hi, int code) {
    return SbVec3f((code & 4) ? hi[0] : lo[0], (code & 2) ? hi[1] : lo[1],
                   (code & 1) ? hi[2] : lo[2]);
}

// Shared by the world box callbacks.
struct SnapWorldBoxData {
    SbBox3f box;
    SbMatrix worldToWorking;
    // Borrowed for one traversal. A null path makes the pruning callback treat each node as lying
    // on the path.
    const SoPath* path = nullptr;
};

// Matrices act on row vectors, so multRight applies worldToWorking after the model matrix. Mapping
// each vertex can give a tighter box in a turned space than mapping the corners of a finished
// world box.
void snapExtendWorldBox(void* userData, SoCallbackAction* action, const SoPrimitiveVertex* v) {
    auto* data = static_cast<SnapWorldBoxData*>(userData);
    SbMatrix m = action->getModelMatrix();
    m.multRight(data->worldToWorking);
    SbVec3f p;
    m.multVecMatrix(v->getPoint(), p);
    data->box.extendBy(p);
}

}  // namespace

// The orientation counts only for WORLD; the local setup derives its space from the path.
// initResults comes last because it sizes the point results from the points just gathered.
void JwSnapSource::setupForSnapping(JwMotionGesture::SnapSourceSpace space,
                                    const SbRotation& orientation) {
    if (space == JwMotionGesture::WORLD)
        setupWorld(orientation);
    else
        setupLocal();
    initResults();
}

// Makes the source's own space the working space, so the box follows the object's rotation and
// scale. Without a usable path or scene the matrices stay identity.
void JwSnapSource::setupLocal() {
    workingToWorld.makeIdentity();
    worldToWorking.makeIdentity();
    bboxMin.setValue(-1, -1, -1);
    bboxMax.setValue(1, 1, 1);
    JwScene* scene = snapSourceScene();
    SoPath* source = pathToSource.getValue();
    SoPath* copy = nullptr;
    SoDragger* dragger = nullptr;
    if (source != nullptr && source->getLength() > 0) {
        // Work on a copy so the field's path never changes.
        copy = source->copy();
        // A fresh copy has no references, so a scene call that references and releases the path
        // would delete it. The unref at the end of the method pairs with this; a return added in
        // between would need its own.
        copy->ref();
        SoNode* tail = copy->getTail();
        if (tail->isOfType(ZvNode::getClassTypeId())) {
            JwObject* object = static_cast<ZvNode*>(tail)->getObject();
            if (object != nullptr && object->isOfType(JwTangibleObject::getClassTypeId()))
                dragger = static_cast<JwTangibleObject*>(object)->getDragger();
        }
        if (scene != nullptr) {
            workingToWorld = scene->getMatrix(copy);
            // multLeft applies the dragger's motion before the path matrix, so the working space
            // includes what the dragger has already moved.
            if (dragger != nullptr) workingToWorld.multLeft(dragger->getMotionMatrix());
            worldToWorking = workingToWorld.inverse();
        }
    }
    if (sourceType.getValue() == BBOX && copy != nullptr) {
        // A surround scale supplies the box as centre and half size: translation (1,0,0) with
        // scale (2,1,1) gives (-1,-1,-1) to (3,1,1). Otherwise the scene measures the path.
        SoNode* part = dragger != nullptr ? dragger->getPart("surroundScale", TRUE) : nullptr;
        if (part != nullptr && part->isOfType(JwSurroundScale::getClassTypeId())) {
            auto* surround = static_cast<JwSurroundScale*>(part);
            bboxMin = surround->getUnmodifiedTranslation() - surround->getUnmodifiedScale();
            bboxMax = surround->getUnmodifiedTranslation() + surround->getUnmodifiedScale();
        } else if (scene != nullptr) {
            SbBox3f box = scene->getBoundingBox(copy);
            if (!box.isEmpty()) box.getBounds(bboxMin, bboxMax);
        }
    }
    // Order matters: the points may need the box centre, and the directions are computed from the
    // points and pointsToWorld.
    setupPointsForSnapping(JwMotionGesture::LOCAL);
    setupDirsForSnapping();
    if (copy != nullptr) copy->unref();
}

// The working space is the world turned by the orientation, without shift or scale. The -1 to 1
// box stays for point sources, for an empty path and for geometry without vertices.
void JwSnapSource::setupWorld(const SbRotation& orientation) {
    orientation.getValue(workingToWorld);
    worldToWorking = workingToWorld.inverse();
    bboxMin.setValue(-1, -1, -1);
    bboxMax.setValue(1, 1, 1);
    SoPath* source = pathToSource.getValue();
    if (source != nullptr && source->getLength() > 0 && sourceType.getValue() == BBOX) {
        SnapWorldBoxData data;
        data.worldToWorking = worldToWorking;
        data.path = source;
        SoCallbackAction action;
        action.addPreCallback(SoNode::getClassTypeId(), &JwSnapSource::worldBoxPruneCB, &data);
        action.addTriangleCallback(ZvGeometry::getClassTypeId(), &JwSnapSource::worldBoxTriCB,
                                   &data);
        action.addLineSegmentCallback(ZvGeometry::getClassTypeId(), &JwSnapSource::worldBoxLineCB,
                                      &data);
        action.addPointCallback(ZvGeometry::getClassTypeId(), &JwSnapSource::worldBoxPointCB,
                                &data);
        action.apply(source);
        if (!data.box.isEmpty()) data.box.getBounds(bboxMin, bboxMax);
    }
    setupPointsForSnapping(JwMotionGesture::WORLD);
    setupDirsForSnapping();
}

// Limits the traversal to what the source path leads to. findFork gives the index of the last node
// both paths share: with a source path of 3 nodes and a current path of 5, a fork of 2 means the
// node is below the tail, while 1 means a sibling branch.
SoCallbackAction::Response JwSnapSource::worldBoxPruneCB(void* userData, SoCallbackAction* action,
                                                         const SoNode* node) {
    auto* data = static_cast<SnapWorldBoxData*>(userData);
    const SoPath* current = action->getCurPath();
    int onPath = TRUE;
    if (current != nullptr && data->path != nullptr) {
        // On the path when the current path forks at or beyond the last node
        // of the shorter one: the node lies on the path or below its tail.
        int shorter = std::min(current->getLength(), data->path->getLength());
        onPath = current->findFork(data->path) >= shorter - 1;
    }
    // Off-path property nodes still run, since a transform standing before the path's next node
    // can place the geometry that follows.
    if (!onPath && (node->isOfType(ZvNode::getClassTypeId()) ||
                    node->isOfType(SoSeparator::getClassTypeId()) ||
                    node->isOfType(SoShape::getClassTypeId())))
        return SoCallbackAction::RESPONSE_PRUNE;
    // The editor's own handles are never part of what moves.
    if (node->isOfType(JwObject::getClassTypeId()) || node->isOfType(SoDragger::getClassTypeId()))
        return SoCallbackAction::RESPONSE_PRUNE;
    return SoCallbackAction::RESPONSE_CONTINUE;
}

void JwSnapSource::worldBoxTriCB(void* userData, SoCallbackAction* action,
                                 const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2,
                                 const SoPrimitiveVertex* v3) {
    for (const SoPrimitiveVertex* v : {v1, v2, v3}) snapExtendWorldBox(userData, action, v);
}

void JwSnapSource::worldBoxLineCB(void* userData, SoCallbackAction* action,
                                  const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2) {
    for (const SoPrimitiveVertex* v : {v1, v2}) snapExtendWorldBox(userData, action, v);
}

void JwSnapSource::worldBoxPointCB(void* userData, SoCallbackAction* action,
                                   const SoPrimitiveVertex* v) {
    snapExtendWorldBox(userData, action, v);
}

// Fills sourcePoints in world space. A plain box source leaves the list empty and pointsToWorld
// identity; a box used for TRANSLATE_CENTER gets a single point, its centre.
void JwSnapSource::setupPointsForSnapping(JwMotionGesture::SnapSourceSpace space) {
    sourcePoints.clear();
    pointsToWorld.makeIdentity();
    JwScene* scene = snapSourceScene();
    const int type = sourceType.getValue();
    if (type == POINTS) {
        for (int i = 0; i < point.getNum(); ++i) sourcePoints.push_back(point[i]);
    } else if (type == POINTS_INDEXED) {
        // An index outside the point list names no point.
        for (int i = 0; i < pointIndex.getNum(); ++i) {
            // Skipping moves later points down: with four points and indices 0, 7, 2, entry 1 of
            // sourcePoints, and so of the point results, belongs to index 2.
            const int v = pointIndex[i];
            if (v >= 0 && v < point.getNum()) sourcePoints.push_back(point[v]);
        }
    }
    if (type != BBOX) {
        SoPath* points = pathToPoints.getValue();
        if (points != nullptr && scene != nullptr) pointsToWorld = scene->getMatrix(points);
    } else {
        if (snapUsage.getValue() != TRANSLATE_CENTER) return;
        SoPath* source = pathToSource.getValue();
        if (source == nullptr || source->getLength() == 0) {
            sourcePoints.push_back(SbVec3f(0, 0, 0));
        } else {
            SoNode* tail = source->getTail();
            int stayInWorking = FALSE;
            // A transform's centre counts only once it has been set; an untouched one, or another
            // kind of tail, falls back to the middle of the box.
            if (!tail->isOfType(ZvTransform::getClassTypeId()) ||
                static_cast<ZvTransform*>(tail)->center.isDefault()) {
                sourcePoints.push_back((bboxMin + bboxMax) * 0.5f);
                stayInWorking = space == JwMotionGesture::WORLD;
            } else {
                sourcePoints.push_back(static_cast<ZvTransform*>(tail)->center.getValue());
            }
            if (!stayInWorking && scene != nullptr) pointsToWorld = scene->getMatrix(source);
        }
    }
    if (pointsToWorld != SbMatrix::identity())
        for (SbVec3f& p : sourcePoints) pointsToWorld.multVecMatrix(p, p);
}

// Chooses the world directions used for rotation snapping. Two points give their line as the y
// direction, three or more the normal of their plane; box sources use the working axes.
void JwSnapSource::setupDirsForSnapping() {
    const int n = getNumSourcePoints();
    if (isPointBased()) {
        SbVec3f v(0, 0, 0);
        if (n == 2) {
            v = sourcePoints[1] - sourcePoints[0];
            v.normalize();
        } else if (n >= 3) {
            const SbVec3f& p0 = sourcePoints[0];
            SbVec3f d1(0, 0, 0);
            for (int k = 1; k < n; ++k) {
                if (sourcePoints[k] != p0) {
                    d1 = sourcePoints[k] - p0;
                    d1.normalize();
                    break;
                }
            }
            // Searches from the last point back for one that is not in line with p0 and d1; a
            // collinear point gives a zero cross product and the search goes on. For (0,0,0),
            // (1,0,0), (0,0,1), d1 is (1,0,0), d2 is (0,0,1) and the normal is (0,-1,0).
            for (int j = n - 1; j >= 2; --j) {
                if (sourcePoints[j] == p0) continue;
                SbVec3f d2 = sourcePoints[j] - p0;
                d2.normalize();
                if (d2 == d1) continue;
                v = d1.cross(d2);
                v.normalize();
                if (v != SbVec3f(0, 0, 0)) break;
            }
        }
        if (v != SbVec3f(0, 0, 0)) {
            SbRotation r(SbVec3f(0, 1, 0), v);
            for (int i = 0; i < 3; ++i) r.multVec(snapUnitAxis(i), snapDirs[i]);
        } else {
            // Reached with fewer than two points, with coinciding points and with three or more in
            // a line. The orientation is in the points' own space, so pointsToWorld carries it
            // over and normalizing removes any scale.
            const SbRotation& r = pointBasedSnapOrient.getValue();
            for (int i = 0; i < 3; ++i) {
                SbVec3f d;
                r.multVec(snapUnitAxis(i), d);
                pointsToWorld.multDirMatrix(d, snapDirs[i]);
                snapDirs[i].normalize();
            }
        }
    } else {
        getWorldAxisDirs(snapDirs[0], snapDirs[1], snapDirs[2]);
    }
}

// The box result holds nine flags, three per axis in the order minimum, centre, maximum plane;
// each point result holds one flag per source point.
void JwSnapSource::initResults() {
    const SbBool nine[9] = {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE};
    const int n = getNumSourcePoints();
    for (SoMFBool* result :
         {&bboxSnapResult, &pointSnapXResult, &pointSnapYResult, &pointSnapZResult}) {
        // Keeps observers from seeing a field half refilled. The saved setting is put back, not
        // simply TRUE, in case the caller had notification off.
        const SbBool notify = result->enableNotify(FALSE);
        if (result == &bboxSnapResult) {
            result->setNum(0);
            result->setValues(0, 9, nine);
        } else {
            result->setNum(n);
            for (int i = 0; i < n; ++i) result->set1Value(i, FALSE);
        }
        result->enableNotify(notify);
    }
    rot1DAngleResult.setValue(0.0f);
    rot1DSnapResult.setValue(FALSE);
}

// A box used for TRANSLATE_CENTER counts as point based, with its centre as the point. The answer
// follows snapUsage at once, while sourcePoints changes only at setup.
int JwSnapSource::isPointBased() const {
    return sourceType.getValue() != BBOX || snapUsage.getValue() == TRANSLATE_CENTER;
}

void JwSnapSource::getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    SbVec3f* out[3] = {&x, &y, &z};
    const int plain = workingToWorld == SbMatrix::identity();
    for (int i = 0; i < 3; ++i) {
        if (plain) {
            *out[i] = snapUnitAxis(i);
        } else {
            workingToWorld.multDirMatrix(snapUnitAxis(i), *out[i]);
            out[i]->normalize();
        }
    }
}

// Gives the normals of the box faces, not the edge directions. Normals need the inverse transpose,
// and worldToWorking already is the inverse; the two sets differ once the matrix contains shear.
void JwSnapSource::getWorldNormalDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    SbVec3f* out[3] = {&x, &y, &z};
    const int plain = workingToWorld == SbMatrix::identity();
    const SbMatrix normalMatrix = worldToWorking.transpose();
    for (int i = 0; i < 3; ++i) {
        if (plain) {
            *out[i] = snapUnitAxis(i);
        } else {
            normalMatrix.multDirMatrix(snapUnitAxis(i), *out[i]);
            out[i]->normalize();
        }
    }
}

int JwSnapSource::getMostAlignedDir(const SbVec3f& dir) const {
    SbVec3f x, y, z;
    return getWorldAxisDirsAndMostAligned(dir, x, y, z);
}

// Signs are ignored, so a direction and its opposite give the same axis. Axis 0 must beat both
// others outright: with plain axes, (1,1,0) gives 1 and (1,0,1) gives 2.
int JwSnapSource::getWorldAxisDirsAndMostAligned(const SbVec3f& dir, SbVec3f& x, SbVec3f& y,
                                                 SbVec3f& z) const {
    getWorldAxisDirs(x, y, z);
    const float a = std::fabs(x.dot(dir));
    const float b = std::fabs(y.dot(dir));
    const float c = std::fabs(z.dot(dir));
    if (a > b && a > c) return 0;
    return b > c ? 1 : 2;
}

// p is a world point from before the motion; the matrix then moves the finished plane, so the
// gesture's matrix gives the plane where the selection is now.
SbPlane JwSnapSource::getWorldPlaneThroughPoint(const SbVec3f& p, int axis,
                                                const SbMatrix& matrix) const {
    SbVec3f normal;
    worldToWorking.transpose().multDirMatrix(snapUnitAxis(axis), normal);
    normal.normalize();
    SbPlane plane(normal, p);
    plane.transform(matrix);
    return plane;
}

SbVec3f JwSnapSource::getWorldGeomCenter() const {
    if (isBoxBased()) {
        SbVec3f c;
        workingToWorld.multVecMatrix((bboxMin + bboxMax) * 0.5f, c);
        return c;
    }
    SbVec3f sum(0, 0, 0);
    if (sourcePoints.empty()) return sum;
    for (const SbVec3f& p : sourcePoints) sum += p;
    return sum / static_cast<float>(sourcePoints.size());
}

void JwSnapSource::getWorldSnapDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const {
    x = snapDirs[0];
    y = snapDirs[1];
    z = snapDirs[2];
}

void JwSnapSource::getWorldPlanes(int axis, SbPlane& minPlane, SbPlane& centerPlane,
                                  SbPlane& maxPlane) const {
    SbVec3f a, b, c;
    getWorldPlanesAndCenters(axis, minPlane, centerPlane, maxPlane, a, b, c);
}

// The points are the centre of the minimum face, the box centre and the centre of the maximum
// face: a box from (-1,-1,-1) to (3,1,1) on axis 0 gives x = -1, 1 and 3 with y = z = 0. The
// shared normal points from the minimum towards the maximum side.
void JwSnapSource::getWorldPlanesAndCenters(int axis, SbPlane& minPlane, SbPlane& centerPlane,
                                            SbPlane& maxPlane, SbVec3f& minPoint,
                                            SbVec3f& centerPoint, SbVec3f& maxPoint) const {
    const SbVec3f c = (bboxMin + bboxMax) * 0.5f;
    minPoint = c;
    minPoint[axis] = bboxMin[axis];
    centerPoint = c;
    maxPoint = c;
    maxPoint[axis] = bboxMax[axis];
    SbVec3f normal = snapUnitAxis(axis);
    if (workingToWorld != SbMatrix::identity()) {
        for (SbVec3f* p : {&minPoint, &centerPoint, &maxPoint})
            workingToWorld.multVecMatrix(*p, *p);
        worldToWorking.transpose().multDirMatrix(snapUnitAxis(axis), normal);
        normal.normalize();
    }
    minPlane = SbPlane(normal, minPoint);
    centerPlane = SbPlane(normal, centerPoint);
    maxPlane = SbPlane(normal, maxPoint);
}

SbVec3f JwSnapSource::getWorldBoxPoint(int code) const {
    SbVec3f p;
    workingToWorld.multVecMatrix(snapBoxCorner(bboxMin, bboxMax, code), p);
    return p;
}

// Distances are measured in the world, since scale in the working matrix could change which corner
// is nearest. Equal distances keep the lowest code.
int JwSnapSource::getClosestBoxPointCode(SbVec3f p) const {
    int best = 0;
    float bestDist = 0.0f;
    for (int code = 0; code < 8; ++code) {
        const float d = (getWorldBoxPoint(code) - p).length();
        if (code == 0 || d < bestDist) {
            best = code;
            bestDist = d;
        }
    }
    return best;
}

int JwSnapSource::getFarthestBoxPointCode(const SbVec3f& p) const {
    int best = 0;
    float bestDist = 0.0f;
    for (int code = 0; code < 8; ++code) {
        const float d = (getWorldBoxPoint(code) - p).length();
        if (code == 0 || d > bestDist) {
            best = code;
            bestDist = d;
        }
    }
    return best;
}

// Corners code and 7 - code form the four space diagonals, such as 1 with 6. All are measured
// because shear can make them differ.
float JwSnapSource::getBiggestWorldDiag() const {
    float biggest = -1.0f;
    for (int code = 0; code < 4; ++code)
        biggest = std::max(biggest, (getWorldBoxPoint(code) - getWorldBoxPoint(7 - code)).length());
    return biggest > -1.0f ? biggest : 1.0f;
}

SbVec3f JwSnapSource::getWorldSourcePoint(int index) const {
    return getWorldSourcePoint(index, SbMatrix::identity());
}

SbVec3f JwSnapSource::getWorldSourcePoint(int index, const SbMatrix& matrix) const {
    // The origin returned here cannot be told from a real point there, so callers have to keep the
    // index in range themselves.
    if (index < 0 || index >= getNumSourcePoints()) return SbVec3f(0, 0, 0);
    SbVec3f p = sourcePoints[static_cast<size_t>(index)];
    if (matrix != SbMatrix::identity()) matrix.multVecMatrix(p, p);
    return p;
}

SbPlane JwSnapSource::getWorldPlaneThroughSourcePoint(int index, int axis,
                                                      const SbMatrix& matrix) const {
    return getWorldPlaneThroughPoint(getWorldSourcePoint(index), axis, matrix);
}

/*
 * Carries the state of a snapping gesture between the code that sets it up and the guides that
 * answer it. Public fields hold the description and the results, while private members hold the
 * working data: a box with matrices to and from world space, a list of points and three snap
 * directions. The setup call comes first, since it prepares the space and clears earlier results.
 * The const world queries then give guides the planes, corners and directions to test, and the
 * guides write what snapped into the result fields.
 */
#pragma once
// What is being moved and how it snaps: its box or points, the kind of
// motion, and the results the guides write while a gesture runs. The
// transform editor installs one in the snap manager. Box corners are named by
// a 3-bit code: 4 = X at maximum, 2 = Y, 1 = Z; codes c and 7 - c are opposite.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

#include <vector>

class JwSnapSource : public SoNode {
    SO_NODE_HEADER(JwSnapSource);

public:
    enum SourceType { BBOX = 0, POINTS = 1, POINTS_INDEXED = 2 };
    enum SnapUsage {
        UNKNOWN = 0,
        TRANSLATE = 1,
        TRANSLATE_CENTER = 2,
        ROTATE_1D = 3,
        ROTATE_3D = 4,
        SCALE = 5
    };

    static void initClass();
    JwSnapSource();

    // Prepares for a gesture in that space; clears the results.
    void setupForSnapping(JwMotionGesture::SnapSourceSpace space,
                          const SbRotation& orientation = SbRotation::identity());
    void initResults();

    int isPointBased() const;
    // Defined as the complement, so a source is one or the other; a new source type needs sorting
    // only in isPointBased.
    int isBoxBased() const { return !isPointBased(); }

    void getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const;
    void getWorldNormalDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const;
    int getMostAlignedDir(const SbVec3f& dir) const;
    int getWorldAxisDirsAndMostAligned(const SbVec3f& dir, SbVec3f& x, SbVec3f& y,
                                       SbVec3f& z) const;
    SbPlane getWorldPlaneThroughPoint(const SbVec3f& point, int axis, const SbMatrix& matrix) const;
    SbVec3f getWorldGeomCenter() const;
    void getWorldSnapDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const;
    void getWorldPlanes(int axis, SbPlane& minPlane, SbPlane& centerPlane, SbPlane& maxPlane) const;
    void getWorldPlanesAndCenters(int axis, SbPlane& minPlane, SbPlane& centerPlane,
                                  SbPlane& maxPlane, SbVec3f& minPoint, SbVec3f& centerPoint,
                                  SbVec3f& maxPoint) const;
    // For example, code 5 (4 + 1) is the corner at maximum X, minimum Y and maximum Z; its
    // opposite, 7 - 5 = 2, has only Y at maximum.
    SbVec3f getWorldBoxPoint(int code) const;
    int getClosestBoxPointCode(SbVec3f point) const;
    int getFarthestBoxPointCode(const SbVec3f& point) const;
    float getBiggestWorldDiag() const;

    // Counts the working list, not the point field, so it is 0 on a new node even once that field
    // has values.
    int getNumSourcePoints() const { return static_cast<int>(sourcePoints.size()); }
    SbVec3f getWorldSourcePoint(int index) const;
    SbVec3f getWorldSourcePoint(int index, const SbMatrix& matrix) const;
    SbPlane getWorldPlaneThroughSourcePoint(int index, int axis, const SbMatrix& matrix) const;

    // Returned by reference to the member, so a caller that needs the value from before a later
    // setup must copy it.
    const SbMatrix& getWorkingToWorld() const { return workingToWorld; }
    const SbMatrix& getWorldToWorking() const { return worldToWorking; }
    const SbVec3f& getBboxMin() const { return bboxMin; }
    const SbVec3f& getBboxMax() const { return bboxMax; }
    // Stores this corner alone: the maximum and the matrices stay as they were, so a caller
    // replacing the box sets both corners.
    void setBboxMin(const SbVec3f& value) { bboxMin = value; }
    void setBboxMax(const SbVec3f& value) { bboxMax = value; }

    // The callbacks are static because the action takes plain function pointers; their state
    // arrives through userData.
    static SoCallbackAction::Response worldBoxPruneCB(void* userData, SoCallbackAction* action,
                                                      const SoNode* node);
    static void worldBoxTriCB(void* userData, SoCallbackAction* action, const SoPrimitiveVertex* v1,
                              const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    static void worldBoxLineCB(void* userData, SoCallbackAction* action,
                               const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2);
    static void worldBoxPointCB(void* userData, SoCallbackAction* action,
                                const SoPrimitiveVertex* v);

    SoSFEnum sourceType;
    SoSFEnum snapUsage;
    SoSFPath pathToSource;
    SoSFPath pathToPoints;
    SoMFVec3f point;
    SoMFInt32 pointIndex;
    SoSFRotation pointBasedSnapOrient;
    SoSFBool rot1DAxisKnown;
    SoSFVec3f rot1DAxisPoint;
    SoSFVec3f rot1DAxisDir;
    SoSFVec3f rot1DZeroDialPoint;
    SoSFFloat rot1DDialRadius;
    SoSFInt32 rot1DDialMinSizePixels;
    SoSFInt32 rot1DDialMaxSizePixels;
    SoMFBool bboxSnapResult;
    // Indexed by source point, one field per axis. A list may be shorter than the number of
    // points; feedback treats a missing entry as not snapped.
    SoMFBool pointSnapXResult;
    SoMFBool pointSnapYResult;
    SoMFBool pointSnapZResult;
    SoSFFloat rot1DAngleResult;
    SoSFBool rot1DSnapResult;

protected:
    // Protected because nodes are reference counted: they are released with unref, not deleted
    // directly or placed on the stack.
    ~JwSnapSource() override;

private:
    void setupLocal();
    void setupWorld(const SbRotation& orientation);
    void setupPointsForSnapping(JwMotionGesture::SnapSourceSpace space);
    void setupDirsForSnapping();

    // This matrix and the next are a pair of inverses, so a change to one must be matched in the
    // other.
    SbMatrix workingToWorld = SbMatrix::identity();
    SbMatrix worldToWorking = SbMatrix::identity();
    SbMatrix pointsToWorld = SbMatrix::identity();
    SbVec3f bboxMin{0, 0, 0};
    SbVec3f bboxMax{0, 0, 0};
    std::vector<SbVec3f> sourcePoints;
    SbVec3f snapDirs[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
};

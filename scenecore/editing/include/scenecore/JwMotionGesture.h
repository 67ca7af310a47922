#pragma once
// One motion of the editor's selection in a working space: what moves, how
// the moving thing snaps, and the motion so far as a matrix. Motion commands
// make gestures; the snap manager's guides and the motion manager's
// listeners receive each step. The concrete motions derive from it.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoType.h>

class SoPath;

class JwMotionGesture {
public:
    enum WhatMoves {
        SELECTION = 1,
        CENTER = 2,
        TOVRA_WHEEL = 4,
        TOVRA_PLANE = 8,
        TOVRA_HOOK = 16,
        IMMIGRANT = 32,
        SNAP_TARGET = 64,
        MOVABLE_GRID = 128
    };
    enum SnapSourceSpace { LOCAL = 0, WORLD = 1 };

    explicit JwMotionGesture(const SbMatrix& workingToWorld);
    virtual ~JwMotionGesture();
    JwMotionGesture(const JwMotionGesture&) = delete;
    JwMotionGesture& operator=(const JwMotionGesture&) = delete;

    // Registers the type once; later calls keep it, so subclasses never
    // see a stale parent.
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const = 0;
    int isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }
    // The motion so far in the working space; exactly the identity when
    // the motion amounts to nothing.
    virtual SbMatrix getLocalGestureMatrix() const = 0;

    void setWorkingToWorld(const SbMatrix& matrix);

    void setWhatToMove(int what) { whatToMove = what; }
    int getWhatToMove() const { return whatToMove; }
    const SbMatrix& getWorkingToWorld() const { return workingToWorld; }
    const SbMatrix& getWorldToWorking() const { return worldToWorking; }
    void setSnapSourceSpace(SnapSourceSpace space) { snapSourceSpace = space; }
    SnapSourceSpace getSnapSourceSpace() const { return snapSourceSpace; }
    void setSnapSourceOrientation(const SbRotation& rotation) { snapSourceOrientation = rotation; }
    SbRotation getSnapSourceOrientation() const { return snapSourceOrientation; }
    // Takes a reference on the new path before releasing the old one.
    void setRespondingClonePath(SoPath* path);
    SoPath* getRespondingClonePath() const { return respondingClonePath; }

protected:
    // T(-point) * motion * T(point): the motion about the point, or the
    // motion itself when the point is the origin.
    static SbMatrix aboutPoint(const SbMatrix& motion, const SbVec3f& point);

private:
    static inline SoType classTypeId = SoType::badType();
    SbMatrix workingToWorld;
    SbMatrix worldToWorking;
    int whatToMove = SELECTION;
    SnapSourceSpace snapSourceSpace = LOCAL;
    SbRotation snapSourceOrientation = SbRotation::identity();
    SoPath* respondingClonePath = nullptr;
};

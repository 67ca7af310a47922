#pragma once
// Base of the projectors that turn a normalized pointer position into a point
// in a working space (the local space of the object being dragged). Draggers,
// manipulators and editing gestures create and drive them.

#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbViewVolume.h>

class SbProjector {
public:
    // Deleting through the base is how callers free copy()'s result.
    virtual ~SbProjector() {}

    virtual SbVec3f project(const SbVec2f& point) = 0;
    virtual void setViewVolume(const SbViewVolume& vol) { viewVol = vol; }
    const SbViewVolume& getViewVolume() const { return viewVol; }
    // m maps working space to world space.
    virtual void setWorkingSpace(const SbMatrix& space);
    const SbMatrix& getWorkingSpace() const { return workingToWorld; }
    // A new projector of the same class and state, for the caller to delete.
    virtual SbProjector* copy() const = 0;

protected:
    SbProjector();

    // The pick line through a normalized point, in working space.
    SbLine getWorkingLine(const SbVec2f& point) const;
    // The eye in working space (perspective volumes).
    SbVec3f getWorkingEye() const;
    // The view volume's zVector as a working-space direction.
    SbVec3f getWorkingZVector() const;
    // Toward the viewer from a working-space point: to the eye in perspective,
    // along the zVector in orthographic views.
    SbVec3f getWorkingViewerDirection(const SbVec3f& from) const;

    SbViewVolume viewVol;
    SbMatrix worldToWorking;
    SbMatrix workingToWorld;
};

#pragma once
// Projects the pointer onto a line in working space: one-axis translation.

#include <scenecore/SbProjector.h>

class SbLineProjector : public SbProjector {
public:
    // The line through (0, 0, 0) and (0, 1, 0).
    SbLineProjector();

    // The line's point nearest the pointer's pick line; the point stays near
    // the line's vanishing point when the pointer passes it. A pick line
    // parallel to the line gives the previous point.
    SbVec3f project(const SbVec2f& point) override;
    SbProjector* copy() const override;

    void setLine(const SbLine& l) { line = l; }
    const SbLine& getLine() const { return line; }

    // Projects point and answers it minus the last point, which it replaces.
    virtual SbVec3f getVector(const SbVec2f& point);
    // Projects both, stores the second as the last point, answers second - first.
    virtual SbVec3f getVector(const SbVec2f& point1, const SbVec2f& point2);
    void setStartPosition(const SbVec2f& point) { lastPoint = project(point); }
    void setStartPosition(const SbVec3f& point) { lastPoint = point; }

protected:
    SbLine line;
    SbVec3f lastPoint;
};

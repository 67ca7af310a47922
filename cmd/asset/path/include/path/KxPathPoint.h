#pragma once
// One point of a path asset: a position with an optional left and right
// Bezier handle, its selection and how many reasons there are to show each
// handle. The path asset, its feedback node and the path commands use it.

#include <scenecore/SbVec3f.h>

#include <cstdint>

class KxPathPoint {
public:
    explicit KxPathPoint(const SbVec3f& position) : point(position) {}
    KxPathPoint(const KxPathPoint&) = default;
    KxPathPoint& operator=(const KxPathPoint&) = default;
    virtual ~KxPathPoint() = default;

    const SbVec3f& getPoint() const { return point; }
    void setPoint(const SbVec3f& p) { point = p; }

    bool hasLeftHandle() const { return leftFlag != 0; }
    bool hasRightHandle() const { return rightFlag != 0; }
    // A missing handle acts as a control point on the point itself.
    const SbVec3f& getLeftHandle() const { return leftFlag ? left : point; }
    const SbVec3f& getRightHandle() const { return rightFlag ? right : point; }
    void setLeftHandle(const SbVec3f& h) { left = h, leftFlag = 1; }
    void setRightHandle(const SbVec3f& h) { right = h, rightFlag = 1; }
    void deleteLeftHandle() { leftFlag = 0, leftShown = 0; }
    void deleteRightHandle() { rightFlag = 0, rightShown = 0; }

    void select() { selected = 1; }
    void deselect() { selected = 0; }
    bool isSelected() const { return selected != 0; }

    void showLeftHandle() { ++leftShown; }
    void hideLeftHandle() { --leftShown; }
    void showRightHandle() { ++rightShown; }
    void hideRightHandle() { --rightShown; }
    bool hasVisibleLeftHandle() const { return leftFlag && leftShown > 0; }
    bool hasVisibleRightHandle() const { return rightFlag && rightShown > 0; }
    int32_t getLeftShowCount() const { return leftShown; }
    int32_t getRightShowCount() const { return rightShown; }
    void hideAllHandles() { leftShown = 0, rightShown = 0; }

private:
    SbVec3f point;
    SbVec3f left;
    SbVec3f right;
    int32_t leftFlag = 0;
    int32_t rightFlag = 0;
    int32_t selected = 0;
    int32_t leftShown = 0;
    int32_t rightShown = 0;
};

/*
 * Each of these tools keeps what its press found as a point index, and looks the point up or
 * passes the index on when the edit runs. Adding and deleting change the path at the release,
 * while converting starts at the press and goes on through the drag.
 */
#pragma once
// Click tools on path points: add a point on a segment, delete a point, and
// turn a point into a corner (a click) or a smooth point (a drag).

#include <pathedittool/KxPathEditTool.h>

#include <cstdint>

class KxAddAnchorTool : public KxPathEditTool {
    SO_NODE_HEADER(KxAddAnchorTool);

public:
    static void initClass();
    KxAddAnchorTool();
    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~KxAddAnchorTool() override;

private:
    void insert();

    SbVec2s pressPosition{0, 0};
    SbVec3f insertPoint{0, 0, 0};
    // Index the new point will have, one after the segment's first end: 3 for a press between
    // points 2 and 3.
    unsigned long insertIndex = 0;
    // Set by a press that found a segment; without it the release inserts nothing.
    bool pressFound = false;
};

class KxDeleteAnchorTool : public KxPathEditTool {
    SO_NODE_HEADER(KxDeleteAnchorTool);

public:
    static void initClass();
    KxDeleteAnchorTool();
    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~KxDeleteAnchorTool() override;

private:
    void press(SoHandleEventAction* action);

    SbVec2s pressPosition{0, 0};
    unsigned long pointIndex = 0;
    bool pressFound = false;
};

class KxConvertAnchorTool : public KxPathEditTool {
    SO_NODE_HEADER(KxConvertAnchorTool);

public:
    static void initClass();
    KxConvertAnchorTool();
    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~KxConvertAnchorTool() override;

private:
    void press(SoHandleEventAction* action);
    void motion(SoHandleEventAction* action);
    bool convertToCorner(KxPathAsset* path);
    void setPointHandles(const SbVec3f& world);
    KxPathPoint* point() const;

    unsigned long pointIndex = 0;
    SbVec2s pressPosition{0, 0};
    bool dragging = false;
    bool constrained = false;
    // Set once a handle update has succeeded, so that the edit bracket is not opened again on
    // every move.
    bool editStarted = false;
    bool moved = false;
};

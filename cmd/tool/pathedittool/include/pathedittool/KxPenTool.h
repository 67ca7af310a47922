#pragma once
// The pen: draws a path point by point. The first press makes the path
// (hidden at page load), each press adds a point at the current end, a drag
// pulls out the new point's handles, a press on the far end closes the path
// and one on the current end makes it a corner. Without a path, a press near
// an end of an open path continues it from there.

#include <framework/KxElementId.h>
#include <pathedittool/KxPathEditTool.h>

#include <cstdint>

class QbCallbackObj;
struct KxSubSelectionChange;

class KxPenTool : public KxPathEditTool {
    SO_NODE_HEADER(KxPenTool);

public:
    // Where a document's pen draws on: kept per document, so that drawing
    // goes on at the same end after the tool node is replaced and a second
    // document starts fresh.
    struct Ends {
        bool addPointsToBeginning = false;
        long currentPoint = -2;   // -1 the first point, -2 the last
        uint32_t pathNumber = 0;  // the path they belong to, 0 for none
    };

    static void initClass();
    KxPenTool();

    void handleEvent(SoHandleEventAction* action) override;
    void setMetaMgr(KxMetaMgr* mgr) override;
    static void subSelectionChangedCB(QbCallbackObj* sender, void* tool, void* change);
    void subSelectionChanged(const KxSubSelectionChange* change);
    // The tool is current again after a temporary tool: go on with the
    // selected path.
    void resume();
    // Moves the created path's points about their centre and its origin
    // there, so nothing moves on the screen.
    void centerPath();

protected:
    ~KxPenTool() override;

private:
    Ends& ends();
    void reInitialize();
    void press(SoHandleEventAction* action);
    void motion(SoHandleEventAction* action);
    void shiftKey(SoHandleEventAction* action, bool down);
    bool createPath();
    bool addPoint(const SbVec3f& world);
    void setPointHandles(long index, const SbVec3f& world);
    bool handlePickEndPoint(SoHandleEventAction* action, const SbVec2f& at, KxPathAsset* path);
    bool handleAddToPath(SoHandleEventAction* action, const SbVec2f& at);
    bool startAddToPath(KxPathAsset* path);
    bool closePath(KxPathAsset* path);
    KxPathPoint* endPoint(KxPathAsset* path, long index) const;

    bool pressed = false;
    bool constrained = false;
    SbVec2s pressPosition{0, 0};
    bool handlesUpdated = false;
    bool keepOppositeLength = false;
    bool dragging = false;
    KxElementId createdPathId = KxElementId::mygInvalidID;
};

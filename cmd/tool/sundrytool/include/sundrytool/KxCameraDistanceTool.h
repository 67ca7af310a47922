#pragma once
// The "Perspective" tool: a vertical drag moves the editing camera and the
// page's default viewpoint nearer to or farther from what they look at and
// widens or narrows their field of view so the page keeps its size on
// screen. The status bar shows the page's angles of view and the distance.

#include <scenecore/SbVec2s.h>
#include <scenecore/ZvChildNode.h>

#include <cstdint>

class KxMetaMgr;
class SoHandleEventAction;

class KxPerspectiveTool : public ZvChildNode {
    SO_NODE_HEADER(KxPerspectiveTool);

public:
    static void initClass();
    KxPerspectiveTool();

    void handleEvent(SoHandleEventAction* action) override;
    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    bool isDragging() const { return dragging; }

protected:
    ~KxPerspectiveTool() override;

    void updateStatus();
    void clearStatus();

private:
    void press(SoHandleEventAction* action);
    void release(SoHandleEventAction* action);
    void move(SoHandleEventAction* action);

    bool dragging = false;
    int32_t moveCount = 0;
    int32_t zoomIndex = 0;
    SbVec2s lastPosition{0, 0};
    float cameraDistance = 0;
    KxMetaMgr* metaMgr = nullptr;
};

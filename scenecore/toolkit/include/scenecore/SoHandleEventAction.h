#pragma once
// Action that delivers one input event to a scene graph: a node that grabs
// events sees it first, then the graph until a node marks it handled. Any
// node may ask for the object under the cursor; the action picks at most
// once per event with its own ray pick action.

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSubAction.h>

class SoEvent;
class SoPickedPoint;
class SoPickedPointList;
class SoRayPickAction;

class SoHandleEventAction : public SoAction {
    SO_ACTION_HEADER(SoHandleEventAction)
    static void initClass();

    explicit SoHandleEventAction(const SbViewportRegion& region);
    // Releases the grabber, with its clean-up.
    ~SoHandleEventAction() override;

    // Also the viewport of the picks.
    void setViewportRegion(const SbViewportRegion& region);
    const SbViewportRegion& getViewportRegion() const { return viewport; }

    // The event must live until the apply returns.
    void setEvent(const SoEvent* ev) { event = ev; }
    const SoEvent* getEvent() const { return event; }
    void setHandled() { setTerminated(true); }
    SbBool isHandled() const { return hasTerminated() ? TRUE : FALSE; }

    // The old grabber is cleaned up before the new one is set up.
    void setGrabber(SoNode* node);
    void releaseGrabber() { setGrabber(nullptr); }
    SoNode* getGrabber() const { return grabber; }

    // Every apply replaces the pick root with the node applied to.
    void setPickRoot(SoNode* node);
    SoNode* getPickRoot() const { return pickRoot; }
    // Outside an apply: for every later event. During one: for the rest of
    // that event only.
    void setPickRadius(float radiusInPixels);

    // The nearest object under the event's position, or null; picked once per event.
    const SoPickedPoint* getPickedPoint();
    // Every object under the position, nearest first.
    const SoPickedPointList& getPickedPointList();

protected:
    void beginTraversal(SoNode* node) override;

private:
    // Applies the pick action along what this action was applied to.
    void pick();

    const SoEvent* event = nullptr;
    SoNode* pickRoot = nullptr;
    SoPickedPoint* pickedPoint = nullptr;
    SbBool pickValid = FALSE;
    SbBool pickWasAll = FALSE;
    SoRayPickAction* pickAction;
    SoNode* grabber = nullptr;
    SbViewportRegion viewport;
    float pickRadius = 5.0f;
};

#pragma once
// What the user navigator asks of the navigation controller and the view: the
// bound NavigationInfo's rules, viewpoint requests, the camera place of the
// last frame, pointer events for the pointing sensors and the picks of
// examine and seek. The navigation controller implements it for a running
// scene; tests give a fake. Every default answers as a scene without world.

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <string>
#include <vector>

class YpNode;

// One pick through a window point; every point is in the navigation frame.
struct YpNavigatorPick {
    KqrVec3f hitPoint;
    // Centre of the picked shape's bounding box.
    KqrVec3f shapeCenter;
    // Centre of the box of the first node along the hit path (from the root
    // down) whose box lies entirely inside the view volume.
    bool hasOnscreenBox = false;
    KqrVec3f onscreenCenter;
};

class YpNavigatorServices {
public:
    // Pointer event types of handlePointerEvent.
    enum { kMouseUp = 0, kMouseDown = 1, kMouseMove = 2, kMouseEnter = 3, kMouseExit = 4 };

    virtual ~YpNavigatorServices();

    // The window size in pixels for the pointer events that follow.
    virtual void setWindowSize(int width, int height) {}
    // Hands a pointer event to the pointing sensors; non-zero when one took it.
    virtual int handlePointerEvent(int type, int x, int y) { return 0; }
    // The second result of the last pointer event (over a sensor).
    virtual int getPointerState() { return 0; }

    // The bound NavigationInfo's rules.
    virtual bool gravityEnabled() { return false; }
    virtual bool modeSwitchEnabled() { return false; }
    virtual bool anyAllowed() { return false; }
    virtual float getSpeed() { return 1.0f; }
    virtual int getHeadlight() { return 0; }
    virtual void setHeadlight(int on) {}
    virtual int getCollisionDetection() { return 0; }
    virtual void setCollisionDetection(int on) {}
    virtual void toggleFrameRateDisplay() {}
    virtual void toggleFrameTimeDisplay() {}
    // Entering GO: the controller's just-switched-to-WALK flag.
    virtual void setJustSwitchedToWalk() {}

    // Viewpoint requests.
    virtual void doVpSwitch(int next) {}
    virtual void rebindCurrentViewpoint() {}
    virtual void gotoViewpoint(int index) {}
    virtual void gotoHomeViewpoint() {}
    virtual void getViewpointList(std::vector<std::string>& names) { names.clear(); }
    // Stops the controller's viewpoint animation; true when one ran.
    virtual bool stopAnimation() { return false; }

    // The camera in world coordinates at the end of the last frame, and the
    // Viewpoint bound then.
    virtual void getLastCamera(KqrVec3f& position, KqrRotation& orientation) {
        position = KqrVec3f();
        orientation = KqrRotation();
    }
    virtual YpNode* getBoundViewpoint() { return nullptr; }

    // Picks at a window pixel; false for a miss.
    virtual bool pickAtWindowPoint(int x, int y, YpNavigatorPick& pick) { return false; }
    // Centre of the world's bounding box in the navigation frame.
    virtual KqrVec3f getWorldBoxCenter() { return KqrVec3f(); }
    // Collidable ground below a point: its highest point under it.
    virtual bool findGround(const KqrVec3f& point, KqrVec3f& ground) { return false; }
    // Torso plus knee height of the collision volume; 0 without one.
    virtual float getAvatarHeight() { return 0.0f; }
    // 2·tan of the camera's horizontal and vertical half-angles.
    virtual void getFrustumFactors(float& width, float& height) {
        width = 2.0f;
        height = 2.0f;
    }
};

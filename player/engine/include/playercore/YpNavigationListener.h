#pragma once
// What Viewpoint and NavigationInfo nodes tell the scene's navigation about
// their binding, liveness and place; the scene manager hands out the
// listener (the navigation controller), if there is one.

class KqrMatrix;
class YpNavigationInfo;
class YpViewpoint;

class YpNavigationListener {
public:
    virtual ~YpNavigationListener();

    // The viewpoint is bound (reason 1 set_bind, 2 restored, 3 the one above
    // was destroyed, 4 initial binding; 0 another of its fields changed).
    virtual void updateCurrentViewpoint(YpViewpoint* viewpoint, int reason) = 0;
    // The viewpoint was unbound.
    virtual void updateViewpointBinding(YpViewpoint* viewpoint, int reason) = 0;
    // The bound viewpoint's local-to-world matrix.
    virtual void updateCurrentViewpointTransform(YpViewpoint* viewpoint,
                                                 const KqrMatrix& matrix) = 0;
    // The viewpoint became live or stopped being live.
    virtual void updateViewpointActiveStatus(YpViewpoint* viewpoint) = 0;
    // The NavigationInfo is now bound.
    virtual void navigationInfoBound(YpNavigationInfo* info) = 0;
};

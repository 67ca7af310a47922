#pragma once
// What the navigation controller asks of the scene's user navigator once per
// frame and when worlds and NavigationInfos change. The user navigator node
// implements it and registers itself with the controller
// (YpNavController::setUserNavigator).

class KqrRotation;
class KqrVec3f;
class YpTime;

class YpNavigatorLink {
public:
    virtual ~YpNavigatorLink();

    // Major navigation mode: 0 GO (walk or fly), 1 EXAMINE, 2 NONE.
    virtual int getNavMode() = 0;
    // Whether viewpoint transitions the user asked for are animated.
    virtual bool animateViewpointTransitions() = 0;
    // The mode the bound NavigationInfo asks for (major, minor code).
    virtual void initializeNavModeState(int major, int minor) = 0;
    // Gravity as the NavigationInfo's primary type implies (WALK).
    virtual void setGravity(bool on) = 0;
    virtual void resetScene() = 0;
    virtual void sceneLoaded() = 0;
    // A new viewpoint became current (the navigator drops motion that
    // belonged to the old one).
    virtual void viewpointChanged() = 0;

    // ---- the frame, in this order
    virtual void updateFrameTime(const YpTime& now, int frameCount) = 0;
    // True with the camera an undo/redo (or the like) asks for.
    virtual bool takeAbsoluteCameraRequest(KqrVec3f& position, KqrRotation& orientation) = 0;
    // The navigation state applied to the start camera; changed is set when
    // anything moved or is still moving.
    virtual void applyUserNavigation(const KqrVec3f& startPosition,
                                     const KqrRotation& startOrientation, int& changed,
                                     KqrVec3f& newPosition, KqrRotation& newOrientation) = 0;
    // changed is set when gravity moved the camera.
    virtual void applyGravity(const KqrVec3f& startPosition, int& changed,
                              KqrVec3f& endPosition) = 0;
    virtual void setOverTerrainState(bool overTerrain, bool landed) = 0;
};

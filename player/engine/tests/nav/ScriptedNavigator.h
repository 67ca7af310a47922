/*
 * Gives navigation code a YpNavigatorLink whose answers a test sets through public members. Mode
 * requests and the gravity switch are stored for the test to read, while applyGravity returns the
 * position it was given and reports no change.
 */
#pragma once
// A user navigator for navigation tests: it stays in the mode it is given
// and moves the camera by a fixed step each frame.

#include <playercore/YpNavigatorLink.h>

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <string>
#include <vector>

class ScriptedNavigator : public YpNavigatorLink {
public:
    int getNavMode() override { return mode; }
    bool animateViewpointTransitions() override { return animate; }
    void initializeNavModeState(int major, int minor) override {
        // Each request is kept as "major minor", but only the major part becomes the mode.
        modes.push_back(std::to_string(major) + " " + std::to_string(minor));
        mode = major;
    }
    void setGravity(bool on) override { gravity = on; }
    void resetScene() override { mode = 2; }
    void sceneLoaded() override {}
    void viewpointChanged() override {}
    void updateFrameTime(const YpTime&, int) override {}
    bool takeAbsoluteCameraRequest(KqrVec3f&, KqrRotation&) override { return false; }
    void applyUserNavigation(const KqrVec3f& p, const KqrRotation& r, int& changed, KqrVec3f& np,
                             KqrRotation& nr) override {
        np = p + step;
        nr = r;
        // A step left at its default counts as no change, so the camera then stays where it is.
        changed = step != KqrVec3f() ? 1 : 0;
    }
    void applyGravity(const KqrVec3f& p, int& changed, KqrVec3f& end) override {
        end = p;
        changed = 0;
    }
    void setOverTerrainState(bool, bool) override {}

    int mode = 2;
    bool animate = true;
    bool gravity = false;
    KqrVec3f step;
    std::vector<std::string> modes;
};

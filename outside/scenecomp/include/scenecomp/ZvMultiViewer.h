#pragma once
// The base of the program's 3D viewers: a window that owns a perspective
// camera over a scene graph, keeps the drawing size, renders the scene with
// the toolkit's render action into an offscreen surface and shows the frame.
// The editing viewer adds its behaviour on top; this keeps only camera
// framing, turning, panning, projection and redraw.

#include <platformui/GlWindow.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>

#include <cstdint>
#include <vector>

class SoDirectionalLight;
class SoNode;
class SoPerspectiveCamera;
class SoSeparator;

class ZvMultiViewer : public plat::ui::GlWindow {
public:
    // Set by the program while its viewers must not switch modes themselves.
    static bool disableMode;

    explicit ZvMultiViewer(plat::ui::ControlId id = 0);
    ~ZvMultiViewer() override;

    // The camera is made with the first scene graph; null before.
    void setSceneGraph(SoNode* scene);
    SoNode* getSceneGraph() const { return scene_; }
    SoPerspectiveCamera* getCamera() const { return camera_; }

    void setViewerType(int type) { type_ = type; }
    int getViewerType() const { return type_; }
    void setViewerMode(int mode) { mode_ = mode; }
    int getViewerMode() const { return mode_; }
    // Leaves the current mode for `mode`.
    void switchMode(int mode) { mode_ = mode; }
    // Off: the viewer's own mouse viewing is off; the program's gestures
    // turn the camera instead.
    void setViewing(bool on) { viewing_ = on; }
    bool isViewing() const { return viewing_; }
    // How transparent shapes are drawn: a render action transparency type.
    void setTransparencyType(int type);
    int getTransparencyType() const { return transparency_; }
    // A light along the camera's view; on until switched off.
    void setHeadlight(bool on);
    bool isHeadlight() const { return headlight_; }

    // Pixels of the drawing; sides below 1 count as 1.
    void setSize(const SbVec2s& size);
    const SbVec2s& getSize() const { return size_; }

    // Frames the whole scene; `slack` widens the near and far planes.
    void viewAll(float slack);
    // Turns the camera about its focal point; `relative` applies the turn to
    // the current orientation, else it becomes the orientation.
    void rotateCamera(const SbRotation& rotation, bool relative);
    // The normalised window point a pan starts from.
    void setLocator(const SbVec2f& point) { locator_ = point; }
    // Moves the camera in its focal plane so that what was under the locator
    // comes under `point`; the point becomes the locator.
    void panCamera(const SbVec2f& point);
    // After the camera is set from a viewpoint: a type other than 0 keeps the
    // camera's up in the plane of the world's up.
    void checkForCameraUpConstrain();
    // The focal distance becomes the distance to the scene's centre when the
    // scene lies ahead; unchanged otherwise.
    void updateCameraFocalPoint(const SbVec3f* from, const SbVec3f* to);
    // Multiplies the camera's height angle; nothing without a camera.
    void scaleHeight(float factor);

    // The camera's view volume for `aspect` (0: the camera's own ratio).
    SbViewVolume getViewVolume(float aspect = 0.0f) const;
    // Normalised window points run 0..1 from the bottom left.
    SbLine projectPointToLine(const SbVec2f& point) const;
    SbVec2f projectToScreen(const SbVec3f& world) const;
    // The first scene point within `radius` pixels of the window pixel
    // (origin bottom left); false when nothing is hit.
    bool pickPoint(const SbVec2s& pixel, float radius, SbVec3f& hit) const;

    // Asks for a repaint: the scene is drawn at the next processRedraw, which
    // a window shown on screen runs when it paints.
    void scheduleRedraw() {
        redrawPending_ = true;
        invalidate();
    }
    bool isRedrawPending() const { return redrawPending_; }
    // Draws a pending frame and shows it; false when nothing was pending or
    // the drawing failed (the request then stays).
    bool processRedraw();
    // Draws the scene now: RGBA rows of the drawing size, top row first;
    // empty without a camera or when no surface can be made.
    std::vector<uint8_t> renderFrame();

private:
    SoSeparator* root_ = nullptr;
    SoPerspectiveCamera* camera_ = nullptr;
    SoNode* scene_ = nullptr;
    SbVec2s size_{1, 1};
    SbVec2f locator_{0.5f, 0.5f};
    int type_ = 0;
    int mode_ = 0;
    bool viewing_ = true;
    int transparency_ = 0;
    bool headlight_ = true;
    SoDirectionalLight* headlightNode_ = nullptr;
    bool redrawPending_ = false;
};

/*
 * Keeps a small scene graph of its own, a root holding camera, headlight and the caller's scene in
 * that order, and draws it into an offscreen surface. The root, camera and light are made together
 * by the first setSceneGraph, so most methods return early while the camera is null. Changes to
 * the view only mark a redraw as pending; processRedraw later renders the frame and presents it.
 * Turning and panning both work from the camera's focal distance, so that value has to match the
 * scene for them to feel right.
 */
#include <scenecomp/ZvMultiViewer.h>

#include <platformgl/Gl.h>
#include <platformgl/GlOffscreen.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>

#include <algorithm>
#include <atomic>
#include <cmath>

bool ZvMultiViewer::disableMode = false;

// Scene nodes and actions need the database initialised first, and this class makes both.
ZvMultiViewer::ZvMultiViewer(plat::ui::ControlId id) : plat::ui::GlWindow(id) { SoDB::init(); }

ZvMultiViewer::~ZvMultiViewer() {
    if (root_ != nullptr) root_->unref();
}

void ZvMultiViewer::setSceneGraph(SoNode* scene) {
    if (root_ == nullptr) {
        root_ = new SoSeparator;
        // Nodes start without a reference; this one keeps the root alive until the destructor
        // gives it back, and the root in turn holds its children.
        root_->ref();
        camera_ = new SoPerspectiveCamera;
        root_->addChild(camera_);
        // Straight ahead of the camera, it follows every turn.
        headlightNode_ = new SoDirectionalLight;
        headlightNode_->direction.setValue(0, 0, -1);
        // setHeadlight may have been called before the light existed, so the remembered choice is
        // applied here.
        headlightNode_->on.setValue(headlight_);
        root_->addChild(headlightNode_);
    }
    // The old scene goes before the new one is added, so the root never draws two. A null scene
    // leaves just the camera and light.
    if (scene_ != nullptr) root_->removeChild(scene_);
    scene_ = scene;
    if (scene_ != nullptr) root_->addChild(scene_);
    camera_->aspectRatio.setValue(float(size_[0]) / float(size_[1]));
    scheduleRedraw();
}

void ZvMultiViewer::setTransparencyType(int type) {
    transparency_ =
        std::clamp(type, int(SoGLRenderAction::STIPPLED), int(SoGLRenderAction::SORTED_BLENDED));
    scheduleRedraw();
}

void ZvMultiViewer::setHeadlight(bool on) {
    headlight_ = on;
    if (headlightNode_ != nullptr) headlightNode_->on.setValue(on);
    scheduleRedraw();
}

void ZvMultiViewer::setSize(const SbVec2s& size) {
    // Sides of at least 1 keep the aspect ratio, here and in setSceneGraph, from dividing by zero.
    size_.setValue(std::max<short>(size[0], 1), std::max<short>(size[1], 1));
    if (camera_ != nullptr) camera_->aspectRatio.setValue(float(size_[0]) / float(size_[1]));
    scheduleRedraw();
}

void ZvMultiViewer::viewAll(float slack) {
    if (camera_ == nullptr || scene_ == nullptr) return;
    camera_->viewAll(scene_, SbViewportRegion(size_[0], size_[1]), slack);
    scheduleRedraw();
}

void ZvMultiViewer::rotateCamera(const SbRotation& rotation, bool relative) {
    if (camera_ == nullptr) return;
    const SbRotation old = camera_->orientation.getValue();
    SbVec3f dir;
    old.multVec(SbVec3f(0, 0, -1), dir);
    const float focal = camera_->focalDistance.getValue();
    // The point the camera turns about, found before the turn. From (0,0,5) looking down -z with
    // focal distance 5 it is the origin; after a quarter turn about y the view direction is
    // (-1,0,0), so the camera lands at (5,0,0).
    const SbVec3f centre = camera_->position.getValue() + dir * focal;
    const SbRotation turned = relative ? old * rotation : rotation;
    turned.multVec(SbVec3f(0, 0, -1), dir);
    camera_->orientation.setValue(turned);
    camera_->position.setValue(centre - dir * focal);
    scheduleRedraw();
}

void ZvMultiViewer::panCamera(const SbVec2f& point) {
    if (camera_ == nullptr) return;
    const SbViewVolume vv = getViewVolume();
    const float focal = camera_->focalDistance.getValue();
    const SbVec3f from = vv.getPlanePoint(focal, locator_);
    const SbVec3f to = vv.getPlanePoint(focal, point);
    // Both points are measured with the view volume from before the move. Dragging to the right
    // makes from - to point left, so the camera goes left and the scene follows the pointer.
    camera_->position.setValue(camera_->position.getValue() + (from - to));
    locator_ = point;
    scheduleRedraw();
}

void ZvMultiViewer::checkForCameraUpConstrain() {
    if (camera_ == nullptr || type_ == 0) return;
    const SbRotation o = camera_->orientation.getValue();
    SbVec3f dir, up;
    o.multVec(SbVec3f(0, 0, -1), dir);
    o.multVec(SbVec3f(0, 1, 0), up);
    // The up the camera would have with no roll: world up without its part
    // along the view direction.
    SbVec3f level = SbVec3f(0, 1, 0) - dir * dir.dot(SbVec3f(0, 1, 0));
    // Looking straight up or down, world up has no part across the view and level shrinks to
    // nothing. There is no direction to normalise, so the camera stays as it is.
    if (level.length() < 1e-6f) return;
    level.normalize();
    // Both vectors are in world space, so the correction comes after the camera's own rotation in
    // the product.
    camera_->orientation.setValue(o * SbRotation(up, level));
}

// Both points are ignored; the distance comes from the scene's bounding box alone.
void ZvMultiViewer::updateCameraFocalPoint(const SbVec3f*, const SbVec3f*) {
    if (camera_ == nullptr || scene_ == nullptr) return;
    SoGetBoundingBoxAction box(SbViewportRegion(size_[0], size_[1]));
    box.apply(scene_);
    const SbBox3f b = box.getBoundingBox();
    if (b.isEmpty()) return;
    SbVec3f dir;
    camera_->orientation.getValue().multVec(SbVec3f(0, 0, -1), dir);
    // The centre's distance measured along the view direction, not straight to it. A camera at
    // (0,0,5) looking down -z at a scene centred on the origin gets 5; a centre behind the camera
    // gives a negative value and is skipped below.
    const float along = (b.getCenter() - camera_->position.getValue()).dot(dir);
    if (along > 0 && std::isfinite(along)) camera_->focalDistance.setValue(along);
}

void ZvMultiViewer::scaleHeight(float factor) {
    if (camera_ == nullptr) return;
    camera_->scaleHeight(factor);
    scheduleRedraw();
}

SbViewVolume ZvMultiViewer::getViewVolume(float aspect) const {
    // Before the first scene graph the projections below work on this default volume, so their
    // results say nothing about a scene.
    if (camera_ == nullptr) return SbViewVolume();
    return camera_->getViewVolume(aspect);
}

SbLine ZvMultiViewer::projectPointToLine(const SbVec2f& point) const {
    SbLine line;
    getViewVolume().projectPointToLine(point, line);
    return line;
}

SbVec2f ZvMultiViewer::projectToScreen(const SbVec3f& world) const {
    SbVec3f screen;
    getViewVolume().projectToScreen(world, screen);
    return SbVec2f(screen[0], screen[1]);
}

bool ZvMultiViewer::pickPoint(const SbVec2s& pixel, float radius, SbVec3f& hit) const {
    if (camera_ == nullptr || scene_ == nullptr) return false;
    SoRayPickAction pick(SbViewportRegion(size_[0], size_[1]));
    pick.setPoint(pixel);
    pick.setRadius(radius);
    // Applied to the root, not the scene, because the ray through the pixel depends on the camera,
    // which is a child of the root.
    pick.apply(root_);
    SoPickedPoint* first = pick.getPickedPoint();
    if (first == nullptr) return false;
    hit = first->getPoint();
    return true;
}

bool ZvMultiViewer::processRedraw() {
    if (!redrawPending_) return false;
    std::vector<uint8_t> rgba = renderFrame();
    // The flag is still set here, so a later call tries the drawing again.
    if (rgba.empty()) return false;
    redrawPending_ = false;
    return present(rgba, size_[0], size_[1]);
}

std::vector<uint8_t> ZvMultiViewer::renderFrame() {
    if (camera_ == nullptr) return {};
    plat::GlOffscreenSurface surface(size_[0], size_[1]);
    // Declared after the surface, so on an early return the context is destroyed before the
    // surface it was made from.
    std::unique_ptr<plat::GlContext> context = surface.createContext(plat::GlFormat{});
    if (context == nullptr || !context->makeCurrent()) return {};
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Each frame has a context of its own: display lists cached in an
    // earlier one name nothing here, so the frame gets a cache context of
    // its own too, dropped with the context.
    static std::atomic<unsigned long> nextCacheContext{0x5A000000};
    // The counter is shared by all viewers, so two of them do not draw under the same number
    // either.
    const unsigned long cacheContext = nextCacheContext++;
    SoGLRenderAction action(SbViewportRegion(size_[0], size_[1]));
    action.setTransparencyType(SoGLRenderAction::TransparencyType(transparency_));
    action.setCacheContext(cacheContext);
    action.apply(root_);
    // The rows are read while the context is still current; after its release the drawing could no
    // longer be fetched.
    std::vector<uint8_t> rows = surface.readRows();
    context->releaseCurrent();
    context.reset();
    SoGLCacheContextElement::releaseContext(static_cast<int>(cacheContext));
    return rows;
}

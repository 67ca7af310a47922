/*
 * Shows a small sphere on one asset and turns dragging it over that asset's surface into commands
 * that set the asset's UV centre. An enable call ties the pin to an asset, setLocation places and
 * shows it, and disable lets go again. While a drag runs, handleEvent updates `uv` and `location`
 * from the picked point, and sendCommand reads these members together with their start values, so
 * they must be set before each call. The pin's place is kept in the asset's space; `worldToAsset`
 * links it to the world.
 */
#include <stageframer/KxPushPinDragger.h>

#include <LetterAsset/KxTypeFeedback.h>
#include <app/KxDoc.h>
#include <app/KxTarnelViewer.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSetUVCenterGesture.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <motion/KxMotionCmds.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSwitch.h>

#include <cmath>

namespace {

// Squared pixels the pointer must leave the press by before a drag starts.
constexpr int kPinDragThreshold = 16;

// The node comes back with one reference already taken, which the destructor gives up. Without it,
// the material that is swapped out of the appearance would be freed.
ZvMaterial* pinMaterial(const SbColor& diffuse, const SbColor& emissive, const SbColor& specular,
                        float shininess) {
    auto* material = new ZvMaterial;
    material->diffuseColor.setValue(diffuse);
    material->emissiveColor.setValue(emissive);
    material->specularColor.setValue(specular);
    material->shininess.setValue(shininess);
    material->ref();
    return material;
}

bool isLetterAsset(const KxAsset* asset) {
    return dynamic_cast<const KxLetterAssetServices*>(asset) != nullptr;
}

}  // namespace

SO_NODE_SOURCE(KxPushPinDragger, ZvTransform);

void KxPushPinDragger::initClass() {
    // KxStageFramer::initClasses runs at install and again for each framer, so a class that
    // already has its type is left alone.
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(KxPushPinDragger, ZvTransform, "KxPushPinDragger");
}

KxPushPinDragger::KxPushPinDragger() {
    SO_NODE_CONSTRUCTOR(KxPushPinDragger);
    normalMaterial = pinMaterial(SbColor(0.75f, 0.75f, 0.75f), SbColor(0.15f, 0.15f, 0.15f),
                                 SbColor(0.5f, 0.5f, 0.5f), 0.2f);
    activeMaterial = pinMaterial(SbColor(0, 0, 0), SbColor(1, 0.49f, 0.11f),
                                 SbColor(0.62f, 0.55f, 0.26f), 0.05f);
    sphere = new ZvSphere;
    sphere->radius.setValue(kPinRadius);
    appearance = new ZvAppearance;
    appearance->material.setValue(normalMaterial);
    auto* shape = new ZvShape;
    shape->appearance.setValue(appearance);
    shape->geometry.setValue(sphere);
    // The pin has an inner transform of its own; setLocation and setScale write to it and leave
    // the inherited transform fields as they are.
    pinTransform = new ZvTransform;
    pinTransform->addChild(shape);
    pinSwitch = new ZvSwitch;
    // Choice -1 draws no child, so the pin stays hidden until show(true) picks child 0.
    pinSwitch->whichChoice.setValue(-1);
    pinSwitch->addChild(pinTransform);
    addChild(pinSwitch);
}

KxPushPinDragger::~KxPushPinDragger() {
    // Only the materials were referenced by hand; the other nodes are held by their parents below
    // this one.
    normalMaterial->unref();
    activeMaterial->unref();
}

bool KxPushPinDragger::isShown() const { return pinSwitch->whichChoice.getValue() == 0; }

void KxPushPinDragger::show(bool on) { pinSwitch->whichChoice.setValue(on ? 0 : -1); }

// Sets id, asset and matrix together for both enable calls. Without a meta manager the three keep
// their old values; with an id that finds no asset, the asset becomes null and the matrix
// identity. Both cases hide the pin and return false. The matrix is a snapshot of the asset's
// placement at this moment.
bool KxPushPinDragger::takeAsset(const KxElementId& id) {
    if (metaMgr == nullptr) {
        show(false);
        return false;
    }
    assetId = id;
    auto* assets = dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr());
    asset = assets != nullptr && id.isValid() ? assets->findAsset(&id) : nullptr;
    worldToAsset =
        asset != nullptr ? asset->getLclToWorldMatrix(0).inverse() : SbMatrix::identity();
    if (asset == nullptr) {
        show(false);
        return false;
    }
    appearance->material.setValue(activeMaterial);
    return true;
}

void KxPushPinDragger::enable(const KxElementId& id) {
    if (!takeAsset(id)) return;
    // `uv` holds negated texture coordinates, as in handleEvent, so (-0.5, -0.5) stands for the
    // texture's middle at (0.5, 0.5).
    uv = SbVec2f(-0.5f, -0.5f);
    location = SbVec3f(0, 0, 0);
    // Makes the next setLocation call measure the sphere anew; that call is also what shows the
    // pin.
    radiusSet = false;
    if (isLetterAsset(asset)) asset->showPartsFeedback(true);
}

void KxPushPinDragger::enable(const KxElementId& id, SbVec3f where, SbVec2f texture) {
    if (!takeAsset(id)) return;
    uv = startUV = texture;
    location = startLocation = where;
    // Needs the matrix that takeAsset has just stored, as the size depends on the world position.
    setRadius(where);
    // Start, step and end go out at once, with equal start and current values, so the centre is
    // applied without a drag.
    sendCommand(0);
    sendCommand(1);
    sendCommand(2);
}

void KxPushPinDragger::disable() {
    // Parts feedback goes off while the asset pointer is still there to be told.
    if (asset != nullptr && isLetterAsset(asset)) asset->showPartsFeedback(false);
    assetId = KxElementId::mygInvalidID;
    asset = nullptr;
    worldToAsset = SbMatrix::identity();
    // With `pressed` cleared, the remaining events of a running drag go to the base class.
    pressed = moved = changed = false;
    show(false);
}

void KxPushPinDragger::setLocation(SbVec3f where) {
    location = where;
    if (metaMgr == nullptr || asset == nullptr) {
        show(false);
        return;
    }
    pinTransform->translation.setValue(where);
    // Only the first placement after enable(id) measures the sphere; later ones keep that radius
    // while the pin moves.
    if (!radiusSet) setRadius(where);
    show(true);
}

void KxPushPinDragger::setScale(const SbVec3f& factors) { pinTransform->scale.setValue(factors); }

SbVec3f KxPushPinDragger::getScale() const { return pinTransform->scale.getValue(); }

float KxPushPinDragger::getRadius() const { return sphere->radius.getValue(); }

// Scales the sphere with its depth so that it looks equally large near and far. The depth is
// measured along the view direction and divided by the distance from camera to view origin: with a
// depth of 20 and a distance of 10, the radius becomes twice kPinRadius. Without a viewer nothing
// changes and `radiusSet` stays as it was.
void KxPushPinDragger::setRadius(SbVec3f where) {
    auto* doc = metaMgr != nullptr ? dynamic_cast<KxDoc*>(metaMgr->getDoc()) : nullptr;
    KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr;
    if (viewer == nullptr) return;
    SbVec3f up, direction, origin, camera;
    float fieldOfView = 0;
    int basis = 0;
    viewer->getViewBasis(up, direction, origin, fieldOfView, basis);
    viewer->getCameraPosition(camera);
    direction.normalize();
    SbVec3f world;
    worldToAsset.inverse().multVecMatrix(where, world);
    const float reference = (origin - camera).length();
    const float radius = kPinRadius * direction.dot(world - camera) / reference;
    // A pin behind the camera or a camera on the view origin has no size to keep.
    if (std::isfinite(radius) && radius > 0.0f) sphere->radius.setValue(radius);
    radiusSet = true;
}

// Expects a point and an asset that are not null. Points on the pin itself do not count, or the
// pin would be dragged over its own surface.
bool KxPushPinDragger::isOnAsset(const SoPickedPoint* point) const {
    const SoPath* path = point->getPath();
    if (path == nullptr || path->containsNode(this)) return false;
    if (isLetterAsset(asset)) {
        // Walks from the picked node up towards the root; the first feedback node met decides,
        // even when it belongs to another asset.
        for (int i = 0; i < path->getLength(); ++i) {
            SoNode* node = path->getNodeFromTail(i);
            if (node != nullptr && node->isOfType(KxTypeFeedback::getClassTypeId()))
                return static_cast<KxTypeFeedback*>(node)->getAsset() == asset;
        }
        return false;
    }
    SoNode* root = asset->getTransform();
    return root != nullptr && path->containsNode(root);
}

const SoPickedPoint* KxPushPinDragger::hitOnAsset(SoHandleEventAction* action) const {
    const SoPickedPointList& points = action->getPickedPointList();
    for (int i = 0; i < points.getLength(); ++i) {
        const SoPickedPoint* point = points[i];
        if (point != nullptr && isOnAsset(point)) return point;
    }
    return nullptr;
}

void KxPushPinDragger::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr || asset == nullptr) {
        ZvTransform::handleEvent(action);
        return;
    }
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        // The whole list at once: a further pick would free the first point.
        const SoPickedPoint* first = action->getPickedPointList()[0];
        // A drag needs the pin as the frontmost hit and the asset somewhere behind it; other
        // presses are passed on.
        if (first == nullptr || first->getPath() == nullptr ||
            !first->getPath()->containsNode(this) || hitOnAsset(action) == nullptr) {
            ZvTransform::handleEvent(action);
            return;
        }
        action->setHandled();
        pressed = true;
        moved = changed = false;
        pressPosition = event->getPosition();
        startLocation = location;
        startUV = uv;
        return;
    }
    if (!pressed) {
        ZvTransform::handleEvent(action);
        return;
    }
    if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        action->setHandled();
        // A press that never passed the threshold has sent no stage 0 or 1, so it ends without a
        // stage 2.
        if (changed) sendCommand(2);
        pressed = changed = false;
        return;
    }
    if (!event->isOfType(SoLocation2Event::getClassTypeId())) {
        ZvTransform::handleEvent(action);
        return;
    }
    action->setHandled();
    const SbVec2s& at = event->getPosition();
    const int dx = at[0] - pressPosition[0];
    const int dy = at[1] - pressPosition[1];
    // A shift of (4, 0) gives 16 and still waits, (4, 1) gives 17 and starts the drag. Once
    // started, small moves count too.
    if (!moved && dx * dx + dy * dy <= kPinDragThreshold) return;
    const SoPickedPoint* hit = hitOnAsset(action);
    // Off the asset the pin keeps its last place, and the drag goes on when the pointer comes
    // back.
    if (hit == nullptr) return;
    if (isLetterAsset(asset))
        worldToAsset.multVecMatrix(hit->getPoint(), location);
    else
        location = hit->getObjectPoint();
    const SbVec4f& texture = hit->getTextureCoords();
    uv = SbVec2f(-texture[0], -texture[1]);
    // Stage 0 goes out once per drag and already carries the new `uv`; the values from the press
    // travel as the start values.
    if (!moved) sendCommand(0);
    sendCommand(1);
    moved = changed = true;
    // The pin stays under the pointer whoever applies the centre.
    setLocation(location);
}

void KxPushPinDragger::sendCommand(int stage) {
    auto* gesture = new KxSetUVCenterGesture(SbMatrix::identity());
    gesture->setWhatToMove(1);
    gesture->setUVCenter(uv);
    gesture->setStartUVCenter(startUV);
    gesture->setLocation(location);
    gesture->setStartLocation(startLocation);
    auto* cmd = new KxSetUVCenterCmd(QbString(""), nullptr);
    cmd->setGesture(gesture);
    cmd->setGestureStage(stage);
    KxCmdMgr::executeFor(metaMgr, cmd);
}

// The empty body keeps the pin and its children out of what a write action saves.
void KxPushPinDragger::write(SoWriteAction*) {}

// The render action's frame: the pre-pass, one frame drawn through the
// view, the transparent second pass, the clip distances, and the render
// objects it makes for particular nodes.
#include <playercore/YpRenderAction.h>

#include <playercore/YpBackground.h>
#include <playercore/YpCamera.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpFog.h>
#include <playercore/YpFrontToBackGroup.h>
#include <playercore/YpNode.h>
#include <playercore/YpRenderLightList.h>
#include <playercore/YpSFields.h>
#include <playercore/YpTransparentList.h>

#include <renderutil/TeskBackground.h>
#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskLineSet.h>
#include <renderutil/TeskView.h>

#include <algorithm>
#include <numeric>

namespace {
// The background cube's corners and texture coordinates, shared by the
// panorama faces of every Background.
const float kCubeCorners[8 * 3] = {-1, -1, 1,  1, -1, 1,  1, 1, 1,  -1, 1, 1,
                                   -1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1};
const float kCubeTexCoords[4 * 2] = {0, 0, 1, 0, 0, 1, 1, 1};
// Each face lists its corners counter-clockwise as seen from the cube's centre, in the order -z,
// -y, +z, -x, +x, +y; -1 ends a face.
const int32_t kCubeFaces[6][5] = {{4, 5, 6, 7, -1}, {0, 1, 5, 4, -1}, {1, 0, 3, 2, -1},
                                  {0, 4, 7, 3, -1}, {5, 1, 2, 6, -1}, {7, 6, 2, 3, -1}};
// Walks the texture corners (0,0), (1,0), (1,1), (0,1), matching the corner order of the faces.
const int32_t kCubeTexIndex[5] = {0, 1, 3, 2, -1};
// The twelve box edges as four open polylines (corner 4·maxX + 2·maxY + maxZ).
const int32_t kBoxEdges[20] = {0, 1, 3, 2, -1, 4, 0, 2, 6, -1, 5, 4, 6, 7, -1, 1, 5, 7, 3, -1};
const int32_t kBoxEdgeColours[4] = {0, 0, 0, 0};

template <class T>
T* make(TeskFactory* factory, TeskType type) {
    return factory ? static_cast<T*>(factory->create(type)) : nullptr;
}
}  // namespace

void YpRenderAction::resetFrame() {
    top_ = 0;
    stack_[0] = Entry();
    planeMask_ = kAllPlanes;
    modelViewValid_ = false;
}

void YpRenderAction::traverse(YpNode* root, uint32_t mask) {
    transformChanged_ = false;
    resetFrame();
    // Lights are only recorded in this pass; they stay in the list until renderFrame switches them
    // on.
    lights_->setActive(false);
    cameraChanged_ = camera_->takeChangedFlag();
    if (root) root->traverseFlagged(this, mask);
}

// No world: the view clears to the default colour.
bool YpRenderAction::drawNoWorld() {
    auto* background = make<TeskBackground>(factory_, TESK_BACKGROUND);
    if (!background) return false;
    background->setColor(clearColour_);
    view_->setBackground(background);
    const bool started = view_->startRender();
    background->release();
    return started;
}

// The headlight shines along the camera's view direction.
void YpRenderAction::switchOnHeadlight() {
    if (!headlightOn_ || !headlight_) return;
    auto* direction =
        static_cast<YpSFVec3f*>(headlight_->classField(YpDirectionalLight::kDirection));
    if (direction) {
        const KqrVec3f& d = camera_->getViewDirection();
        direction->value[0] = d.x;
        direction->value[1] = d.y;
        direction->value[2] = d.z;
        YpNodeFields::sendEventOut(headlight_->getFieldBlock(),
                                   headlight_->classFieldIndex(YpDirectionalLight::kDirection));
    }
    // Added after enableAll, so add switches it on itself. Lights recorded earlier take their
    // places first, and a full list leaves the headlight out.
    addDirectionalLight(headlight_);
}

void YpRenderAction::renderFrame(YpNode* root, YpBackground* background, YpFog* fog,
                                 YpFrontToBackGroup* frontToBack) {
    resetFrame();
    // Stays false on the early returns below, so that endFrame finishes only a frame that
    // startRender accepted.
    frameStarted_ = false;
    if (!view_) return;
    if (!root) {
        frameStarted_ = drawNoWorld();
        return;
    }
    camera_->applyToView(this);
    // Without the Background's render object there is no frame to draw.
    TeskBackground* object = background ? background->prepareRender(this) : nullptr;
    if (!object) return;
    view_->setBackground(object);
    loadModelMatrix();
    view_->setRenderOptions(TESK_OPT_PREPARING, TESK_OPT_PREPARING);
    if (fog) fog->applyToRender(this);
    if (!view_->startRender()) return;
    frameStarted_ = true;
    // From here on a light added to the list is switched on at once; those recorded beforehand
    // need enableAll.
    lights_->setActive(true);
    lights_->enableAll();
    switchOnHeadlight();
    if (frontToBack) frontToBack->render(this);
    view_->setRenderOptions(0, TESK_OPT_PREPARING);
    root->render(this);
    // The transparent shapes bring their own lights, held by reference in their entries, so the
    // list can be emptied here.
    lights_->removeAll();
    if ((frameFlags_ & kTransparencyOn) && transparent_->getCount() > 0) drawTransparentPass();
    lights_->setActive(false);
}

void YpRenderAction::endFrame() {
    // Only a frame that was started is shown.
    if (frameStarted_ && view_) view_->finishRender();
    frameStarted_ = false;
    transparent_->clear();
    lights_->removeAll();
}

// ---- transparency

int YpRenderAction::deferTransparentShape(YpNode* shape) {
    if (!shape) return 0;
    const YpBox3f& box = shape->getBoundingBox();
    KqrVec3f centre;
    if (!box.isEmpty())
        centre.setValue((box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                        (box.min[2] + box.max[2]) / 2);
    // The distance runs from the camera to the centre of the box in world space, one value for the
    // whole shape.
    getMatrix().multVecMatrix(centre, centre);
    const float distance = (centre - camera_->getPosition()).length();
    return transparent_->append(shape, getMatrix(), distance, *lights_);
}

int YpRenderAction::getNumDeferred() const { return transparent_->getCount(); }

// The reference must not outlive clearDeferred or endFrame, which empty the entry behind it.
const YpTransparentEntry& YpRenderAction::getDeferred(int i) const { return transparent_->get(i); }

void YpRenderAction::clearDeferred() { transparent_->clear(); }

// Farthest first, each shape with the lights it had when it was held back.
void YpRenderAction::drawTransparentPass() {
    const int n = transparent_->getCount();
    // Indices are sorted instead of the entries, which carry light lists. The array does not
    // shrink, so only its first n places count. Distances 5, 12 and 8 give the order 1, 2, 0.
    if (sortIndex_.size() < size_t(n)) sortIndex_.resize(size_t(n));
    std::iota(sortIndex_.begin(), sortIndex_.begin() + n, 0);
    std::sort(sortIndex_.begin(), sortIndex_.begin() + n, [this](int a, int b) {
        return transparent_->get(a).distance > transparent_->get(b).distance;
    });
    view_->setBlending(true);
    frameFlags_ |= kTransparentPass;
    loadModelMatrix();
    for (int i = 0; i < n; ++i) {
        YpTransparentEntry& entry = transparent_->get(sortIndex_[size_t(i)]);
        lights_->removeAll();
        // These lights are given in world values, so they are switched on while the view has the
        // bottom matrix, before the shape's own is pushed.
        for (YpRenderLight* light : entry.lights) lights_->addExisting(light);
        // The stored matrix already leads to world space; it must be pushed over the bottom entry,
        // or the parents' transforms would count twice.
        pushMatrix(entry.matrix);
        entry.shape->render(this);
        popMatrix();
        lights_->removeAll();
    }
    view_->setBlending(false);
    frameFlags_ &= ~kTransparentPass;
}

// ---- clip distances

void YpRenderAction::adjustClipDistances(const YpBox3f& sceneBox, float nearDistance,
                                         float farDistance, float ratio) {
    if (nearDistance > 0 && farDistance > 0) {
        camera_->setNearDistance(nearDistance);
        camera_->setFarDistance(farDistance);
        return;
    }
    // The box in eye space (position and orientation only).
    KqrMatrix translate, rotate;
    translate.setTranslate(-camera_->getPosition());
    rotate.setRotate(camera_->getOrientation().inverse());
    YpBox3f box = sceneBox;
    box.transform(translate * rotate);
    // The eye looks along -z, so the box's lowest z is its far end: z from -20 to -2 gives a far
    // distance of 20 and a near one of 2.
    float farEye = -box.min[2];
    if (box.isEmpty() || !(farEye > 0)) return;  // nothing in front of the eye
    if (!(ratio > 0)) ratio = 0.001f;
    const float nearEye = -box.max[2];
    // A given near distance acts as a lower limit. Otherwise the near plane stays at or above a
    // share of the far distance: with the eye inside a box reaching 20 away and a ratio of 0.001
    // it becomes 0.02, where the box alone would give a negative value.
    const float nearNew = nearDistance > 0 && nearEye <= nearDistance
                              ? nearDistance
                              : std::max(nearEye, farEye * ratio);
    // With a given near distance of 0.01 in use and a ratio of 0.001, a box reaching 5000 away is
    // cut at 1000, which bounds the ratio of far to near.
    if (!(farDistance > 0) && farEye > nearNew * 100 / ratio) farEye = nearNew * 100 / ratio;
    // A margin of five per cent at both ends keeps faces on the box's edge from being clipped: 2
    // and 20 become 1.9 and 21.
    camera_->setNearDistance(nearNew * 0.95f);
    camera_->setFarDistance(farEye * 1.05f);
}

// ---- render objects for particular nodes

TeskFaceSet* YpRenderAction::createPanoramaFace(int index) {
    if (index < 0 || index > 5 || !factory_) return nullptr;
    // Both arrays are made once per renderer and kept for later faces; releaseRendererObjects lets
    // them go. If one could not be made, the next call tries again.
    if (!panoramaCoords_) {
        panoramaCoords_ = make<TeskCoordArray>(factory_, TESK_COORD_ARRAY);
        if (panoramaCoords_) panoramaCoords_->setData(kCubeCorners, 8);
    }
    if (!panoramaTexCoords_) {
        panoramaTexCoords_ = make<TeskTexCoordArray>(factory_, TESK_TEXCOORD_ARRAY);
        if (panoramaTexCoords_) panoramaTexCoords_->setData(kCubeTexCoords, 4);
    }
    auto* face = make<TeskFaceSet>(factory_, TESK_FACE_SET);
    if (!face || !panoramaCoords_ || !panoramaTexCoords_) {
        if (face) face->release();
        return nullptr;
    }
    face->setCoords(panoramaCoords_);
    face->setCoordIndex(kCubeFaces[index], 5);
    face->setTexCoords(panoramaTexCoords_);
    face->setTexCoordIndex(kCubeTexIndex, 5);
    face->setFlags(TESK_FACE_CONVEX | TESK_FACE_CCW | TESK_FACE_SOLID, 31);
    return face;
}

void YpRenderAction::drawBoxOutline(const YpBox3f& box, const float colour[3]) {
    if (box.isEmpty() || !view_) return;
    float corners[8 * 3];
    for (int c = 0; c < 8; ++c) {
        // Bits 4, 2 and 1 pick the maximum in x, y and z, the numbering that kBoxEdges uses:
        // corner 4 is (max, min, min).
        corners[3 * c] = c & 4 ? box.max[0] : box.min[0];
        corners[3 * c + 1] = c & 2 ? box.max[1] : box.min[1];
        corners[3 * c + 2] = c & 1 ? box.max[2] : box.min[2];
    }
    auto* lines = make<TeskLineSet>(factory_, TESK_LINE_SET);
    auto* coords = make<TeskCoordArray>(factory_, TESK_COORD_ARRAY);
    auto* colours = make<TeskColorArray>(factory_, TESK_COLOR_ARRAY);
    if (lines && coords && colours) {
        coords->setData(corners, 8);
        colours->setData(colour, 1);
        lines->setCoords(coords);
        lines->setCoordIndex(kBoxEdges, 20);
        lines->setColors(colours);
        lines->setColorIndex(kBoxEdgeColours, 4);
        view_->setMaterial(nullptr);
        lines->draw(view_);
    }
    // Runs on failure as well, releasing whatever was made.
    for (TeskObject* o : {static_cast<TeskObject*>(lines), static_cast<TeskObject*>(coords),
                          static_cast<TeskObject*>(colours)})
        if (o) o->release();
}

/*
 * Builds the light's picture once, in the constructor, and afterwards changes only switches,
 * points and colours. One switch shows or hides everything; beneath it are the arrow's switch, a
 * switch between star and lamp, and the aim line, while the circle's switch hangs under the star.
 * The parts are laid out along the Y axis and the node's own rotation turns them to the light's Z
 * axis. Kind, distance and arrow state have no fields of their own: they are read back from the
 * switches and translations.
 */
#include <framework/KxApp.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <light/KxLightIcon.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBillboard.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSwitch.h>

#include <cmath>
#include <vector>

namespace {
constexpr int kLightCirclePoints = 32;
// 32 steps make the full turn, so the circle's points are evenly spaced and none is doubled.
constexpr float kLightCircleStep = 0.19634955f;  // 2 pi / 32
constexpr float kLightHalfTurn = 1.5707964f;

const SbVec3f kLightStarPoints[] = {
    {0, 0, 0},
    {-0.108281f, -0.261413f, 0},
    {-0.070711f, -0.070711f, 0},
    {-0.261413f, -0.108281f, 0},
    {-0.1f, 0, 0},
    {-0.261413f, 0.108281f, 0},
    {-0.070711f, 0.070711f, 0},
    {-0.108281f, 0.261413f, 0},
    {0, 0.1f, 0},
    {0.108281f, 0.261413f, 0},
    {0.070711f, 0.070711f, 0},
    {0.261413f, 0.108281f, 0},
    {0.1f, 0, 0},
    {0.261413f, -0.108281f, 0},
    {0.070711f, -0.070711f, 0},
    {0.108281f, -0.261413f, 0},
    {0, -0.1f, 0},
};
// Sixteen triangles. Odd points are the tips, about 0.28 from the centre; even ones are the centre
// and the notches at 0.1. lightStar picks its colours by this parity, so keep it when changing
// points.
const int32_t kLightStarTriangles[] = {3, 4,  2,  4,  0,  2,  1, 2,  16, 2,  0,  16, 15, 16, 14, 16,
                                       0, 14, 13, 14, 12, 14, 0, 12, 11, 12, 10, 12, 0,  10, 9,  10,
                                       8, 10, 0,  8,  7,  8,  6, 8,  0,  6,  0,  4,  6,  4,  5,  6};

const SbVec3f kLightLampPoints[] = {
    {-1, 1, 1},
    {-1, -1, 1},
    {1, 1, 1},
    {1, -1, 1},
    {1, 1, -1},
    {1, -1, -1},
    {-1, 1, -1},
    {-1, -1, -1},
    {-1.72604f, 1.96958f, -1.8743f},
    {-1.72604f, -1.85754f, -1.8743f},
    {-1.72604f, -1.85754f, 1.95283f},
    {-1.72604f, 1.96958f, 1.95283f},
    {-1.72604f, -1.85754f, 0.996047f},
    {-1.72604f, -1.85754f, -0.917518f},
    {-1.72604f, 1.96958f, 0.996047f},
    {-1.72604f, 1.96958f, -0.917518f},
};
// The first six quads are the sides of a cube, the last four are flaps that open outwards from its
// -X side.
const int32_t kLightLampQuads[] = {0, 1, 3,  2,  4, 5,  7,  6, 6, 7,  1,  0, 2, 3,
                                   5, 4, 6,  0,  2, 4,  1,  7, 5, 3,  6,  7, 9, 8,
                                   0, 1, 10, 11, 7, 13, 12, 1, 6, 15, 14, 0};

ZvCoordinate* lightPoints(const SbVec3f* points, int count) {
    auto* coord = new ZvCoordinate;
    coord->point.setValues(0, count, points);
    return coord;
}

// Polygons of `corners` vertices each, every one ended by -1.
std::vector<int32_t> lightFaces(const int32_t* index, int count, int corners) {
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(index[i]);
        // Three corners turn 3, 4, 2, 4, 0, 2 into 3, 4, 2, -1, 4, 0, 2, -1. A last polygon short
        // of corners would get no end mark.
        if (i % corners == corners - 1) out.push_back(-1);
    }
    return out;
}

ZvShape* lightShape(ZvNode* geometry, ZvAppearance* appearance) {
    auto* shape = new ZvShape;
    if (appearance != nullptr) shape->appearance.setValue(appearance);
    shape->geometry.setValue(geometry);
    return shape;
}

ZvTransform* lightPlaced(const SbVec3f& translation, ZvNode* child) {
    auto* xf = new ZvTransform;
    xf->translation.setValue(translation);
    xf->addChild(child);
    return xf;
}

ZvIndexedFaceSet* lightStar() {
    auto* faces = new ZvIndexedFaceSet;
    faces->coord.setValue(lightPoints(kLightStarPoints, 17));
    const int n = static_cast<int>(std::size(kLightStarTriangles));
    const std::vector<int32_t> index = lightFaces(kLightStarTriangles, n, 3);
    faces->coordIndex.setValues(0, static_cast<int>(index.size()), index.data());
    // The tips (odd points) orange, the rest yellow.
    std::vector<int32_t> colors;
    // The -1 marks are kept so that the colour list runs parallel to the point list.
    for (int32_t k : index) colors.push_back(k < 0 ? -1 : k % 2);
    faces->colorIndex.setValues(0, static_cast<int>(colors.size()), colors.data());
    auto* color = new ZvColor;
    const SbColor palette[] = {SbColor(1, 0.891186f, 0), SbColor(1, 0.302545f, 0)};
    color->color.setValues(0, 2, palette);
    faces->color.setValue(color);
    faces->ccw.setValue(FALSE);
    // Both sides are drawn, whichever way the triangles wind.
    faces->solid.setValue(FALSE);
    faces->convex.setValue(FALSE);
    faces->creaseAngle.setValue(0.5f);
    return faces;
}

ZvIndexedFaceSet* lightLamp() {
    auto* faces = new ZvIndexedFaceSet;
    faces->coord.setValue(lightPoints(kLightLampPoints, 16));
    const std::vector<int32_t> index =
        lightFaces(kLightLampQuads, static_cast<int>(std::size(kLightLampQuads)), 4);
    faces->coordIndex.setValues(0, static_cast<int>(index.size()), index.data());
    faces->solid.setValue(FALSE);
    faces->convex.setValue(TRUE);
    faces->creaseAngle.setValue(0.5f);
    return faces;
}

ZvIndexedLineSet* lightLines(int points, const std::vector<int32_t>& index) {
    auto* lines = new ZvIndexedLineSet;
    // Placeholders only: setDistance moves the line's second point and rebuildCircle places the
    // ring.
    std::vector<SbVec3f> zero(static_cast<size_t>(points), SbVec3f(0, 0, 0));
    lines->coord.setValue(lightPoints(zero.data(), points));
    lines->coordIndex.setValues(0, static_cast<int>(index.size()), index.data());
    return lines;
}

ZvCoordinate* lightCoordOf(ZvShape* shape) {
    // The casts are unchecked, so pass only shapes made from lightLines.
    auto* lines = static_cast<ZvIndexedLineSet*>(shape->geometry.getValue());
    return lines != nullptr ? static_cast<ZvCoordinate*>(lines->coord.getValue()) : nullptr;
}
}  // namespace

SO_NODE_SOURCE(KxLightIcon, ZvTransform);

void KxLightIcon::initClass() {
    // makeIcon calls this for each icon; the class is registered the first time only.
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(KxLightIcon, ZvTransform, "KxLightIcon");
}

KxLightIcon::KxLightIcon() {
    SO_NODE_CONSTRUCTOR(KxLightIcon);
    material = new ZvMaterial;
    material->ambientIntensity.setValue(0.2f);
    material->diffuseColor.setValue(SbColor(1, 1, 1));
    material->specularColor.setValue(SbColor(0, 0, 0));
    material->shininess.setValue(0.0f);
    material->emissiveColor.setValue(SbColor(0.7f, 0.7f, 0.7f));
    auto* appearance = new ZvAppearance;
    // Lamp and arrow share this appearance, so setColor reaches both through one material. The
    // star has its own palette and ignores the light's colour.
    appearance->material.setValue(material);

    arrowSwitch = new ZvSwitch;
    arrowSwitch->whichChoice.setValue(-1);
    circleSwitch = new ZvSwitch;
    circleSwitch->whichChoice.setValue(-1);

    auto* billboard = new ZvBillboard;
    billboard->axisOfRotation.setValue(SbVec3f(0, 0, 0));
    billboard->addChild(lightShape(lightStar(), nullptr));
    billboard->addChild(circleSwitch);
    auto* star = lightPlaced(SbVec3f(0, 0, 0), billboard);
    star->scale.setValue(SbVec3f(0.5f, 0.5f, 0.5f));

    auto* lamp = lightPlaced(SbVec3f(0, 0, 0), lightShape(lightLamp(), appearance));
    lamp->scale.setValue(SbVec3f(0.157238f, 0.0595214f, 0.0595215f));
    // Turns the lamp's -X side, where the flaps are, to +Y, towards the aim point.
    lamp->rotation.setValue(SbRotation(SbVec3f(0, 0, 1), -kLightHalfTurn));

    typeSwitch = new ZvSwitch;
    typeSwitch->whichChoice.setValue(0);
    // The order matters: setType uses the child's index, 0 for the star and 1 for the lamp.
    typeSwitch->addChild(star);
    typeSwitch->addChild(lamp);

    lineShape = lightShape(lightLines(2, {0, 1}), nullptr);

    auto* body = new ZvGroup;
    body->addChild(arrowSwitch);
    body->addChild(typeSwitch);
    body->addChild(lineShape);
    visibilitySwitch = new ZvSwitch;
    visibilitySwitch->whichChoice.setValue(0);
    visibilitySwitch->addChild(body);
    addChild(visibilitySwitch);

    arrowGroup = new ZvGroup;
    // The arrow starts outside the scene and emptySwitch takes it out again, so the icon holds its
    // own reference; otherwise the first removal would delete it. The circle is held for the same
    // reason.
    arrowGroup->ref();
    auto* cone = new ZvCone;
    cone->bottomRadius.setValue(0.1f);
    cone->height.setValue(1.0f / 6.0f);
    // The cone reaches from y 0 down to -1/6, with its tip at the aim point; the shaft goes on
    // from there to -1/2.
    arrowGroup->addChild(lightPlaced(SbVec3f(0, -1.0f / 12.0f, 0), lightShape(cone, appearance)));
    auto* shaft = new ZvCylinder;
    shaft->radius.setValue(0.05f);
    shaft->height.setValue(1.0f / 3.0f);
    arrowGroup->addChild(lightPlaced(SbVec3f(0, -1.0f / 3.0f, 0), lightShape(shaft, appearance)));

    std::vector<int32_t> ring;
    for (int i = 0; i < kLightCirclePoints; ++i) ring.push_back(i);
    // Returning to point 0 closes the ring.
    ring.push_back(0);
    circleShape = lightShape(lightLines(kLightCirclePoints, ring), nullptr);
    circleShape->ref();

    // Has to follow the making of the line and the circle, since setDistance and rebuildCircle
    // skip parts that are still null.
    setDistance(0.5f);
    // A quarter turn back about X takes (0, -d, 0) to (0, 0, d). With the translation of (0, 0,
    // -d) the star or lamp lands on the light's origin and the aim point at (0, 0, -d).
    rotation.setValue(SbRotation(SbVec3f(1, 0, 0), -kLightHalfTurn));
}

KxLightIcon::~KxLightIcon() {
    if (arrowGroup != nullptr) arrowGroup->unref();
    if (circleShape != nullptr) circleShape->unref();
}

int KxLightIcon::getType() const {
    return typeSwitch != nullptr ? typeSwitch->whichChoice.getValue() : 0;
}

void KxLightIcon::setType(int type) {
    if (typeSwitch == nullptr) return;
    typeSwitch->whichChoice.setValue(type != 0 ? 1 : 0);
    // The selection mark depends on the kind, so a visible one is swapped: the circle for the
    // arrow or the reverse. The new choice must already be set, because showArrow asks getType.
    if (arrowIsShowing()) {
        hideArrow();
        showArrow();
    }
    KxMetaMgr* meta = findMetaMgr();
    auto* motion =
        meta != nullptr ? dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()) : nullptr;
    if (motion != nullptr) {
        motion->updateDraggerSizes();
        motion->resetTriSkewerAsset();
    }
}

void KxLightIcon::setDistance(float distance) {
    if (visibilitySwitch == nullptr || lineShape == nullptr) return;
    if (ZvCoordinate* coord = lightCoordOf(lineShape))
        coord->point.set1Value(1, SbVec3f(0, -distance, 0));
    // Both pictures move, not only the visible one, so a later change of kind keeps the distance.
    for (int i = 0; typeSwitch != nullptr && i < typeSwitch->getNumChildren(); ++i)
        static_cast<ZvTransform*>(typeSwitch->getChild(i))
            ->translation.setValue(SbVec3f(0, -distance, 0));
    translation.setValue(SbVec3f(0, 0, -distance));
    rebuildCircle(distance);
}

float KxLightIcon::getDistance() const {
    if (visibilitySwitch == nullptr || typeSwitch == nullptr) return 0;
    const int chosen = typeSwitch->whichChoice.getValue();
    if (chosen < 0 || chosen >= typeSwitch->getNumChildren()) return 0;
    // Reads back what setDistance stored: a distance of 2 puts the child at y -2. With no valid
    // choice the answer is 0.
    return -static_cast<ZvTransform*>(typeSwitch->getChild(chosen))->translation.getValue()[1];
}

void KxLightIcon::rebuildCircle(float radius) {
    if (circleShape == nullptr) return;
    ZvCoordinate* coord = lightCoordOf(circleShape);
    if (coord == nullptr) return;
    float a = 0;
    for (int i = 0; i < kLightCirclePoints; ++i) {
        // With radius 2, point 0 is (2, 0, 0) and point 8, a quarter turn on, is about (0, 2, 0).
        coord->point.set1Value(i, SbVec3f(radius * std::cos(a), radius * std::sin(a), 0));
        a += kLightCircleStep;
    }
}

void KxLightIcon::emptySwitch(ZvSwitch* sw) {
    if (sw == nullptr) return;
    // Switched off first, so the choice never names a child that is gone.
    sw->whichChoice.setValue(-1);
    if (sw->getNumChildren() > 0) sw->removeAllChildren();
}

void KxLightIcon::showOnly(ZvSwitch* sw, ZvNode* child) {
    if (sw == nullptr || child == nullptr) return;
    // A repeated call (every light of a document hears each selection
    // change) must not stack copies under the switch.
    if (sw->getNumChildren() != 1 || sw->getChild(0) != child) {
        // This releases the previous child, which survives only if someone else holds a reference,
        // as the icon does for its arrow and circle.
        sw->removeAllChildren();
        sw->addChild(child);
    }
    sw->whichChoice.setValue(0);
}

void KxLightIcon::hideArrow() {
    emptySwitch(arrowSwitch);
    emptySwitch(circleSwitch);
}

void KxLightIcon::showArrow() {
    if (getType() != 0) {
        // The other switch is emptied too, so arrow and circle are never shown together.
        showOnly(arrowSwitch, arrowGroup);
        emptySwitch(circleSwitch);
    } else {
        emptySwitch(arrowSwitch);
        showOnly(circleSwitch, circleShape);
    }
}

int KxLightIcon::arrowIsShowing() const {
    // Looks only at the two switches, so the answer can be 1 while the whole icon is hidden.
    return (arrowSwitch != nullptr && arrowSwitch->whichChoice.getValue() >= 0) ||
                   (circleSwitch != nullptr && circleSwitch->whichChoice.getValue() >= 0)
               ? 1
               : 0;
}

void KxLightIcon::setColor(const SbColor& color) {
    material->diffuseColor.setValue(color);
    // Scales a copy for the glow: (1, 0.5, 0) glows as (0.7, 0.35, 0). White gives the
    // constructor's 0.7 grey.
    SbColor glow = color;
    glow *= 0.7f;
    material->emissiveColor.setValue(glow);
}

// The arrow and circle switches stay as they are, so a selected light has its mark again after
// show.
void KxLightIcon::hide() { visibilitySwitch->whichChoice.setValue(-1); }

void KxLightIcon::show() { visibilitySwitch->whichChoice.setValue(0); }

bool KxLightIcon::isShown() const { return visibilitySwitch->whichChoice.getValue() == 0; }

KxMetaMgr* KxLightIcon::findMetaMgr() {
    // The icon has no link to its light or document, so it takes the active one; null without an
    // application.
    KxApp* app = KxApp::getApp();
    return app != nullptr ? app->getActiveMetaMgr() : nullptr;
}

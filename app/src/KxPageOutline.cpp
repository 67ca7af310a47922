/*
 * Draws the page guide in a scene group, as a dashed cross or a page rectangle, and fits a
 * viewpoint to the page size. buildPageGuide creates the transform and shape once, and
 * setPageOutline then swaps only the shape's geometry. The guide must be the group's first child,
 * because that is where the shape is looked for.
 */
#include <app/KxPageOutline.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>

#include <algorithm>
#include <cmath>

namespace {
// Turns pixels into scene units: a page 576 pixels wide is 8 units wide.
constexpr float kxPagePixelsPerUnit = 72.0f;
constexpr float kxPageDash = 0.375f;

// Walks from the group's first child, a transform, to that transform's first child. Any other
// structure gives null, and the caller then leaves the group alone.
ZvShape* kxPageShape(ZvGroup* group) {
    if (group == nullptr || group->getNumChildren() < 1) return nullptr;
    auto* transform = dynamic_cast<ZvTransform*>(group->getChild(0));
    if (transform == nullptr || transform->getNumChildren() < 1) return nullptr;
    return dynamic_cast<ZvShape*>(transform->getChild(0));
}

// 19 dashes on the x axis and 17 on the y axis, each its own polyline.
ZvIndexedLineSet* kxPageDashedCross() {
    auto* lines = new ZvIndexedLineSet;
    auto* coordinates = new ZvCoordinate;
    int point = 0, index = 0;
    // Each dash adds two points and three indices, the last being the -1 that ends a polyline.
    // Without it the dashes would join into one line.
    auto dash = [&](float from, bool onX) {
        const float to = from + kxPageDash;
        coordinates->point.set1Value(point, onX ? SbVec3f(from, 0, 0) : SbVec3f(0, from, 0));
        coordinates->point.set1Value(point + 1, onX ? SbVec3f(to, 0, 0) : SbVec3f(0, to, 0));
        lines->coordIndex.set1Value(index++, point);
        lines->coordIndex.set1Value(index++, point + 1);
        lines->coordIndex.set1Value(index++, -1);
        point += 2;
    };
    // Dashes start 0.75 apart and are 0.375 long, so gaps equal dashes. On x the last starts at
    // -6.9375 + 13.5 = 6.5625 and ends at 6.9375, which centres the row on the origin. The y row
    // runs from -6.1875 to 6.1875 in the same way.
    for (int i = 0; i < 19; ++i) dash(-6.9375f + 0.75f * float(i), true);
    for (int i = 0; i < 17; ++i) dash(-6.1875f + 0.75f * float(i), false);
    lines->coord.setValue(coordinates);
    return lines;
}

ZvIndexedLineSet* kxPageRectangle(float w, float h) {
    auto* lines = new ZvIndexedLineSet;
    auto* coordinates = new ZvCoordinate;
    // The first corner is repeated as the fifth point to close the outline.
    const SbVec3f corners[5] = {{-w / 2, h / 2, 0},
                                {w / 2, h / 2, 0},
                                {w / 2, -h / 2, 0},
                                {-w / 2, -h / 2, 0},
                                {-w / 2, h / 2, 0}};
    for (int i = 0; i < 5; ++i) {
        coordinates->point.set1Value(i, corners[i]);
        lines->coordIndex.set1Value(i, i);
    }
    lines->coord.setValue(coordinates);
    return lines;
}
}  // namespace

void buildPageGuide(ZvGroup* group) {
    if (group == nullptr) return;
    auto* material = new ZvMaterial;
    material->diffuseColor.setValue(SbColor(0, 1, 1));
    material->ambientIntensity.setValue(1);
    material->specularColor.setValue(SbColor(0, 1, 1));
    material->emissiveColor.setValue(SbColor(0, 1, 1));
    material->shininess.setValue(1);
    material->transparency.setValue(0.5f);
    auto* appearance = new ZvAppearance;
    appearance->material.setValue(material);
    auto* shape = new ZvShape;
    shape->appearance.setValue(appearance);
    shape->geometry.setValue(kxPageDashedCross());
    auto* transform = new ZvTransform;
    transform->addChild(shape);
    group->addChild(transform);
}

// Only the geometry is replaced, so the material set by buildPageGuide stays in force.
void setPageOutline(ZvGroup* group, bool showRectangle, int widthPixels, int heightPixels) {
    ZvShape* shape = kxPageShape(group);
    if (shape == nullptr) return;
    shape->geometry.setValue(showRectangle
                                 ? kxPageRectangle(float(widthPixels) / kxPagePixelsPerUnit,
                                                   float(heightPixels) / kxPagePixelsPerUnit)
                                 : kxPageDashedCross());
}

void fitViewpointToPage(int widthPixels, int heightPixels, bool fit, ZvViewpoint* viewpoint) {
    if (!fit || viewpoint == nullptr) return;
    // The angle is fitted to the shorter side. For 576 by 432 pixels, half of it is 432 / 144 = 3
    // units, and from z = 10 the field of view is 2 * atan(0.3), about 0.58 radians.
    const int smaller = std::min(widthPixels, heightPixels);
    if (smaller < 1) return;
    // A viewpoint in the page's plane has no distance to fit by.
    const float z = viewpoint->position.getValue()[2];
    if (z == 0.0f) return;
    const float halfSide = float(smaller) / (2.0f * kxPagePixelsPerUnit);
    viewpoint->fieldOfView.setValue(2.0f * std::atan(halfSide / z));
}

/*
 * Builds the marker as a small scene: a switch holding one group, and in it two line shapes for
 * the axes and three scaled rings. The constructor makes the geometry once, and afterwards show
 * and hide only move the switch's choice. The rings share one coordinate node and differ just in
 * scale and colour. initClass has to run before the first icon is constructed.
 */
#include <scenecore/SbColor.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSwitch.h>
#include <target/KxTargetIcon.h>

#include <cmath>
#include <vector>

namespace {
// Half the icon's height.
constexpr float kTargetIconRadius = 0.25f;
// The point count and the step belong together: 32 steps of 0.19634955 make one full turn, so
// changing one means changing the other.
constexpr int kTargetRingPoints = 32;
constexpr float kTargetRingStep = 0.19634955f;  // 2 pi / 32

// Makes one shape of coloured lines. In the index list -1 ends a line, and with the diffuse colour
// black the emissive colour alone decides what is seen.
ZvShape* targetLines(ZvCoordinate* coord, const std::vector<int32_t>& index,
                     const SbColor& emissive) {
    auto* material = new ZvMaterial;
    material->diffuseColor.setValue(SbColor(0, 0, 0));
    material->emissiveColor.setValue(emissive);
    auto* appearance = new ZvAppearance;
    appearance->material.setValue(material);
    auto* lines = new ZvIndexedLineSet;
    lines->coord.setValue(coord);
    lines->coordIndex.setValues(0, static_cast<int>(index.size()), index.data());
    auto* shape = new ZvShape;
    shape->appearance.setValue(appearance);
    shape->geometry.setValue(lines);
    return shape;
}

ZvCoordinate* targetPoints(const std::vector<SbVec3f>& points) {
    auto* coord = new ZvCoordinate;
    coord->point.setValues(0, static_cast<int>(points.size()), points.data());
    return coord;
}

// Wraps the shape in its own transform, so that one shape can appear at several sizes.
ZvTransform* targetScaled(float factor, ZvShape* shape) {
    auto* xf = new ZvTransform;
    xf->scale.setValue(SbVec3f(factor, factor, factor));
    xf->addChild(shape);
    return xf;
}
}  // namespace

SO_NODE_SOURCE(KxTargetIcon, ZvTransform);

void KxTargetIcon::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(KxTargetIcon, ZvTransform, "KxTargetIcon");
}

KxTargetIcon::KxTargetIcon() {
    SO_NODE_CONSTRUCTOR(KxTargetIcon);
    const float r = kTargetIconRadius;
    // The whole x axis and the negative y and z half axes in dark red, the
    // positive y and z half axes in red.
    ZvShape* back = targetLines(
        targetPoints({{-r, 0, 0}, {r, 0, 0}, {0, -r, 0}, {0, 0, 0}, {0, 0, -r}, {0, 0, 0}}),
        {0, 1, -1, 2, 3, -1, 4, 5, -1}, SbColor(0.4f, 0, 0));
    // Both lines use point 1, the origin, as an end: 0 to 1 is the z half axis, 1 to 2 the y half
    // axis.
    ZvShape* front = targetLines(targetPoints({{0, 0, r}, {0, 0, 0}, {0, r, 0}}),
                                 {0, 1, -1, 1, 2, -1}, SbColor(1, 0, 0));
    std::vector<SbVec3f> ring;
    std::vector<int32_t> ringIndex;
    for (int k = 0; k < kTargetRingPoints; ++k) {
        const float a = static_cast<float>(k) * kTargetRingStep;
        ring.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
        ringIndex.push_back(k);
    }
    // Returns to the first point to close the ring, which gives 33 indexes for 32 points.
    ringIndex.push_back(0);
    ZvCoordinate* ringCoord = targetPoints(ring);
    ZvShape* red = targetLines(ringCoord, ringIndex, SbColor(1, 0, 0));
    ZvShape* white = targetLines(ringCoord, ringIndex, SbColor(1, 1, 1));

    auto* group = new ZvGroup;
    group->addChild(back);
    group->addChild(front);
    // Scaling the 0.25 ring gives radii of 0.1875 and 0.0625 in red and 0.125 in white; the red
    // shape is a child of two transforms.
    group->addChild(targetScaled(0.75f, red));
    group->addChild(targetScaled(0.25f, red));
    group->addChild(targetScaled(0.5f, white));
    iconSwitch = new ZvSwitch;
    // The icon's own reference keeps the pointer valid even if the switch is taken out of the
    // children; the destructor gives it back.
    iconSwitch->ref();
    iconSwitch->addChild(group);
    addChild(iconSwitch);
}

KxTargetIcon::~KxTargetIcon() {
    if (iconSwitch != nullptr) iconSwitch->unref();
}

void KxTargetIcon::show() { iconSwitch->whichChoice.setValue(0); }

// Choice 0 is the group, the switch's only child, and -1 draws no child.
void KxTargetIcon::hide() { iconSwitch->whichChoice.setValue(-1); }

bool KxTargetIcon::isShown() const { return iconSwitch->whichChoice.getValue() == 0; }

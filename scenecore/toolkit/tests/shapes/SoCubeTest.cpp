// The cube: faces picked with their part numbers and texture coordinates,
// materials per face, and its box.

#include "ShapeTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoCubeDetail.h>
#include <scenecore/SoMaterialBindingElement.h>

namespace {

class SoCubeTest : public ShapeTest {};

TEST_F(SoCubeTest, EachFaceIsPickedWithItsPart) {
    struct Case {
        const char* name;
        SbVec3f from;
        int part;
        SbVec3f normal;
    } cases[] = {
        {"front", SbVec3f(0.5f, 0.5f, 9), 0, SbVec3f(0, 0, 1)},
        {"back", SbVec3f(0.5f, 0.5f, -9), 1, SbVec3f(0, 0, -1)},
        {"left", SbVec3f(-9, 0.5f, 0.5f), 2, SbVec3f(-1, 0, 0)},
        {"right", SbVec3f(9, 0.5f, 0.5f), 3, SbVec3f(1, 0, 0)},
        {"top", SbVec3f(0.5f, 9, 0.5f), 4, SbVec3f(0, 1, 0)},
        {"bottom", SbVec3f(0.5f, -9, 0.5f), 5, SbVec3f(0, -1, 0)},
    };
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(new StateNode(
        [](SoState* s) { SoMaterialBindingElement::set(s, SoMaterialBindingElement::PER_FACE); }));
    auto* cube = new SoCube;
    cube->width.setValue(4);
    root->addChild(cube);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        pick.setRay(c.from, -c.from);
        pick.apply(root);
        const SoPickedPoint* pp = pick.getPickedPoint();
        ASSERT_NE(pp, nullptr);
        EXPECT_TRUE(NearVec(pp->getNormal(), c.normal));
        const auto* detail = static_cast<const SoCubeDetail*>(pp->getDetail());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->getPart(), c.part);
        EXPECT_EQ(pp->getMaterialIndex(), c.part);
    }
    // Texture coordinates run over each face: the front's centre is (0.5, 0.5).
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0, 0, 9), SbVec3f(0, 0, -1));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    const SbVec4f& tc = pick.getPickedPoint()->getTextureCoords();
    EXPECT_FLOAT_EQ(tc[0], 0.5f);
    EXPECT_FLOAT_EQ(tc[1], 0.5f);
    EXPECT_FLOAT_EQ(tc[3], 1.0f);

    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(root);
    EXPECT_TRUE(NearVec(box.getBoundingBox().getMin(), SbVec3f(-2, -1, -1)));
    EXPECT_TRUE(NearVec(box.getBoundingBox().getMax(), SbVec3f(2, 1, 1)));
    root->unref();
}

}  // namespace

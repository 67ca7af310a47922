// The cube: faces picked with their part numbers and texture coordinates,
// materials per face, and its box.

#include "ShapeTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoCubeDetail.h>
#include <scenecore/SoMaterialBindingElement.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SoCubeTest : public ShapeTest {};

// The part numbers run front, back, left, right, top, bottom from 0 to 5. With materials bound per
// face, the material index of a hit must equal its part number.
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
    // Has to stand before the cube, because traversal passes state on to later siblings.
    root->addChild(new StateNode(
        [](SoState* s) { SoMaterialBindingElement::set(s, SoMaterialBindingElement::PER_FACE); }));
    auto* cube = new SoCube;
    // Moves the left and right faces to x = -2 and x = 2, while height and depth keep their
    // default of 2. The box check at the end relies on this.
    cube->width.setValue(4);
    root->addChild(cube);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        // Aiming along -from sends the ray through the origin. The front ray starts at (0.5, 0.5,
        // 9) and meets z = 1 at x = y = 0.5 / 9, about 0.056, well inside the face. The nearest
        // hit is the face on the side the ray comes from.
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
    // The reference points into the pick action's result, so it is good only while that action
    // lives and is not applied again.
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

TEST_F(SoCubeTest, DrawsItsFacesInOneBlockWithAMaterialPerFace) {
    struct Case {
        const char* name;
        bool perFace;
        // One entry for each face in drawing order, as the four colour bytes in hex: red, green,
        // blue, alpha.
        std::vector<std::string> faceColors;
    } cases[] = {
        {"overall", false, std::vector<std::string>(6, "ff 00 00 ff")},
        // Two colours: faces past the last one keep it.
        {"per face",
         true,
         {"ff 00 00 ff", "00 ff 00 ff", "00 ff 00 ff", "00 ff 00 ff", "00 ff 00 ff",
          "00 ff 00 ff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        auto* root = new PushGroup;
        root->ref();
        // Being static, the colours and the packer can be used in the lambda without a capture,
        // and they outlive the traversal.
        static const SbColor colors[2] = {SbColor(1, 0, 0), SbColor(0, 1, 0)};
        static SoColorPacker packer;
        bool perFace = c.perFace;
        root->addChild(new StateNode([perFace](SoState* s) {
            if (perFace) SoMaterialBindingElement::set(s, SoMaterialBindingElement::PER_FACE);
            SoLazyElement::setDiffuse(s, StateNode::current(), 2, colors, &packer);
        }));
        root->addChild(new SoCube);
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.apply(root);
        root->unref();

        std::vector<std::string> lines = rec.take();
        auto begin = std::find(lines.begin(), lines.end(), "glBegin(GL_QUADS)");
        ASSERT_NE(begin, lines.end());
        // rfind with position 0 matches only at the start of the line, so this counts glBegin
        // calls of any mode and rules out a second block.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("glBegin", 0) == 0; }),
                  1);
        // The colour in force at each face's normal.
        std::string color;
        // The current colour is GL state, so one sent before glBegin still applies inside the
        // block. The prefix is 12 characters long and the four hex bytes with their spaces take
        // 11, hence substr(12, 11).
        for (auto it = lines.begin(); it != begin; ++it)
            if (it->rfind("glColor4ubv(", 0) == 0) color = it->substr(12, 11);
        std::vector<std::string> faceColors;
        int vertices = 0;
        // A colour counts for a face only if it was sent before that face's normal. The six
        // expected entries also demand one normal for each face: a normal for each vertex would
        // give 24.
        for (auto it = begin; it != lines.end() && *it != "glEnd()"; ++it) {
            if (it->rfind("glColor4ubv(", 0) == 0) color = it->substr(12, 11);
            if (it->rfind("glNormal3fv(", 0) == 0) faceColors.push_back(color);
            if (it->rfind("glVertex3fv(", 0) == 0) ++vertices;
        }
        EXPECT_EQ(faceColors, c.faceColors);
        // Six quads of four vertices each.
        EXPECT_EQ(vertices, 24);
    }
}

}  // namespace

/*
 * Checks the index lists, points, normals, texture coordinates and box that a Cone yields for its
 * switches and dimensions. The shape under test has a ring of 16 points, numbered 0 to 15 from -Z,
 * and the apex as point 16. The expected sizes follow from that: 16 side triangles of four entries
 * each, and one 16-sided bottom face. Dimensions not above zero must be refused before a face set
 * is created.
 */
#include "RecordingRender.h"

#include <playercore/YpCone.h>

#include <gtest/gtest.h>

TEST(YpConeTest, SideAndBottomChooseTheListsAndTheBox) {
    struct Case {
        const char* fields;
        size_t entries;
        int triangles;
        // Also fixes the lower bound, which is expected at minus its absolute value. For 1 the box
        // runs from -1 to 1; for -1 both ends are -1, the flat disc of a cone without its side.
        float boxTop;  // NaN: empty box
    } cases[] = {
        {"", 81, 30, 1},
        {"side FALSE", 17, 14, -1},
        {"bottom FALSE", 64, 16, 1},
        {"side FALSE bottom FALSE", 0, 0, NAN},
        {"bottomRadius 2 height 4", 81, 30, 2},
    };
    // The counts add up from two parts. The side takes 16 * 4 = 64 entries and 16 triangles; the
    // bottom takes 16 points and a -1, 17 entries, which split into 14 triangles. Together that is
    // 81 and 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF C Cone { ") + c.fields + " }"));
        auto* cone = static_cast<YpCone*>(scene.node("C"));
        RecordingFaceSet* faces = scene.faceSetOf(cone);
        ASSERT_NE(faces, nullptr);
        EXPECT_EQ(faces->coordIndex.size(), c.entries);
        // The three index lists run in parallel, entry for entry, so a switch that drops a part
        // has to drop it from each of them.
        EXPECT_EQ(faces->normalIndex.size(), c.entries);
        EXPECT_EQ(faces->texCoordIndex.size(), c.entries);
        EXPECT_EQ(int(preparedTriangles(faces).size()), c.triangles);
        const YpBox3f& box = cone->getBoundingBox();
        // NaN compares unequal even to itself, so the empty-box case has to be picked out with
        // isnan.
        if (std::isnan(c.boxTop)) {
            EXPECT_TRUE(box.isEmpty());
        } else {
            EXPECT_FLOAT_EQ(box.max[1], c.boxTop);
            EXPECT_FLOAT_EQ(box.min[1], -std::fabs(c.boxTop));
        }
    }
}

TEST(YpConeTest, ScaledConesGetTheirOwnPointsAndNormals) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF A Cone {} DEF B Cone {} DEF C Cone { bottomRadius 2 height 4 }"));
    RecordingFaceSet* a = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("A")));
    RecordingFaceSet* b = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("B")));
    RecordingFaceSet* c = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("C")));
    // The unit cone is one table; the apex and ring scale with the size.
    EXPECT_EQ(a->coords->getData(), b->coords->getData());
    const std::vector<float> points = valuesOf(c->coords, 3);
    // The 16 ring points take floats 0 to 47, so the apex starts at 48. With height 4 it sits at y
    // = 2, half the height above the origin.
    EXPECT_EQ(std::vector<float>(points.begin() + 48, points.end()), (std::vector<float>{0, 2, 0}));
    EXPECT_FLOAT_EQ(points[1], -2);
    EXPECT_FLOAT_EQ(points[2], -2);  // point 0 on -Z
    // The side normal leans by the cone's slope: (r, h) = (2, 4) as (1, 2).
    const std::vector<float> normals = valuesOf(c->normals, 3);
    // The normal is (h, r) scaled to length one, outward and up: for r = 2 and h = 4 the y part is
    // 2 / sqrt(20) = 0.4472 and the outward part 4 / sqrt(20) = 0.8944, negative because point 0
    // faces -Z.
    EXPECT_NEAR(normals[1], 0.4472136f, 1e-6);
    EXPECT_NEAR(normals[2], -0.8944272f, 1e-6);
}

TEST(YpConeTest, TheSideTextureWrapsOnceWithItsSeamOnMinusZ) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF C Cone {}"));
    RecordingFaceSet* faces = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("C")));
    const std::vector<float> tex = valuesOf(faces->texCoords, 2);
    // Side triangle 15 closes the ring at point 0: s from 15/16 to 1.
    const std::vector<int32_t> last(faces->coordIndex.begin() + 60, faces->coordIndex.begin() + 64);
    EXPECT_EQ(last, (std::vector<int32_t>{15, 0, 16, -1}));
    EXPECT_FLOAT_EQ(tex[2 * size_t(faces->texCoordIndex[60])], 15.0f / 16);
    // Entry 61 refers to point 0, yet reads s = 1. The separate texture index makes this possible;
    // reusing the point index would tie the point to a single s on both sides of the seam.
    EXPECT_FLOAT_EQ(tex[2 * size_t(faces->texCoordIndex[61])], 1.0f);
}

TEST(YpConeTest, InvalidDimensionsAreReportedAndNeverDrawn) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF C Cone { height 0 } DEF D Cone { bottomRadius -1 }"));
    // Each node breaks one dimension and leaves the other at its default, 1 for the radius and 2
    // for the height, which is why those defaults turn up in the messages.
    for (const char* name : {"C", "D"}) {
        auto* cone = static_cast<YpCone*>(scene.node(name));
        EXPECT_EQ(scene.build(cone)->kind, YpGeometryRenderObject::kInvalid);
        EXPECT_TRUE(cone->getBoundingBox().isEmpty());
    }
    EXPECT_TRUE(logged(capture, "Cone has invalid radius (1.000000) or height (0.000000)"));
    EXPECT_TRUE(logged(capture, "Cone has invalid radius (-1.000000) or height (2.000000)"));
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 0);
}

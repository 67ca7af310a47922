/*
 * Checks the sweep of a cross-section along a spine: the points, the side and cap index lists, the
 * orientation at each spine point, and the box. Points are stored one whole cross-section per
 * spine point, so point i of section s is s * crossSectionCount + i. The point array is filled by
 * a build, so tests build before they read it. Oversized inputs have to be refused with the array
 * still empty.
 */
#include "RecordingRender.h"

#include <playercore/YpExtrusion.h>

#include <gtest/gtest.h>

namespace {
// Point i of the sweep.
KqrVec3f pointOf(const YpExtrusion* e, int i) { return KqrVec3f(&e->getPoints()[size_t(3 * i)]); }
}  // namespace

TEST(YpExtrusionTest, TheDefaultIsABoxWithTwoCaps) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF E Extrusion {}"));
    auto* extrusion = static_cast<YpExtrusion*>(scene.node("E"));
    RecordingFaceSet* faces = scene.faceSetOf(extrusion);
    ASSERT_NE(faces, nullptr);
    // Five cross-section points, the last repeating the first, at two spine points make 10. The
    // sides are four squares of two triangles, 4 * 2 * 4 = 32 entries, and each cap adds 6, giving
    // 44.
    EXPECT_EQ(extrusion->getNumPoints(), 10);
    const std::vector<int32_t>& index = faces->coordIndex;
    ASSERT_EQ(index.size(), 44u);
    EXPECT_EQ(std::vector<int32_t>(index.begin(), index.begin() + 8),
              (std::vector<int32_t>{0, 1, 5, -1, 1, 6, 5, -1}));
    // The caps start at entry 32. They are wound in opposite directions, 0 3 2 1 at the start and
    // 5 6 7 8 at the end, so that each faces outward.
    EXPECT_EQ(std::vector<int32_t>(index.begin() + 32, index.end()),
              (std::vector<int32_t>{0, 3, 2, 1, 0, -1, 5, 6, 7, 8, 5, -1}));
    // Cap texture indices start at 10, just past the ones used by the 10 swept points, and both
    // caps draw on the same entries.
    EXPECT_EQ(std::vector<int32_t>(faces->texCoordIndex.begin() + 32, faces->texCoordIndex.end()),
              (std::vector<int32_t>{10, 13, 12, 11, 10, -1, 10, 11, 12, 13, 10, -1}));
    EXPECT_EQ(faces->getTexCoordCount(), 20);
    const YpBox3f& box = extrusion->getBoundingBox();
    EXPECT_EQ(std::vector<float>(box.min, box.min + 3), (std::vector<float>{-1, 0, -1}));
    EXPECT_EQ(std::vector<float>(box.max, box.max + 3), (std::vector<float>{1, 1, 1}));
}

TEST(YpExtrusionTest, SpinesTurnTheCrossSectionPlanes) {
    struct Case {
        const char* name;
        const char* fields;
        int point;  // of the cross-section (1 0) at the last spine point
        KqrVec3f at;
    } cases[] = {
        // +Y turns onto +X: the plane's x axis (the point (1 0)) onto -Y.
        {"straight along +X", "spine [ 0 0 0, 1 0 0, 2 0 0 ]", 2, KqrVec3f(2, -1, 0)},
        {"all points alike", "spine [ 3 3 3, 3 3 3, 3 3 3 ]", 2, KqrVec3f(4, 3, 3)},
        // Closed: the first plane comes from the closing points, and the
        // last plane is the first.
        {"closed", "spine [ 0 0 0, 1 0 0, 1 0 -1, 0 0 0 ]", 3, KqrVec3f(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF E Extrusion { crossSection [ 1 0, 0 1 ] ") +
                               c.fields + " }"));
        auto* extrusion = static_cast<YpExtrusion*>(scene.node("E"));
        // The points are read directly from the node, without a face set, so the sweep has to be
        // built here first.
        scene.build(extrusion);
        // Two cross-section points per spine point put (1 0) of spine point n at 2 * n: point 4
        // for n = 2 and point 6 for n = 3.
        const KqrVec3f p = pointOf(extrusion, 2 * c.point);
        EXPECT_TRUE(p.equals(c.at, 1e-10f)) << p.x << " " << p.y << " " << p.z;
        if (std::string(c.name) == "closed") {
            // Compared exactly, without a tolerance, because on a closed spine the end must meet
            // the start with no gap.
            EXPECT_EQ(pointOf(extrusion, 0), p);
        }
    }
}

TEST(YpExtrusionTest, ANegativeScaleIsReportedPerSpinePointAndSweptAsOne) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF E Extrusion { scale [ -1 2 ] }"));
    auto* extrusion = static_cast<YpExtrusion*>(scene.node("E"));
    scene.build(extrusion);
    // One scale pair serves both points of the default spine, and each of them reports it, hence
    // two messages.
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_TRUE(
        logged(capture, "Extrusion scale is -1.000000. It must be greater than or equal to 0.0"));
    // The first default cross-section point is (1 1). Its x scale of -1 is swept as 1 and its z
    // scale of 2 is kept, giving (1, 0, 2).
    EXPECT_TRUE(pointOf(extrusion, 0).equals(KqrVec3f(1, 0, 2), 1e-10f));
}

TEST(YpExtrusionTest, NewEventsRebuildTheArraysAtTheirNewSize) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF E Extrusion {}"));
    auto* extrusion = static_cast<YpExtrusion*>(scene.node("E"));
    scene.build(extrusion);
    scene.cascade([&] { sendList<float>(extrusion, "set_spine", {0, 0, 0, 0, 1, 0, 0, 2, 0}, 3); });
    RecordingFaceSet* faces = scene.faceSetOf(extrusion);
    EXPECT_EQ(extrusion->getNumPoints(), 15);
    // Three spine points leave two stretches of four squares, 2 * 4 * 2 * 4 = 64 side entries. The
    // caps still take 12, as they depend only on the cross-section.
    EXPECT_EQ(faces->coordIndex.size(), 64u + 12u);
    EXPECT_FLOAT_EQ(extrusion->getBoundingBox().max[1], 2);
}

TEST(YpExtrusionTest, AnExtrusionWhoseListsWouldNotFitIsRefusedBeforeAnythingIsMade) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF E Extrusion {}"));
    auto* extrusion = static_cast<YpExtrusion*>(scene.node("E"));
    // 65536 cross-section and spine points: 2^32 points.
    scene.cascade([&] {
        // Only the list lengths matter here, so one value fills them. The point count of 2^32
        // would wrap to 0 in 32 bits and look like a small sweep.
        sendList<float>(extrusion, "set_crossSection", std::vector<float>(2 * 65536, 0.5f), 2);
        sendList<float>(extrusion, "set_spine", std::vector<float>(3 * 65536, 0.5f), 3);
    });
    EXPECT_EQ(scene.build(extrusion)->kind, YpGeometryRenderObject::kInvalid);
    EXPECT_TRUE(extrusion->getBoundingBox().isEmpty());
    // No room for points was taken before the size check failed.
    EXPECT_TRUE(extrusion->getPoints().empty());
    EXPECT_TRUE(logged(capture,
                       "Extrusion has too many points (65536 cross-section points x "
                       "65536 spine points)"));
}

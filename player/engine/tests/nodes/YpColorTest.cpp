/*
 * Covers how the data nodes hand their values to the renderer and how they announce changes. A
 * render array normally points straight at the field's own values; the Color node switches to a
 * clamped copy only while some component is out of range. The array object itself stays the same
 * through these switches, so it is compared by pointer. Render arrays are requested inside a
 * cascade, with the scene's action passed in.
 */
#include "RecordingRender.h"

#include <playercore/YpColor.h>
#include <playercore/YpCoordinate.h>

#include <gtest/gtest.h>

TEST(YpColorTest, ComponentsOutsideUnitRangeAreReportedOnceAndHandedOverClamped) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF C Color { color [ 0 0 0, 0.5 0.5 0.5, 1.5 0 -2, 2 2 2 ] }"));
    auto* color = static_cast<YpColor*>(scene.node("C"));
    TeskDataArray* array = nullptr;
    scene.cascade([&] { array = color->getRenderArray(&scene.action); });
    ASSERT_NE(array, nullptr);
    // Elements 2 and 3 are both out of range, but only the first is reported. Both are still
    // clamped: (1.5 0 -2) becomes (1 0 0) and (2 2 2) becomes (1 1 1).
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_TRUE(logged(capture, "Color node has a RGB value (element 2) outside range [0-1]"));
    EXPECT_EQ(valuesOf(array, 3),
              (std::vector<float>{0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 0, 0, 1, 1, 1}));
    // The clamped values live in a separate copy, so the field keeps what the author of the world
    // wrote.
    EXPECT_NE(array->getData(), color->getValues());
    // Asked again without a change: the same array, nothing read again.
    scene.cascade([&] { EXPECT_EQ(color->getRenderArray(&scene.action), array); });
    EXPECT_EQ(capture.count(), 1u);
    // Corrected: the field's own values again, and no copy kept.
    scene.cascade([&] { sendList<float>(color, "color", {0.25f, 0.5f, 1}, 3); });
    scene.cascade([&] { EXPECT_EQ(color->getRenderArray(&scene.action), array); });
    EXPECT_EQ(array->getData(), color->getValues());
    EXPECT_TRUE(color->getClampedValues().empty());
    EXPECT_EQ(capture.count(), 1u);
}

TEST(YpColorTest, DataNodesTellTheirHoldersTheirOwnChangeMask) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF F IndexedFaceSet { coord DEF P Coordinate {} color DEF C Color {} "
                   "normal DEF N Normal {} texCoord DEF T TextureCoordinate {} }"));
    struct Masks : YpNodeAuditor {
        std::vector<uint32_t> seen;
        void childChanged(uint32_t mask, YpNode*) override { seen.push_back(mask); }
    };
    // Each row gives a DEF name, the field to change and the one mask its holders must receive.
    // The masks differ by node type, which lets a geometry tell which of its parts is stale.
    for (auto [name, field, mask] : {std::tuple("P", "point", 0x10u),
                                     {"C", "color", 0x08u},
                                     {"N", "vector", 0x40u},
                                     {"T", "point", 0x20u}}) {
        SCOPED_TRACE(name);
        YpNode* node = scene.node(name);
        Masks masks;
        node->addHolder(&masks);
        scene.cascade([&] { sendList<float>(node, field, {0, 0, 0}, name[0] == 'T' ? 2 : 3); });
        // The auditor is a local of this loop pass while the node lives on, so it has to be
        // unregistered before it goes out of scope.
        node->removeHolder(&masks);
        EXPECT_EQ(masks.seen, std::vector<uint32_t>{mask});
    }
    // An empty list is an array of no values.
    auto* coord = static_cast<YpCoordinate*>(scene.createBuiltinNode("Coordinate"));
    // The node was created outside the loaded world, so the test keeps its own reference while it
    // uses the node and gives it back at the end.
    coord->ref();
    TeskDataArray* array = nullptr;
    scene.cascade([&] { array = coord->getRenderArray(&scene.action); });
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->getCount(), 0);
    coord->unref();
}

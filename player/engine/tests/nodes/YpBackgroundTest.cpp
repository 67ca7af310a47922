// Background: the band table of sky and ground colours, binding, and the
// background object it gives the render action.

#include "NodeTestSupport.h"

#include <playercore/YpBackground.h>
#include <playercore/YpBindStacks.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Band = YpBackground::Band;

// Elevations in the table run from -kHalfPi, straight down, through 0 at the horizon to kHalfPi,
// straight up.
constexpr float kHalfPi = 1.5707964f;

// Colours lie flat as red, green, blue, so the number of values should be a multiple of 3: six
// floats are two colours.
struct Colours {
    std::vector<float> values;
    int count() const { return int(values.size() / 3); }
};

// Prints the whole table into the failure message, because one wrong band is hard to judge without
// its neighbours.
std::string describe(const std::vector<Band>& bands) {
    std::string text;
    for (const Band& b : bands) {
        char line[96];
        std::snprintf(line, sizeof line, "(%.4f: %.3g %.3g %.3g) ", double(b.elevation),
                      double(b.colour[0]), double(b.colour[1]), double(b.colour[2]));
        text += line;
    }
    return text;
}

// Sky angles are measured down from the zenith, ground angles up from the nadir. A sky angle of
// 0.2 therefore lies at kHalfPi - 0.2 = 1.3708 and a ground angle of 0.2 at 0.2 - kHalfPi =
// -1.3708.
TEST(YpBackgroundTest, TheBandTable) {
    struct Case {
        const char* name;
        Colours sky;
        std::vector<float> skyAngles;
        Colours ground;
        std::vector<float> groundAngles;
        std::vector<Band> expected;
    };
    // About 0.0008 above the horizon, which is close enough that the cases using it expect no
    // separate band at 0.
    const float edge = kHalfPi - 1.57f;
    // Bands are listed from the bottom up, and two at one elevation mark an edge, with the colour
    // below it first. A single colour, or equal colours of one kind, shrinks to one band at
    // elevation 0. In the ground hemisphere case the horizon gets the mean of both colours: (0.5 +
    // 0.3) / 2 = 0.4.
    const Case cases[] = {
        {"nothing: black", {}, {}, {}, {}, {{0, {0, 0, 0}}}},
        {"one sky colour", {{0, 0, 1}}, {}, {}, {}, {{0, {0, 0, 1}}}},
        {"two equal sky colours", {{0, 0, 1, 0, 0, 1}}, {1}, {}, {}, {{0, {0, 0, 1}}}},
        {"two equal ground colours", {}, {}, {{0, 1, 0, 0, 1, 0}}, {1}, {{0, {0, 1, 0}}}},
        {"a sky down to the horizon",
         {{0, 0, 1, 1, 1, 1}},
         {1.57f},
         {},
         {},
         {{-kHalfPi, {1, 1, 1}}, {edge, {1, 1, 1}}, {edge, {1, 1, 1}}, {kHalfPi, {0, 0, 1}}}},
        {"a ground hemisphere with its mean at the horizon",
         {},
         {},
         {{0, 0.5f, 0, 0, 0.3f, 0}},
         {3.1416f},
         {{-kHalfPi, {0, 0.5f, 0}}, {0, {0, 0.4f, 0}}, {kHalfPi, {0, 0.3f, 0}}}},
        {"colours beyond the angles are ignored",
         {{0, 0, 1, 1, 1, 1, 1, 0, 0}},
         {1.57f},
         {},
         {},
         {{-kHalfPi, {1, 1, 1}}, {edge, {1, 1, 1}}, {edge, {1, 1, 1}}, {kHalfPi, {0, 0, 1}}}},
        {"no edge near the horizon: the horizon gets its own",
         {{0, 0, 1, 1, 1, 1}},
         {0.2f},
         {{0, 1, 0, 0, 1, 0}},
         {0.2f},
         {{-kHalfPi, {0, 1, 0}},
          {0.2f - kHalfPi, {0, 1, 0}},
          {0.2f - kHalfPi, {1, 1, 1}},
          {0, {1, 1, 1}},
          {kHalfPi - 0.2f, {1, 1, 1}},
          {kHalfPi - 0.2f, {1, 1, 1}},
          {kHalfPi, {0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Band> bands = YpBackground::buildBands(
            c.sky.values.data(), c.sky.count(), c.skyAngles.data(), int(c.skyAngles.size()),
            c.ground.values.data(), c.ground.count(), c.groundAngles.data(),
            int(c.groundAngles.size()));
        // This must stop the test on a mismatch, since the loop below indexes expected by the size
        // of bands.
        ASSERT_EQ(bands.size(), c.expected.size()) << describe(bands);
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_NEAR(bands[i].elevation, c.expected[i].elevation, 1e-5f) << describe(bands);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(bands[i].colour[k], c.expected[i].colour[k], 1e-5f) << describe(bands);
        }
    }
}

// Of two Backgrounds the first in the file is bound, and only that one carries the flag.
TEST(YpBackgroundTest, TheBoundBackgroundIsFlaggedAndWithoutRendererGivesNoObject) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A Background { skyColor 0 0 1 } DEF B Background {}"));
    auto* a = static_cast<YpBackground*>(scene.node("A"));
    auto* b = static_cast<YpBackground*>(scene.node("B"));
    EXPECT_EQ(scene.stacks.getTop(YpBindStacks::kBackground), a);
    EXPECT_EQ(a->getContentFlags(), YpBackground::kBoundFlag);
    EXPECT_EQ(b->getContentFlags(), 0u);
    // The root gathers flags from its children, so it is masked to look at this one bit alone.
    EXPECT_EQ(scene.root->getContentFlags() & YpBackground::kBoundFlag, YpBackground::kBoundFlag);
    // The render action of the node tests has no renderer.
    EXPECT_EQ(a->prepareRender(&scene.renderAction), nullptr);
    // Binding B must move the flag: A loses it and B gains it once the scene has drained.
    scene.cascade([&] { sendBool(b, "set_bind", true); });
    scene.drain();
    EXPECT_EQ(a->getContentFlags(), 0u);
    EXPECT_EQ(b->getContentFlags(), YpBackground::kBoundFlag);
}

}  // namespace

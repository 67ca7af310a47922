#include "NodeTestSupport.h"

#include <playercore/YpInterpolator.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Brackets and commas become blanks so that stream extraction sees bare numbers: "[1 0 0, 0 1 0]"
// gives six floats. Reading stops at the first thing that is no number, and empty text gives an
// empty list.
std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    std::string cleaned;
    for (char c : text) cleaned += c == '[' || c == ']' || c == ',' ? ' ' : c;
    std::istringstream in(cleaned);
    float v;
    while (in >> v) out.push_back(v);
    return out;
}

// value_changed of the world's node I after set_fraction.
std::vector<float> valueAt(NodeScene& scene, float fraction) {
    YpNode* i = scene.node("I");
    std::string text;
    scene.cascade([&] {
        sendFloat(i, "set_fraction", fraction);
        // The value is written inside the cascade, straight after the event, so the node must have
        // computed it by the time the send returns.
        text = written([&](std::FILE* f) { fieldOf(i, "value_changed")->writeValue(f, 0, 0); });
    });
    return numbers(text);
}

void expectNear(const std::vector<float>& got, const std::vector<float>& want) {
    // A difference in length ends the comparison here, before the loop could index past the
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << k;
}

TEST(YpInterpolatorTest, ValuesForFractions) {
    struct Case {
        const char* name;
        const char* node;
        float fraction;
        // Colours blend by hue, saturation and value: a quarter lies midway between red and green,
        // giving full yellow 1 1 0 rather than 0.5 0.5 0. From black to blue, half saturation and
        // half value give 0.25 0.25 0.5. List interpolators divide values by keys, rounding down:
        // 7 points for 2 keys make 3 per key, and the last is ignored. With 2 positions for 3
        // keys, 0.75 falls in the last interval, which uses the last two positions: midway from 0
        // to 2 is 1.
        std::vector<float> value;
        const char* logText;  // logged once when set
    } cases[] = {
        {"linear", "ScalarInterpolator { key [0 1] keyValue [0 10] }", 0.25f, {2.5f}, nullptr},
        {"below the first key",
         "ScalarInterpolator { key [0.5 1] keyValue [3 10] }",
         0.1f,
         {3},
         nullptr},
        {"above the last key",
         "ScalarInterpolator { key [0 1] keyValue [3 10] }",
         5,
         {10},
         nullptr},
        {"equal keys give the later",
         "ScalarInterpolator { key [0 0.5 0.5 1] keyValue [1 2 3 4] }",
         0.5f,
         {3},
         nullptr},
        {"no keys",
         "ScalarInterpolator { keyValue [1 2] }",
         0.5f,
         {0},
         "ScalarInterpolator: # keys (0)  !=  # keyValues (2)"},
        {"hue between red and green",
         "ColorInterpolator { key [0 0.5 1] keyValue [1 0 0, 0 1 0, 0 0 1] }",
         0.25f,
         {1, 1, 0},
         nullptr},
        {"black takes the target hue",
         "ColorInterpolator { key [0 1] keyValue [0 0 0, 0 0 1] }",
         0.5f,
         {0.25f, 0.25f, 0.5f},
         nullptr},
        {"more colours than keys",
         "ColorInterpolator { key [0 1] keyValue [1 0 0, 0 0 1, 0 1 0] }",
         1,
         {0, 0, 1},
         "ColorInterpolator: # keys (2)  !=  # keyValues (3)"},
        {"points per key",
         "CoordinateInterpolator { key [0 1] keyValue [0 0 0, 1 1 1, 2 2 2, 10 10 10, 11 11 11, "
         "12 12 12, 99 99 99] }",
         0.5f,
         {5, 5, 5, 6, 6, 6, 7, 7, 7},
         "CoordinateInterpolator: The number of keyValues (7)  is not an integer multiple of the "
         "number of keys (2)"},
        {"a single key sends all its points",
         "CoordinateInterpolator { key [0.5] keyValue [1 2 3, 4 5 6] }",
         0.9f,
         {1, 2, 3, 4, 5, 6},
         nullptr},
        {"slerp halfway",
         "OrientationInterpolator { key [0 1] keyValue [0 1 0 0, 0 1 0 3.14159] }",
         0.5f,
         {0, 1, 0, 1.570795f},
         nullptr},
        {"normals made unit length",
         "NormalInterpolator { key [0 1] keyValue [1 0 0, 0 0 1, 0 1 0, 0 0 1] }",
         0.5f,
         {0.7071068f, 0.7071068f, 0, 0, 0, 1},
         nullptr},
        {"one position for three keys",
         "PositionInterpolator { key [0 0.5 1] keyValue [4 5 6] }",
         0.75f,
         {4, 5, 6},
         "PositionInterpolator: # keys (3)  !=  # keyValues (1)"},
        {"fewer positions than keys use the last two",
         "PositionInterpolator { key [0 0.5 1] keyValue [0 0 0, 2 0 0] }",
         0.75f,
         {1, 0, 0},
         "PositionInterpolator: # keys (3)  !=  # keyValues (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF I ") + c.node));
        expectNear(valueAt(scene, c.fraction), c.value);
        if (!c.logText) {
            EXPECT_EQ(capture.count(), 0u);
            continue;
        }
        // The same fraction is sent again with key and keyValue unchanged, which would show up as
        // a second message if the mismatch were reported per event.
        valueAt(scene, c.fraction);
        size_t times = 0;
        for (auto& line : capture.lines())
            times += line.second.find(c.logText) != std::string::npos;
        EXPECT_EQ(times, 1u) << "once after each change of key or keyValue";
    }
}

TEST(YpInterpolatorTest, DecreasingKeysAreReportedAtLoadAndOnEveryChange) {
    LogCapture capture;
    NodeScene scene;
    // Fraction 0.5 lies a quarter of the way from key 0 to key 2, so it gives 5 in spite of the
    // key that is out of order.
    ASSERT_TRUE(scene.load("DEF I ScalarInterpolator { key [0 2 1] keyValue [0 20 10] }"));
    const std::string text =
        "Interpolator has bad key values:  value 2 (1.000000) is less than value 1 (2.000000)";
    EXPECT_TRUE(logged(capture, text));
    // Interpolation runs on the keys as given.
    expectNear(valueAt(scene, 0.5f), {5});
    scene.cascade([&] { sendList<float>(scene.node("I"), "key", {3, 2, 1}); });
    int reports = 0;
    for (auto& line : capture.lines())
        reports += line.second.find("bad key values") != std::string::npos;
    EXPECT_EQ(reports, 3) << "one at load, one for each pair of the new keys";
}

TEST(YpInterpolatorTest, TheCachedIntervalFollowsTheFractionBothWays) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF I ScalarInterpolator { key [0 1 2 3 4] keyValue [0 10 20 30 40] }"));
    // The order matters: 3.25 stays in the interval of 3.5, 0.5 jumps back over several, 2.5 jumps
    // forward again, 1 and 4 fall exactly on keys, and -1 is held at the first value.
    for (float f : {3.5f, 3.25f, 0.5f, 2.5f, 2.75f, 1.0f, 4.0f, -1.0f})
        expectNear(valueAt(scene, f), {f < 0 ? 0 : f * 10});
    // The keys stay while the values shrink tenfold, so 2.5 must now give 2.5; a result of 25
    // would come from old values.
    scene.cascade([&] { sendList<float>(scene.node("I"), "keyValue", {0, 1, 2, 3, 4}); });
    expectNear(valueAt(scene, 2.5f), {2.5f});
}

}  // namespace

/*
 * Checks when a Fog node turns fog on in the renderer and what it logs about its type. The type
 * name is turned into a mode, and applying the node to a render action writes one journal line
 * with the outcome. Fog needs both a known type and a range above zero.
 */
#include "NodeTestSupport.h"

#include <playercore/YpFog.h>

#include <gtest/gtest.h>

TEST(YpFogTest, OnlyTheExactTypeNamesWithARangeSetFog) {
    struct Case {
        const char* fields;
        const char* message;
        std::string applied;
    } cases[] = {
        {"fogType \"LINEAR\" visibilityRange 20", nullptr, "fog 1"},
        {"fogType \"EXPONENTIAL\" visibilityRange 20", nullptr, "fog 2"},
        {"fogType \"linear\" visibilityRange 20", "linear is not a valid fog type", "no fog"},
        {"fogType \"LINEAR\" visibilityRange 0", nullptr, "no fog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LogCapture capture;
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF F Fog { ") + c.fields + " }"));
        auto* fog = static_cast<YpFog*>(scene.node("F"));
        RecordingRenderAction render(&scene);
        // Loading may have written journal lines of its own; clearing them leaves only the line
        // from applying the fog.
        scene.clearJournal();
        // The lower-case name is refused with a message because matching is case-sensitive. A
        // range of 0 also gives no fog, but silently, as it is a legal way to switch it off.
        scene.cascade([&] { fog->applyToRender(&render); });
        EXPECT_EQ(scene.journalLines(), std::vector<std::string>{c.applied});
        if (c.message)
            EXPECT_TRUE(logged(capture, c.message));
        else
            EXPECT_EQ(capture.count(), 0u);
    }
}

TEST(YpFogTest, ANewFogTypeIsCheckedAgainAndRedrawsWhenTheModeChanges) {
    LogCapture capture;
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF F Fog { visibilityRange 20 }"));
    auto* fog = static_cast<YpFog*>(scene.node("F"));
    const int before = scene.redraws;
    scene.cascade([&] { sendString(fog, "fogType", "EXPONENTIAL"); });
    EXPECT_EQ(fog->getMode(), YpFog::kExponential);
    // The mode went from the default linear to exponential, which asks for exactly one redraw.
    EXPECT_EQ(scene.redraws, before + 1);
    scene.cascade([&] { sendString(fog, "fogType", "FOGGY"); });
    EXPECT_EQ(fog->getMode(), YpFog::kNoFog);
    EXPECT_TRUE(logged(capture, "FOGGY is not a valid fog type"));
}

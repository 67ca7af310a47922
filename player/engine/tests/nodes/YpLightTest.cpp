/*
 * Follows lights through a render action by means of a journal in which lights being added or
 * removed and marker nodes being visited leave a line each. Directional lights are handled while
 * their group renders, and point lights in a separate traversal that has to run before the render.
 * Another test reads a spot light's default values and its place among the node classes.
 */
#include "NodeTestSupport.h"

#include <playercore/YpLight.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpSpotLight.h>

#include <gtest/gtest.h>

TEST(YpLightTest, ADirectionalLightLightsItsSiblingsAndOnlyThem) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF G Group { children [ DEF A Group {} DEF B Group {} "
                   "DEF L DirectionalLight {} ] } DEF H Group {}"));
    auto* g = static_cast<YpGroup*>(scene.node("G"));
    RecordingRenderAction render(&scene);
    scene.cascade([&] {
        static_cast<YpGroup*>(scene.node("A"))->appendChild(new MarkNode(&scene, "a"));
        static_cast<YpGroup*>(scene.node("B"))->appendChild(new MarkNode(&scene, "b"));
        static_cast<YpGroup*>(scene.node("H"))->appendChild(new MarkNode(&scene, "h"));
    });
    scene.clearJournal();
    scene.cascade([&] {
        render.setPlaneMask(0);
        scene.root->render(&render);
    });
    // L is the last child of G and is still added before a and b, so a group puts its lights in
    // place before it draws. It is removed again before H, which lies outside the group.
    EXPECT_EQ(scene.journalLines(),
              (std::vector<std::string>{"add L", "render a", "render b", "remove L", "render h"}));
    // Off: nothing is added, nothing removed.
    scene.cascade([&] { sendBool(scene.node("L"), "on", false); });
    scene.clearJournal();
    scene.cascade([&] { g->render(&render); });
    EXPECT_EQ(scene.journalLines(), (std::vector<std::string>{"render a", "render b"}));
}

TEST(YpLightTest, APointLightUnderACulledGroupStillLightsTheScene) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF T Transform { translation 0 0 1000 children [ DEF P PointLight {} "
                   "DEF Q PointLight { on FALSE } ] }"));
    auto* t = static_cast<YpGroup*>(scene.node("T"));
    RecordingRenderAction render(&scene);
    scene.cascade([&] {
        auto* mark = new MarkNode(&scene, "m");
        const float p[3] = {0, 0, 0};
        // The point gives the marker, and with it the group, a box that can be found out of view.
        mark->box.extendBy(p);
        t->appendChild(mark);
    });
    scene.clearJournal();
    scene.cascade([&] {
        // This pass reaches the group in spite of its position, which is why the journal shows
        // "flagged m" but no "render m". Q is off and is not added.
        render.traverse(scene.root, YpLight::kGlobalLightFlag);
        // Behind the camera: the render culls the group.
        scene.root->render(&render);
    });
    EXPECT_EQ(scene.journalLines(), (std::vector<std::string>{"add P", "flagged m"}));
    ASSERT_EQ(render.getNumLights(), 1);
    // The translation sits in row 3 of the matrix, so the light carries its parent's shift of 1000
    // along z.
    EXPECT_FLOAT_EQ(render.getLight(0)->getMatrix()[3][2], 1000);
}

TEST(YpLightTest, ASpotLightHandsItsDefaultsToTheRenderAction) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF S SpotLight {}"));
    auto* spot = static_cast<YpSpotLight*>(scene.node("S"));
    // The default beam width is a quarter turn and the cut-off angle half of that, so the beam is
    // wider than the cone that limits it.
    EXPECT_FLOAT_EQ(spot->getBeamWidth(), 1.570796f);
    EXPECT_FLOAT_EQ(spot->getCutOffAngle(), 0.785398f);
    EXPECT_FLOAT_EQ(spot->getDirection()[2], -1);
    EXPECT_FLOAT_EQ(spot->getRadius(), 100);
    EXPECT_FLOAT_EQ(spot->getAttenuation()[0], 1);
    EXPECT_TRUE(spot->castTo(YpLight::nodeClass().getGuid()));
    EXPECT_TRUE(spot->castTo(YpLocalLight::nodeClass().getGuid()));
    EXPECT_FALSE(spot->castTo(YpGroup::nodeClass().getGuid()));
}

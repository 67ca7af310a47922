// Environment: ambient light, attenuation for the lights after it, and fog
// whose density fades to e^-4 at the visibility.

#include "NodeTestSupport.h"

#include <string>

namespace {

// Renders an environment after a camera with its far plane at 10 and looks for the expected fog
// calls in the recorded OpenGL lines. The camera has to come first, because cases without a
// positive visibility take the distance from it. The ambient call is checked in every case, with
// or without fog.
class SoEnvironmentTest : public NodeTest {};

}  // namespace

TEST_F(SoEnvironmentTest, FogFollowsItsTypeAndTheCamerasFarPlane) {
    struct Case {
        const char* name;
        const char* fields;
        std::vector<std::string> expected;
    };
    // Plain fog needs density * distance = 4, so 4 / 10 = 0.4 at the far plane. Smoke squares that
    // product, so 2 / 4 = 0.5 at visibility 4. Haze is linear and ends at the visibility itself.
    const Case cases[] = {
        {"no fog", "", {"glDisable(GL_FOG)"}},
        {"fog up to the far plane",
         "fogType FOG",
         {"glEnable(GL_FOG)", "glFogi(GL_FOG_MODE, GL_EXP)", "glFogf(GL_FOG_DENSITY, 0.4)"}},
        {"smoke at a visibility",
         "fogType SMOKE fogVisibility 4",
         {"glFogi(GL_FOG_MODE, GL_EXP2)", "glFogf(GL_FOG_DENSITY, 0.5)"}},
        {"haze",
         "fogType HAZE fogVisibility 8 fogColor 1 0 0",
         {"glFogfv(GL_FOG_COLOR, 1 0 0 1)", "glFogi(GL_FOG_MODE, GL_LINEAR)",
          "glFogf(GL_FOG_START, 0)", "glFogf(GL_FOG_END, 8)"}},
        {"negative visibility is the far plane",
         "fogType FOG fogVisibility -3",
         {"glFogf(GL_FOG_DENSITY, 0.4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(
            std::string("#Ostrel V2.1 ascii\nSeparator { PerspectiveCamera { farDistance 10 } "
                        "Environment { ") +
            c.fields + " } }");
        ASSERT_NE(root, nullptr);
        std::vector<std::string> lines = renderRecorded(root);
        for (const std::string& line : c.expected)
            EXPECT_EQ(linesWith(lines, line).size(), 1u) << line;
        EXPECT_EQ(linesWith(lines, "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0.2 0.2 0.2 1)").size(),
                  1u);
        root->unref();
    }
}

// Lights: what each kind sends to OpenGL, the spot light's values kept to
// what OpenGL accepts, and light numbers within separators.

#include "NodeTestSupport.h"

#include <string>

namespace {

class SoLightTest : public NodeTest {
protected:
    // Draws the nodes under a separator and returns the recorded OpenGL calls as text, which
    // outlives the scene. ASSERT_NE cannot be used in a function that returns a value, so a failed
    // read is reported by EXPECT_NE and gives an empty list.
    static std::vector<std::string> rendered(const std::string& nodes) {
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + nodes + " }");
        EXPECT_NE(root, nullptr);
        if (root == nullptr) return {};
        std::vector<std::string> lines = renderRecorded(root);
        root->unref();
        return lines;
    }
    // Compares whole lines, so the numbers must match exactly as the recorder prints them.
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
};

}  // namespace

TEST_F(SoLightTest, EachKindSendsItsPositionAndColour) {
    std::vector<std::string> lines = rendered("DirectionalLight {}");
    EXPECT_TRUE(has(lines, "glEnable(GL_LIGHT0)"));
    // A fourth component of 0 tells OpenGL that the light is a direction. It points towards the
    // light, so the default light shines along negative z.
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_POSITION, 0 0 1 0)"));
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_AMBIENT, 0 0 0 1)"));
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_DIFFUSE, 1 1 1 1)"));
    // A cutoff of 180 means no cone in OpenGL. Without it, a light number last used by a spot
    // light would keep that cone.
    EXPECT_TRUE(has(lines, "glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180)"));
    EXPECT_TRUE(linesWith(lines, "glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION").empty());

    // Point lights take the environment's attenuation, reversed.
    lines = rendered(
        "Environment { attenuation 0.5 0.25 1 } "
        "PointLight { location 1 2 3 intensity 0.5 color 1 0 0 }");
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_POSITION, 1 2 3 1)"));
    // The colour is scaled by the intensity: red 1 times 0.5 gives 0.5. The position above ends in
    // 1 because a point light has a place.
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_DIFFUSE, 0.5 0 0 1)"));
    EXPECT_TRUE(has(lines, "glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1)"));
    EXPECT_TRUE(has(lines, "glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.25)"));
    EXPECT_TRUE(has(lines, "glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.5)"));
}

TEST_F(SoLightTest, SpotLightValuesStayWithinWhatOpenGLTakes) {
    struct Case {
        const char* name;
        const char* fields;
        const char* exponent;
        const char* cutOff;
    };
    // The drop-off rate is scaled by 128: 0.5 gives 64, while 3 would give 384 and is held at 128.
    // Zero and negative rates end at 0.01. The cut-off angle is in radians and is sent in degrees:
    // 2 is about 115 degrees and is held at 90, and a negative angle becomes 0.
    const Case cases[] = {
        {"defaults", "", "0.01", "45"},
        {"half drop-off", "dropOffRate 0.5", "64", "45"},
        {"drop-off above 1", "dropOffRate 3", "128", "45"},
        {"negative drop-off", "dropOffRate -1", "0.01", "45"},
        {"cut-off above a right angle", "cutOffAngle 2", "0.01", "90"},
        {"negative cut-off", "cutOffAngle -0.5", "0.01", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = rendered(std::string("SpotLight { ") + c.fields + " }");
        EXPECT_TRUE(
            has(lines, std::string("glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, ") + c.exponent + ")"));
        EXPECT_TRUE(
            has(lines, std::string("glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, ") + c.cutOff + ")"));
        EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, 0 0 -1)"));
    }
}

TEST_F(SoLightTest, LightsInSiblingSeparatorsShareANumber) {
    std::vector<std::string> lines =
        rendered("Separator { PointLight {} } Separator { DirectionalLight {} }");
    // The number is given back when the first separator ends, so both lights enable GL_LIGHT0.
    EXPECT_EQ(linesWith(lines, "glEnable(GL_LIGHT0)").size(), 2u);
    EXPECT_TRUE(linesWith(lines, "glEnable(GL_LIGHT1)").empty());

    // A light that is off takes no number; the next one gets it.
    lines = rendered("PointLight { on FALSE } DirectionalLight {} SpotLight {}");
    // The last component tells the lights apart: 0 is the directional light on number 0, and 1 is
    // the spot light on number 1. Had the unlit point light used a number, GL_LIGHT2 would be
    // enabled as well.
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT0, GL_POSITION, 0 0 1 0)"));
    EXPECT_TRUE(has(lines, "glLightfv(GL_LIGHT1, GL_POSITION, 0 0 1 1)"));
    EXPECT_TRUE(linesWith(lines, "glEnable(GL_LIGHT2)").empty());
}

/*
 * Checks which OpenGL calls bring the material, lighting, blending and stipple state up to date.
 * Setting a component only changes the element; send then compares the components in its mask with
 * what OpenGL was last given and issues calls for the differences. The tests therefore set, send
 * and take in that order, and some send and take once first so that the initial burst does not
 * hide the calls under test. After a set they fetch the element on top of the state again rather
 * than rely on the pointer they were given.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLLazyElement.h>

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class SoGLLazyElementTest : public RenderTest {
protected:
    // Renders `fn` as the only node of a fresh action; what the action
    // itself sent before is dropped.
    void render(const std::function<void(SoGLRenderAction*, SoState*, SoGLLazyElement*)>& fn,
                SoGLRenderAction::TransparencyType type = SoGLRenderAction::STIPPLED) {
        RenderSettings settings;
        settings.type = type;
        renderFn(
            [&](SoGLRenderAction* action) {
                gl.take();
                SoState* state = action->getState();
                fn(action, state, SoGLLazyElement::getInstance(state));
            },
            settings);
    }

    Recording gl;
};

// True if a line begins with the prefix; rfind from position 0 can match only there, so a call can
// be named by the start of its arguments.
bool contains(const Lines& lines, const std::string& prefix) {
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

// OpenGL takes shininess from 0 to 128, so the element's 0.2 goes out as 0.2 * 128 = 25.6.
TEST_F(SoGLLazyElementTest, AfterInitEveryComponentIsSentOnceThenNothing) {
    render([&](SoGLRenderAction*, SoState* state, SoGLLazyElement* lazy) {
        lazy->send(state, SoLazyElement::ALL_MASK);
        EXPECT_EQ(gl.take(), (Lines{"glEnable(GL_LIGHTING)", "glDisable(GL_COLOR_MATERIAL)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.8 0.8 0.8 1)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 0.2 0.2 0.2 1)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, 0 0 0 1)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, 0 0 0 1)",
                                    "glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 25.6)",
                                    "glDisable(GL_BLEND)", "glDisable(GL_POLYGON_STIPPLE)",
                                    "glDisable(GL_ALPHA_TEST)"}));
        lazy->send(state, SoLazyElement::ALL_MASK);
        EXPECT_EQ(gl.take(), Lines{});

        // A reset component goes again even though nothing changed.
        lazy->reset(state, SoLazyElement::DIFFUSE_MASK);
        lazy->send(state, SoLazyElement::ALL_MASK);
        EXPECT_EQ(gl.take(), Lines{"glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.8 0.8 0.8 1)"});
    });
}

TEST_F(SoGLLazyElementTest, SmallShininessChangesNeverReachOpenGL) {
    render([&](SoGLRenderAction*, SoState* state, SoGLLazyElement* lazy) {
        lazy->send(state, SoLazyElement::ALL_MASK);
        gl.take();
        // 0.204 is only 0.004 from the 0.2 already sent, close enough to count as equal. 0.25 is
        // not, and goes out as 0.25 * 128 = 32.
        SoLazyElement::setShininess(state, 0.204f);
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
        EXPECT_EQ(gl.take(), Lines{});
        SoLazyElement::setShininess(state, 0.25f);
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
        EXPECT_EQ(gl.take(), Lines{"glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 32)"});
    });
}

TEST_F(SoGLLazyElementTest, WithoutLightingTheLitComponentsWaitUntilItIsOn) {
    render([&](SoGLRenderAction*, SoState* state, SoGLLazyElement* lazy) {
        lazy->send(state, SoLazyElement::ALL_MASK);
        gl.take();
        // Ambient and shininess have no effect in OpenGL while lighting is off, so they are left
        // pending instead of marked as sent.
        SoLazyElement::setAmbient(state, SbColor(1, 0, 0));
        SoLazyElement::setShininess(state, 0.5f);
        SoLazyElement::setLightModel(state, SoLazyElement::BASE_COLOR);
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
        // The light model re-sends the diffuse colour, now as a plain colour.
        EXPECT_EQ(gl.take(), (Lines{"glDisable(GL_LIGHTING)", "glColor4ubv(cc cc cc ff)"}));

        // Lighting back on releases both pending values, ambient and 0.5 * 128 = 64, and diffuse
        // goes again because the plain colour took its place. Emission and specular still hold and
        // are not repeated.
        SoLazyElement::setLightModel(state, SoLazyElement::PHONG);
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
        EXPECT_EQ(gl.take(), (Lines{"glEnable(GL_LIGHTING)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.8 0.8 0.8 1)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 1 0 0 1)",
                                    "glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 64)"}));
    });
}

TEST_F(SoGLLazyElementTest, TransparencyBecomesAScreenDoorPattern) {
    // Values from a file may lie outside 0 to 1; they once named patterns
    // past the last one.
    struct Case {
        const char* name;
        float transparency;
        SoGLRenderAction::TransparencyType type;
        const char* firstRow;  // null: stipple off
    };
    // The 55 and aa rows set alternate pixels, shifted by one from row to row, which drops half
    // the fragments. Above 1 acts as 1, while below 0 and NaN act as opaque. Blending leaves the
    // stipple off.
    const Case cases[] = {
        {"half", 0.5f, SoGLRenderAction::STIPPLED, "55 55 55 55 aa aa aa aa"},
        {"opaque", 0.0f, SoGLRenderAction::STIPPLED, nullptr},
        {"clear", 1.0f, SoGLRenderAction::STIPPLED, "00 00 00 00 00 00 00 00"},
        {"above one", 1.7f, SoGLRenderAction::STIPPLED, "00 00 00 00 00 00 00 00"},
        {"below zero", -0.3f, SoGLRenderAction::STIPPLED, nullptr},
        {"not a number", std::nanf(""), SoGLRenderAction::STIPPLED, nullptr},
        {"blended", 0.5f, SoGLRenderAction::BLENDED, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialNode* material = new MaterialNode(SbColor(1, 0, 0), c.transparency);
        material->ref();
        render(
            [&](SoGLRenderAction* action, SoState* state, SoGLLazyElement*) {
                material->GLRender(action);
                SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
                Lines lines = gl.take();
                // The empty pattern rejects every fragment as well.
                const bool empty = c.firstRow != nullptr && c.transparency >= 1.0f;
                // Only the rows with 1.0 and 1.7 expect the alpha test; the others fail if it is
                // switched on.
                EXPECT_EQ(contains(lines, "glEnable(GL_ALPHA_TEST)"), empty);
                EXPECT_EQ(contains(lines, "glAlphaFunc(GL_NEVER, 0)"), empty);
                if (c.firstRow == nullptr) {
                    EXPECT_TRUE(contains(lines, "glDisable(GL_POLYGON_STIPPLE)"));
                    EXPECT_FALSE(contains(lines, "glPolygonStipple("));
                } else {
                    // Eight bytes cover the first two rows of the 32 by 32 pattern; the prefix
                    // leaves the rest unchecked.
                    EXPECT_TRUE(contains(lines, std::string("glPolygonStipple(") + c.firstRow));
                    EXPECT_TRUE(contains(lines, "glEnable(GL_POLYGON_STIPPLE)"));
                }
            },
            c.type);
        material->unref();
    }
}

TEST_F(SoGLLazyElementTest, PackedColoursGoToOpenGLInMemoryOrder) {
    // Red low, alpha high: green at alpha 0x80.
    static const uint32_t packed = 0x8000FF00;
    render([&](SoGLRenderAction* action, SoState* state, SoGLLazyElement*) {
        SoLazyElement::setLightModel(state, SoLazyElement::BASE_COLOR);
        SoLazyElement::setPacked(state, action->getCurPathTail(), 1, &packed);
        SoGLLazyElement* lazy = SoGLLazyElement::getInstance(state);
        // Alpha 0x80 is 128 of 255, so the transparency is 127 / 255, about 0.498, just under
        // half.
        EXPECT_EQ(lazy->getStippleNum(), 31);
        // From the low byte up, 0x8000FF00 holds 00, ff, 00, 80, the order in which glColor4ubv
        // reads red, green, blue and alpha.
        lazy->send(state, SoLazyElement::ALL_MASK);
        EXPECT_TRUE(contains(gl.take(), "glColor4ubv(00 ff 00 80)"));

        SoLazyElement::setLightModel(state, SoLazyElement::PHONG);
        // The material call takes floats, so alpha becomes 128 / 255 = 0.501961.
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
        EXPECT_TRUE(
            contains(gl.take(), "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0 1 0 0.501961)"));
    });
}

// glGenLists answers 0 when it cannot give names, and that must not be taken as the base of a run.
// The pattern then goes straight to OpenGL and no list is built or called.
TEST_F(SoGLLazyElementTest, ARefusedStippleRunSendsThePatternItself) {
    // A run named 0 would have overwritten lists 1 to 64 of others.
    gl.recorder.setGenListsFails(true);
    MaterialNode* material = new MaterialNode(SbColor(1, 0, 0), 0.5f);
    material->ref();
    render([&](SoGLRenderAction* action, SoState* state, SoGLLazyElement*) {
        material->GLRender(action);
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
        Lines lines = gl.take();
        EXPECT_TRUE(contains(lines, "glPolygonStipple(55 55 55 55"));
        EXPECT_FALSE(contains(lines, "glNewList("));
        EXPECT_FALSE(contains(lines, "glCallList("));
    });
    material->unref();
}

// With RGBA mode off, the diffuse colour goes out through glIndexi and not as a material. The mode
// is set before the render so that the element finds it from the start.
TEST_F(SoGLLazyElementTest, ColourIndexModeSendsIndices) {
    gl.recorder.setValue(GL_RGBA_MODE, {0});
    static const int32_t index = 5;
    render([&](SoGLRenderAction* action, SoState* state, SoGLLazyElement* lazy) {
        EXPECT_TRUE(SoGLLazyElement::isColorIndex(state));
        SoLazyElement::setColorIndices(state, action->getCurPathTail(), 1, &index);
        lazy = SoGLLazyElement::getInstance(state);
        lazy->send(state, SoGLLazyElement::ONLY_DIFFUSE_MASK);
        EXPECT_EQ(gl.take(),
                  (Lines{"glEnable(GL_LIGHTING)", "glShadeModel(GL_FLAT)",
                         "glDisable(GL_COLOR_MATERIAL)", "glIndexi(5)", "glDisable(GL_BLEND)",
                         "glDisable(GL_POLYGON_STIPPLE)", "glDisable(GL_ALPHA_TEST)"}));
    });
}

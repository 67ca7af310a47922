/*
 * Checks a view from attaching its window to drawing frames, mostly by comparing the OpenGL calls
 * it makes on a recording surface. Attaching reads the driver's limits, sets the fixed state and
 * gives the context up again; startRender and finishRender then bracket each frame and carry fog
 * and changed options with them. Much of the rest concerns calls that must not be sent: the view
 * remembers the blending, texture transform, stipple level and lights in force and stays silent
 * when nothing changes. The tests therefore clear the recorder before a step and look for exact
 * lines, or for none.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlFog.h>
#include <render_gl/TeskGlLight.h>
#include <render_gl/TeskGlWarnings.h>

#include <algorithm>
#include <deque>

namespace {

// Kept outside any object because the hook is a plain function pointer and has no place for a
// target.
std::vector<std::string> warnings;
void keepWarning(const char* text) { warnings.emplace_back(text); }

// Takes the hook for one scope. The destructor removes it even when a failed ASSERT leaves the
// test early, so later tests do not write into the list.
struct WarningCapture {
    WarningCapture() {
        warnings.clear();
        teskGlSetWarningHook(keepWarning);
    }
    ~WarningCapture() { teskGlSetWarningHook(nullptr); }
};

}  // namespace

TEST(TeskGlViewTest, ContextFailuresAreReportedAndLeaveTheViewNotReady) {
    struct Case {
        const char* name;
        bool nullWindow, createFails, makeCurrentFails;
        int32_t code, kind;
        const char* text;
    };
    // The kind tells the two stages apart: 4 when no context could be made, 3 when one was made
    // but not made current. The code is 1 for both.
    const Case cases[] = {
        {"no window", true, false, false, 1, 4, TeskGlWin32View::kCreateContextError},
        {"context not made", false, true, false, 1, 4, TeskGlWin32View::kCreateContextError},
        {"context not made current", false, false, true, 1, 3, TeskGlWin32View::kMakeCurrentError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The surface and the logger are declared before the view, which is given plain pointers
        // to them, so they are destroyed after it.
        plat::GlRecordingSurface surface;
        surface.setCreateFails(c.createFails);
        surface.recorder().setMakeCurrentFails(c.makeCurrentFails);
        TestLogger logger;
        Held<TeskGlWin32View> view(new TeskGlWin32View(&StaticTeskFactory));
        view->setLogger(&logger);
        EXPECT_EQ(view->attachWindow(c.nullWindow ? nullptr : &surface, 0, false), -1);
        EXPECT_FALSE(view->isReady());
        EXPECT_FALSE(view->isCurrent());
        // Exactly one entry is expected: after a failure in one stage the next is not tried and
        // reported as well.
        ASSERT_EQ(logger.entries.size(), 1u);
        EXPECT_EQ(logger.entries[0].code, c.code);
        EXPECT_EQ(logger.entries[0].kind, c.kind);
        EXPECT_EQ(logger.entries[0].text, c.text);
        // Without a context a frame cannot start.
        EXPECT_FALSE(view->startRender());
        EXPECT_EQ(view->setWindowSize(10, 10, 0, 0), 1);
    }
}

TEST(TeskGlViewTest, AttachSetsUpStateAndReleasesTheContext) {
    plat::GlRecordingSurface surface;
    // The limits have to be in the recorder before attachWindow, which reads them. Until then
    // getMaxLights answers 8.
    surface.recorder().setValue(GL_MAX_LIGHTS, {5});
    surface.recorder().setValue(GL_MAX_TEXTURE_SIZE, {512});
    Held<TeskGlWin32View> view(new TeskGlWin32View(&StaticTeskFactory));
    EXPECT_EQ(view->getMaxLights(), 8);
    ASSERT_EQ(view->attachWindow(&surface, 0, false), 0);
    EXPECT_TRUE(view->isReady());
    // Being ready does not mean being current: attaching gives the context up, so code that sends
    // OpenGL calls outside a frame must call makeCurrent first.
    EXPECT_FALSE(view->isCurrent());
    EXPECT_EQ(view->getMaxLights(), 5);
    int32_t minW, minH, maxW, maxH;
    view->getTextureSizeLimits(&minW, &minH, &maxW, &maxH);
    EXPECT_EQ(minW, 2);
    EXPECT_EQ(maxH, 512);
    const std::vector<std::string>& lines = surface.recorder().lines();
    for (const char* expected : {"glAlphaFunc(GL_GREATER, 0.5)", "glEnable(GL_NORMALIZE)",
                                 "glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST)",
                                 "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0 0 0 1)",
                                 "glFrontFace(GL_CCW)", "glPixelStorei(GL_UNPACK_ALIGNMENT, 1)"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
    }
    // A generic format without acceleration is software rendering.
    EXPECT_EQ(view->getDefaultFilterHint(), GLenum(GL_FASTEST));

    // Attached again (to a driver's format): the earlier context goes first.
    plat::GlFormat driver;
    // With generic false the format counts as a driver's own, so the default filter hint changes
    // from GL_FASTEST to GL_NICEST. This also shows that the second attach works the hint out
    // again.
    driver.generic = false;
    surface.recorder().setFormat(driver);
    ASSERT_EQ(view->attachWindow(&surface, 0, false), 0);
    EXPECT_EQ(view->getDefaultFilterHint(), GLenum(GL_NICEST));
    const char *renderer, *vendor, *version;
    EXPECT_STREQ(view->getDriverInfo(&renderer, &vendor, &version), "");
    EXPECT_STREQ(renderer, "GL call recorder");
    EXPECT_FALSE(view->isCurrent());
}

TEST(TeskGlViewTest, FrameLoadsProjectionCameraAndFog) {
    RecordingView v;
    v.view->setWindowSize(64, 32, 0, 0);
    EXPECT_TRUE(v.has("glViewport(0, 0, 64, 32)"));
    // Written in OpenGL's column order, so the -5 in element 14 is the shift along z. The view
    // loads the sixteen numbers as they are.
    float camera[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    v.view->setCameraMatrix(camera);
    Held<TeskGlFog> fog(new TeskGlFog);
    fog->setType(TESK_FOG_EXPONENTIAL);
    // A range of 50 has to come out as a density of 0.08, which is 4 / 50.
    fog->setVisibilityRange(50);
    fog->attach(v.view.get());
    // Attaching and setting up are cleared away, so the lines below were sent by startRender or
    // later.
    v.rec().clear();
    ASSERT_TRUE(v.view->startRender());
    EXPECT_EQ(v.lines("glFrustum(").size(), 1u);
    EXPECT_TRUE(v.has("glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -5 1)"));
    EXPECT_TRUE(v.has("glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"));
    EXPECT_TRUE(v.has("glFogf(GL_FOG_DENSITY, 0.08)"));
    EXPECT_TRUE(fog->isOn());
    ASSERT_TRUE(v.view->finishRender());
    EXPECT_TRUE(v.has("glDisable(GL_FOG)"));
    // The buffer swap has to be the last call of the frame, after the fog is switched off.
    EXPECT_EQ(v.rec().lines().back(), "swapBuffers()");

    // Detached during a frame, the fog is still switched off at its end.
    v.view->startRender();
    // Once detached, the fog is no longer the view's to ask, so the end of the frame has to go by
    // what was switched on at its start.
    fog->detach(v.view.get());
    v.rec().clear();
    v.view->finishRender();
    EXPECT_TRUE(v.has("glDisable(GL_FOG)"));
    // Attached again: sent again at the next frame.
    fog->attach(v.view.get());
    v.rec().clear();
    v.view->startRender();
    EXPECT_TRUE(v.has("glEnable(GL_FOG)"));
}

TEST(TeskGlViewTest, TransparencyModeChangesAtTheNextFrame) {
    RecordingView v;
    v.view->startRender();
    v.rec().clear();
    // Called while a frame is under way: nothing is sent and the view state keeps its old bit, so
    // one frame is not drawn in two modes.
    v.view->setRenderOptions(TESK_OPT_STIPPLE_MODE, TESK_OPT_STIPPLE_MODE);
    EXPECT_TRUE(v.rec().lines().empty());
    EXPECT_FALSE(v.view->viewState & TESK_VIEW_HIGH_ALPHA_TEST);
    v.view->startRender();
    EXPECT_TRUE(v.has("glDisable(GL_ALPHA_TEST)"));
    EXPECT_TRUE(v.has("glDisable(GL_POLYGON_STIPPLE)"));
    // The same options again: no reset at the following frame.
    v.view->setRenderOptions(TESK_OPT_STIPPLE_MODE, TESK_OPT_STIPPLE_MODE);
    // The first reset is cleared away; otherwise its line would be found again and the check would
    // fail.
    v.rec().clear();
    v.view->startRender();
    EXPECT_FALSE(v.has("glDisable(GL_POLYGON_STIPPLE)"));
}

TEST(TeskGlViewTest, TextureTransformIsLoadedOnlyWhenChanged) {
    RecordingView v;
    // Two rows of three numbers, with the shift last in each row. In OpenGL's column order 0.5 and
    // 0.25 become elements 12 and 13 of the 4 × 4 matrix, as the line below shows.
    const float shift[6] = {1, 0, 0.5f, 0, 1, 0.25f};
    v.view->setTextureTransform(shift);
    v.view->flushTextureTransform();
    EXPECT_TRUE(v.has("glMatrixMode(GL_TEXTURE)"));
    EXPECT_TRUE(v.has("glLoadMatrixf(1 0 0 0 0 1 0 0 0 0 0 0 0.5 0.25 0 1)"));
    // Null stands for the identity, which is loaded by glLoadIdentity and only when another
    // transform was in force.
    v.view->setTextureTransform(nullptr);
    v.view->flushTextureTransform();
    EXPECT_EQ(v.lines("glLoadIdentity(").size(), 1u);
    // Identity again: nothing to load.
    v.rec().clear();
    v.view->setTextureTransform(nullptr);
    v.view->flushTextureTransform();
    EXPECT_TRUE(v.rec().lines().empty());
}

TEST(TeskGlViewTest, ScreenDoorLevelsFollowTheMaterialsAlpha) {
    struct Case {
        const char* name;
        float transparency;
        int level;
    };
    // Alpha 1 is solid, 0 empty; an alpha above 1 gives level 32.
    const Case cases[] = {
        {"opaque", 0, 0}, {"half", 0.5f, 32}, {"clear", 1, 64}, {"alpha above 1", -0.5f, 32}};
    RecordingView v;
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    int lists = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        material->setTransparency(c.transparency);
        // Cleared for each row, so that the list found below was sent for this level and not for
        // an earlier one.
        v.rec().clear();
        v.view->setStippleTransparency(material.get());
        // The 65 lists come from one block; each level compiles its own once.
        if (!lists) {
            ASSERT_EQ(v.lines("glGenLists(").size(), 1u);
            EXPECT_EQ(v.lines("glGenLists(")[0], "glGenLists(65)");
            lists = 1;
        }
        // Level k is list 1 + k, compiled on first use and called after.
        std::string list = std::to_string(1 + c.level);
        // Either line will do because level 32 comes up twice: the half row compiles list 33, and
        // the last row, coming after level 64, calls it.
        EXPECT_TRUE(v.has("glNewList(" + list + ", GL_COMPILE_AND_EXECUTE)") ||
                    v.has("glCallList(" + list + ")"));
    }
    // A level met before is called, not compiled again.
    material->setTransparency(0);
    // Level 32 is in force at this point, so going back to level 0 has to send something: list 1 +
    // 0.
    v.rec().clear();
    v.view->setStippleTransparency(material.get());
    EXPECT_EQ(v.rec().lines(), std::vector<std::string>{"glCallList(1)"});
    // The level in force: nothing at all.
    v.rec().clear();
    v.view->setStippleTransparency(material.get());
    EXPECT_TRUE(v.rec().lines().empty());

    // The half pattern keeps every value of 32 and up of the dither matrix.
    material->setTransparency(0.5f);
    v.rec().clear();
    v.view->setStippleTransparency(material.get());
    // Level 32 is list 1 + 32 = 33, compiled in the loop above.
    EXPECT_EQ(v.rec().lines()[0], "glCallList(33)");
}

TEST(TeskGlViewTest, WithoutListNamesThePatternIsSentDirectly) {
    plat::GlRecordingSurface surface;
    // Without names for the lists nothing can be compiled or called, so each change of level has
    // to send its pattern itself.
    surface.recorder().setGenListsFails(true);
    Held<TeskGlWin32View> view(new TeskGlWin32View(&StaticTeskFactory));
    ASSERT_EQ(view->attachWindow(&surface, 0, false), 0);
    // Needed because attachWindow leaves the context released and no frame is started here.
    view->makeCurrent();
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    material->setTransparency(0.5f);
    surface.recorder().clear();
    view->setStippleTransparency(material.get());
    // The level is already in force, so the second call sends nothing; that is why exactly one
    // pattern is counted.
    view->setStippleTransparency(material.get());
    EXPECT_TRUE(surface.recorder().linesStartingWith("glNewList(").empty());
    EXPECT_TRUE(surface.recorder().linesStartingWith("glCallList(").empty());
    auto patterns = surface.recorder().linesStartingWith("glPolygonStipple(");
    ASSERT_EQ(patterns.size(), 1u);
    // Row 0 of the dither matrix is 0 32 8 40 2 34 10 42: values of 32 and
    // up are pixels 1, 3, 5 and 7, bits 0x40 0x10 0x04 0x01.
    EXPECT_EQ(patterns[0].rfind("glPolygonStipple(55 55 55 55 ", 0), 0u);
}

TEST(TeskGlViewTest, BlendingAndPasses) {
    RecordingView v;
    v.view->setBlending(true);
    EXPECT_EQ(v.rec().lines(),
              (std::vector<std::string>{"glEnable(GL_BLEND)",
                                        "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)",
                                        "glDepthMask(GL_FALSE)"}));
    EXPECT_TRUE(v.view->viewState & TESK_VIEW_BLENDING_ON);
    v.rec().clear();
    // Blending is on already, so the same request must not send its three calls again.
    v.view->setBlending(true);
    EXPECT_TRUE(v.rec().lines().empty());

    // After two passes the blending is back as setBlending left it.
    v.view->beginPasses();
    // The passes are numbered downwards: 1 comes first and keeps the blending in force, and 0
    // comes last and adds its colour to what is there.
    v.view->setPass(1);
    EXPECT_TRUE(v.rec().lines().empty());
    v.view->setPass(0);
    EXPECT_TRUE(v.has("glBlendFunc(GL_SRC_ALPHA, GL_ONE)"));
    // The last pass draws the same shape at the same depths. Under GL_LESS its pixels would fail
    // against depths written by the pass before, so equal depths have to be let through.
    EXPECT_TRUE(v.has("glDepthFunc(GL_LEQUAL)"));
    v.rec().clear();
    // Both the depth test and the blending were changed by the last pass, so both are sent again,
    // including the closed depth mask that goes with blending.
    v.view->endPasses();
    EXPECT_EQ(v.rec().lines(),
              (std::vector<std::string>{"glDepthFunc(GL_LESS)", "glEnable(GL_BLEND)",
                                        "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)",
                                        "glDepthMask(GL_FALSE)"}));
}

TEST(TeskGlViewTest, ANinthLightGetsNoPlace) {
    // Made before the lights, so that the hook is in place when the ninth one is refused.
    WarningCapture capture;
    RecordingView v;
    // A deque does not move its elements as it grows at the end, so the Held objects stay where
    // they were made. Declared after the view, the lights are let go before it.
    std::deque<Held<TeskGlLight>> lights;
    for (int i = 0; i < 9; ++i) {
        lights.emplace_back(new TeskGlLight);
        lights.back()->switchOn(v.view.get());
    }
    // Places are numbered from 0, so the eighth light has 7. The ninth gets -1, which marks a
    // light without a place.
    EXPECT_EQ(lights[7]->getIndex(), 7);
    EXPECT_EQ(lights[8]->getIndex(), -1);
    EXPECT_EQ(v.view->getLightCount(), 8);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "TeskGlView::addLight : number of active lights exceeds limit"),
              warnings.end());
    // The prefix would match glEnable(GL_LIGHTING) as well, so the 8 also says that no light
    // switched the lighting itself on.
    EXPECT_EQ(v.lines("glEnable(GL_LIGHT").size(), 8u);
    // Off, the ninth touches nothing; a freed place is taken again.
    v.rec().clear();
    lights[8]->switchOff(v.view.get());
    EXPECT_TRUE(v.rec().lines().empty());
    // Lights keep their numbers when another goes: only GL_LIGHT2 is disabled, and place 2 stays
    // open until the ninth light takes it.
    lights[2]->switchOff(v.view.get());
    EXPECT_TRUE(v.has("glDisable(GL_LIGHT2)"));
    lights[8]->switchOn(v.view.get());
    EXPECT_EQ(lights[8]->getIndex(), 2);
    // Places run from 0 to 7, so 9 and -1 name none. Both are ignored and the count stays at 8,
    // which is 8 - 1 + 1 after the exchange above.
    v.view->removeLight(9);
    v.view->removeLight(-1);
    EXPECT_EQ(v.view->getLightCount(), 8);
}

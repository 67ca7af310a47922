// The render action: construction through the renderer manager with the
// OpenGL back-end, the view's log messages, preferences, clip distances,
// frames with and without a world, lights and the transparent pass; texture
// sizes, textures and the transparent queue on a recording back-end.

#include "RenderTestSupport.h"

#include "../../src/render/ImageApi.h"
#include "../nodes/NodeTestSupport.h"
#include "../nodes/RecordingRender.h"

#include <playercore/YpBackground.h>
#include <playercore/YpCamera.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpFog.h>
#include <playercore/YpFrontToBackGroup.h>
#include <playercore/YpGroup.h>
#include <playercore/YpRenderLightList.h>
#include <playercore/YpShape.h>
#include <playercore/YpTransparentList.h>

#include <renderutil/TeskView.h>

#include <cmath>

namespace {

// Tests the render action at three depths: on OpenGL surfaces opened through the renderer manager,
// on a recording back-end passed in directly, and with no view at all. Surfaces that keep pixels
// prove what was drawn, while recording ones prove which calls were made. The scene tests run a
// frame in a fixed order, traverse, renderFrame and endFrame, and compare the recorder's lines or
// the journal written by the nodes. Settings that affect how a view attaches must be in place
// before the action is created, because attaching happens during construction.
constexpr float kPi = 3.14159265f;

class YpRenderActionTest : public RenderFixture {};

TEST_F(YpRenderActionTest, ConstructionAttachesAViewAndSetsTheCamera) {
    plat::GlOffscreenSurface surface(64, 32);
    auto action = renderAction(&surface);
    ASSERT_NE(action->getView(), nullptr);
    EXPECT_EQ(action->getWindowWidth(), 64);
    EXPECT_EQ(action->getWindowHeight(), 32);
    // 64 / 32 gives an aspect of 2. The height is the smaller side, so the half angle of pi / 8 is
    // the vertical one. In the 32 by 64 window further down the same angle belongs to the width.
    EXPECT_FLOAT_EQ(action->getCamera()->getAspect(), 2);
    EXPECT_NEAR(action->getCamera()->getVerticalHalfAngle(), kPi / 8, 1e-6f);
    EXPECT_EQ(manager().getUseCount(action->getFactory()), 1);
    EXPECT_TRUE(logged("Current Graphics Renderer"));
    EXPECT_TRUE(logged(" Name: "));
    EXPECT_TRUE(logged(" Description: "));
    // A new size keeps the angle across the smaller side.
    EXPECT_EQ(action->setWindowSize(32, 64), kYpSuccess);
    EXPECT_FLOAT_EQ(action->getCamera()->getAspect(), 0.5f);
    EXPECT_NEAR(action->getCamera()->getHorizontalHalfAngle(), kPi / 8, 1e-6f);
    // Every renderer open takes a new context.
    const YpRenderContext first = action->getRenderContext();
    action->reopenRenderer(YpWindowDescription(0, 0, 64, 32, &surface, 32), false);
    EXPECT_GT(action->getRenderContext(), first);
    // Reopening must give up the earlier use of the factory as it takes the new one. Otherwise the
    // count would be 2 here and the back-end would stay loaded after the release.
    EXPECT_EQ(manager().getUseCount(action->getFactory()), 1);
    action->releaseRenderer();
    EXPECT_EQ(action->getView(), nullptr);
    EXPECT_EQ(manager().getLoadedCount(), 0);
}

TEST_F(YpRenderActionTest, AViewThatCannotAttachIsFatalAndKeepsNothing) {
    struct Case {
        const char* name;
        bool createFails, makeCurrentFails;
        uint32_t fatal;
        const char* message;
    };
    // Each case breaks a different step of attaching: creating the context, or making it current.
    // The fatal ids and messages differ, so one failure cannot pass for the other.
    const Case cases[] = {
        {"no context", true, false, 1692, "GL Renderer Choose Pixel Format error"},
        {"context not current", false, true, 1550, "GL Renderer Set Pixel Format error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::GlRecordingSurface surface;
        surface.setCreateFails(c.createFails);
        surface.recorder().setMakeCurrentFails(c.makeCurrentFails);
        try {
            // A fatal message reaches the test as a thrown uint32_t that carries its id. The line
            // after this one runs only if nothing was thrown.
            renderAction(&surface);
            ADD_FAILURE() << "no fatal message";
        } catch (uint32_t id) {
            EXPECT_EQ(id, c.fatal);
        }
        EXPECT_TRUE(logged(c.message));
        // No action exists after the throw that could release the back-end, so the failed
        // construction itself must have unloaded it.
        EXPECT_EQ(manager().getLoadedCount(), 0);
    }
    EXPECT_TRUE(logged("Renderer initialization failure -1"));
}

TEST_F(YpRenderActionTest, TheViewsLoggerReportsBySeverityAndNumber) {
    struct Case {
        const char* name;
        int32_t severity, number;
        int level;
        const char* text;
    };
    // Severities 1, 2 and 3 map to info, warning and error. Among the errors, numbers 1, 2, 101
    // and 105 have texts of their own, and 9 shows the general form with the number and the
    // device.
    const Case cases[] = {
        {"info", 1, 5, kYpLogInfo, "Renderer Log Message 5, device "},
        {"warning", 2, 7, kYpLogWarning, "Renderer Warning 7, device"},
        {"set pixel format", 3, 1, kYpLogError, "GL Renderer Set Pixel Format error"},
        {"pixel format selection", 3, 2, kYpLogError, "GL Renderer Pixel Format Selection error"},
        {"DirectX version", 3, 101, kYpLogError, "D3D Renderer requires DirectX 5 or greater"},
        {"texture formats", 3, 105, kYpLogError,
         "D3D Renderer could not enumerate texture formats"},
        {"other error", 3, 9, kYpLogError, "Renderer Error 9, device"},
    };
    plat::GlRecordingSurface surface;
    auto action = renderAction(&surface);
    TeskLogger* logger = action->getLogger();
    ASSERT_NE(logger, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The logger takes the number before the severity, the reverse of the order in the case
        // table.
        logger->log(c.number, c.severity, action->getView(), "device");
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().first, c.level);
        EXPECT_NE(log.last().find(c.text), std::string::npos) << log.last();
    }
    // Severities outside 1 to 4 must add no line, so the count is compared rather than the last
    // text.
    const size_t before = log.count();
    logger->log(1, 0, action->getView(), "ignored");
    logger->log(1, 5, action->getView(), "ignored");
    EXPECT_EQ(log.count(), before);
    // Severity 4 writes its line and then throws. The id depends on the number: 1 gives 1692, the
    // id of a missing context, and 3 gives 1693.
    for (auto [number, fatal] : {std::pair{1, 1692u}, std::pair{3, 1693u}}) {
        try {
            logger->log(number, 4, action->getView(), "device");
            ADD_FAILURE() << "no fatal message";
        } catch (uint32_t id) {
            EXPECT_EQ(id, fatal);
        }
    }
    EXPECT_TRUE(logged("Renderer Fatal Error 3, device"));
}

TEST_F(YpRenderActionTest, PreferencesReachTheView) {
    plat::GlRecordingSurface surface;
    auto action = renderAction(&surface);
    TeskView* view = action->getView();
    // Textures and transparency are both on by default, so this is the state before any change.
    EXPECT_FALSE(view->texturesOff);
    EXPECT_EQ(action->getFrameFlags() & YpRenderAction::kTransparencyOn, 1u);
    EXPECT_TRUE(view->viewState & TESK_VIEW_HIGH_ALPHA_TEST);
    prefs->textures = 0;
    prefs->transparency = 0;
    // The result tells whether anything changed: 1 for the first call, 0 when the same values are
    // applied again below.
    EXPECT_EQ(action->applyPreferences(prefs.get()), 1);
    EXPECT_TRUE(view->texturesOff);
    EXPECT_TRUE(action->getTexturesOff());
    EXPECT_EQ(action->getFrameFlags() & YpRenderAction::kTransparencyOn, 0u);
    // Screen-door transparency instead of blending.
    EXPECT_FALSE(view->viewState & TESK_VIEW_HIGH_ALPHA_TEST);
    EXPECT_EQ(action->applyPreferences(prefs.get()), 0);
}

TEST_F(YpRenderActionTest, ClipDistancesFollowTheScene) {
    struct Case {
        const char* name;
        float boxNear, boxFar;  // distances ahead of the eye
        float nearGiven, farGiven;
        float nearExpected, farExpected;
    };
    // The distances of the box get a margin of 5 percent: 10 * 0.95 = 9.5 and 1000 * 1.05 = 1050.
    // The ratio limit is applied before the margin: with a near of 0.1 the far is held to 0.1 *
    // 100000 = 10000 and then widened to 10500, while the near becomes 0.095. Values given for
    // both are used without a margin.
    const Case cases[] = {
        {"a scene 10 to 1000 ahead", 10, 1000, 0, 0, 9.5f, 1050},
        {"a positive far alone comes from the box", 10, 1000, 0, 500, 9.5f, 1050},
        {"far at most 100000 times the near", -5, 100000, 0.1f, 0, 0.095f, 10500},
        {"both given are taken as they are", 10, 1000, 2, 300, 2, 300},
        {"a scene behind the eye changes nothing", -20, -10, 0, 0, 0.1f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YpRenderAction action;
        // The eye at (0, 0, 5) looking down -z.
        action.getCamera()->setPosition(KqrVec3f(0, 0, 5));
        YpBox3f box;
        // A point d ahead of the eye lies at z = 5 - d, so the far distance supplies the lower
        // corner. For 10 to 1000 the box runs from z = -995 to z = -5.
        const float corners[2][3] = {{-1, -1, 5 - c.boxFar}, {1, 1, 5 - c.boxNear}};
        box.extendBy(corners[0]);
        box.extendBy(corners[1]);
        action.adjustClipDistances(box, c.nearGiven, c.farGiven, 0.001f);
        EXPECT_NEAR(action.getCamera()->getNearDistance(), c.nearExpected, 1e-4f);
        EXPECT_NEAR(action.getCamera()->getFarDistance(), c.farExpected, 1e-2f);
    }
}

TEST_F(YpRenderActionTest, WithoutAWorldTheFrameClearsToTheDefaultColour) {
    plat::GlOffscreenSurface surface(8, 8);
    auto action = renderAction(&surface);
    action->setDefaultClearColour(0.2f, 0.4f, 0.6f);
    // With no root there is no need for a Background either: the frame starts and the default
    // colour fills it. A root without a Background is handled differently, as a scene test further
    // down shows.
    action->renderFrame(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(action->isFrameStarted());
    action->endFrame();
    const auto p = surface.pixel(4, 4);
    // The components scale to bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153.
    EXPECT_EQ(p[0], 51);
    EXPECT_EQ(p[1], 102);
    EXPECT_EQ(p[2], 153);
}

TEST_F(YpRenderActionTest, TextureSizesFitThePowersOfTwoTheViewTakes) {
    struct Case {
        const char* name;
        std::array<int32_t, 4> limits;
        bool nonSquare;
        // The limits are smallest width, smallest height, largest width, largest height. Between
        // 64 and 128 the midpoint 96 goes up, and 1000 would round to 1024 but is held at 256. A
        // side of 1 becomes 2 even where 1 is allowed, and a side of 8 stays 8 under a minimum of
        // 16. When only squares are taken, 512 x 64 would become 512 x 512, but the height limit
        // brings both sides down to 256.
        int32_t w, h, fittedW, fittedH;
    } cases[] = {
        {"one pixel", {1, 1, 256, 256}, true, 1, 1, 2, 2},
        {"nearer power", {1, 1, 256, 256}, true, 100, 100, 128, 128},
        {"a tie goes up", {1, 1, 256, 256}, true, 96, 96, 128, 128},
        {"the maximum", {1, 1, 256, 256}, true, 1000, 1000, 256, 256},
        {"below the minimum", {16, 16, 256, 256}, true, 8, 100, 8, 128},
        {"square: the larger wins", {1, 1, 256, 256}, false, 64, 256, 256, 256},
        {"square: within the other maximum", {1, 1, 512, 256}, false, 512, 64, 256, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFactory factory;
        auto* view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        view->limits = c.limits;
        view->nonSquare = c.nonSquare;
        YpRenderAction action(&factory, view);
        // Drops the reference that create() gave the test. The action goes on using the view, so
        // it must hold a reference of its own.
        view->release();
        int32_t w = c.w, h = c.h;
        action.fitTextureImage(w, h);
        EXPECT_EQ(w, c.fittedW);
        EXPECT_EQ(h, c.fittedH);
    }
    // With no view there are no limits to fit to, so the size passes through unchanged, even
    // though neither 3 nor 5 is a power of two.
    YpRenderAction noView;
    int32_t w = 3, h = 5;
    noView.fitTextureImage(w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);
}

TEST_F(YpRenderActionTest, ImagesBecomeTexturesInTheLayoutOfTheirComponents) {
    struct Case {
        int32_t colorFormat;
        bool binaryAlpha;
        int32_t layout;
    } cases[] = {
        {YpLuminance, false, TESK_PIXELS_L},
        {YpLuminanceAlpha, false, TESK_PIXELS_LA},
        {YpLuminanceAlpha, true, TESK_PIXELS_LA_BINARY},
        {YpRGB, false, TESK_PIXELS_RGB},
        {YpRGBA, false, TESK_PIXELS_RGBA},
        {YpRGBA, true, TESK_PIXELS_RGBA_BINARY},
    };
    // The layout depends on the pixels as well as the format. An alpha of 255 throughout gives the
    // binary layout, while 100 needs the full range.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorFormat) + (c.binaryAlpha ? " binary" : ""));
        RecordingFactory factory;
        auto* view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        YpRenderAction action(&factory, view);
        view->release();
        // 3 x 5: fitted to 4 x 4 first. Colours, since grey images are
        // read as luminance.
        const unsigned char alpha = c.binaryAlpha ? 255 : 100;
        std::vector<std::vector<unsigned char>> pixel = {
            {90}, {90, alpha}, {200, 10, 50}, {200, 10, 50, alpha}};
        std::vector<unsigned char> pixels;
        // The format constants run from 1 to 4 and match the number of components, so subtracting
        // 1 picks the pixel of the right length. Fitting turns 3 into 4, since a tie goes up, and
        // 5 into 4, the nearer power.
        for (int i = 0; i < 15; ++i)
            pixels.insert(pixels.end(), pixel[size_t(c.colorFormat - 1)].begin(),
                          pixel[size_t(c.colorFormat - 1)].end());
        YpImage image(YpRenderBottomUp, pixels.data(), 3, 5, c.colorFormat, 1);
        TeskTexture* texture = action.createTexture(&image);
        ASSERT_NE(texture, nullptr);
        const TeskImage& given = static_cast<RecordingTexture*>(texture)->image;
        EXPECT_EQ(given.format, c.layout);
        EXPECT_EQ(given.width, 4);
        EXPECT_EQ(given.height, 4);
        // Rows are packed without padding: 4 pixels of RGB take 12 bytes.
        EXPECT_EQ(given.rowBytes, 4 * image.getComponents());
        EXPECT_EQ(given.threshold, 128);
        EXPECT_EQ(image.data, nullptr);  // the texture keeps its own copy
        // The image being checked belongs to the texture, so the release has to come after the
        // last check.
        texture->release();
    }
}

TEST_F(YpRenderActionTest, ARefusedImageGivesNoTextureAndKeepsItsPixels) {
    RecordingFactory factory;
    factory.texturesRefuseImages = true;
    auto* view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
    YpRenderAction action(&factory, view);
    view->release();
    std::vector<unsigned char> pixels(4 * 3, 7);
    YpImage image(YpRenderBottomUp, pixels.data(), 2, 2, YpRGB, 1);
    // Three separate failures follow: the texture turns the image down, the factory creates no
    // texture, and the action has no view. The first must leave the pixels with the image, because
    // the same image is used again for the other two.
    EXPECT_EQ(action.createTexture(&image), nullptr);
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.data[0], 7);
    factory.refused.insert(TESK_TEXTURE);
    EXPECT_EQ(action.createTexture(&image), nullptr);
    YpRenderAction inert;
    EXPECT_EQ(inert.createTexture(&image), nullptr);
}

TEST_F(YpRenderActionTest, DeferredShapesKeepTheirDistanceMatrixAndLights) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF L DirectionalLight {} DEF S Shape { appearance Appearance { "
                   "material Material { transparency 0.5 } } geometry Box {} }"));
    auto* light = static_cast<YpDirectionalLight*>(scene.node("L"));
    // The matrix and the light are taken away again before the checks, so the entry has to carry
    // its own copy of the matrix and its own list of lights. The translation of -5 along z ends up
    // in matrix[3][2] and gives a distance of 5.
    scene.cascade([&] {
        scene.action.resetFrame();
        scene.action.addDirectionalLight(light);
        KqrMatrix m;
        m.setTranslate(KqrVec3f(0, 0, -5));
        scene.action.pushMatrix(m);
        scene.node("S")->render(&scene.action);
        scene.action.popMatrix();
        scene.action.removeAllLights();
    });
    ASSERT_EQ(scene.action.getNumDeferred(), 1);
    // Refers to an entry inside the action's list, so it must not be used after the list is
    // cleared below.
    const YpTransparentEntry& entry = scene.action.getDeferred(0);
    EXPECT_FLOAT_EQ(entry.distance, 5);
    EXPECT_FLOAT_EQ(entry.matrix[3][2], -5);
    ASSERT_EQ(entry.lights.size(), 1u);
    EXPECT_EQ(entry.lights[0]->getNode(), light);
    scene.cascade([&] { scene.action.clearDeferred(); });
    EXPECT_EQ(scene.action.getNumDeferred(), 0);
}

// The scene of the node tests, drawn by an action on a recording surface.
class SceneFrame : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        action = renderAction(&surface);
    }
    // Destroys the action while the surface and the scene it draws to and from still exist.
    void TearDown() override { action.reset(); }
    void frame(YpNode* root) {
        YpBindStacks& stacks = scene.stacks;
        // Traversal comes first because the tops of the bind stacks are read only afterwards, when
        // the arguments of renderFrame are built. An empty stack passes on as null.
        action->traverse(root, 175);
        action->renderFrame(
            root, dynamic_cast<YpBackground*>(stacks.getTop(YpBindStacks::kBackground)),
            dynamic_cast<YpFog*>(stacks.getTop(YpBindStacks::kFog)),
            dynamic_cast<YpFrontToBackGroup*>(stacks.getTop(YpBindStacks::kFrontToBackGroup)));
    }
    std::vector<std::string> swaps() { return surface.recorder().linesStartingWith("swapBuffers"); }

    NodeScene scene;
    plat::GlRecordingSurface surface;
    std::unique_ptr<YpRenderAction> action;
};

TEST_F(SceneFrame, OnlyAFrameThatWasStartedIsShown) {
    ASSERT_TRUE(scene.load("Group {}"));
    frame(scene.root);
    EXPECT_TRUE(action->isFrameStarted());
    action->endFrame();
    // Serves as the baseline: one swap for the frame that was started. The second frame must leave
    // this number as it is, although endFrame is called for it too.
    EXPECT_EQ(swaps().size(), 1u);
    // No Background object: the frame ends before it starts, and nothing
    // undrawn is shown.
    action->traverse(scene.root, 175);
    action->renderFrame(scene.root, nullptr, nullptr, nullptr);
    EXPECT_FALSE(action->isFrameStarted());
    action->endFrame();
    EXPECT_EQ(swaps().size(), 1u);
}

// A shape that waits for the second pass while transparency is on, and
// notes how it was drawn and how many lights were on (journal lines written
// outside a cascade end in " after").
class TransparentShape : public YpNode {
public:
    // The box reaches one unit to each side of z. A shape without a box could be culled before its
    // render method is called, and the journal would then say nothing.
    TransparentShape(NodeScene* scene, const char* name, float z)
        : YpNode(nullptr, nullptr, scene), scene_(scene), name_(name) {
        const float lo[3] = {-1, -1, z - 1}, hi[3] = {1, 1, z + 1};
        box_.extendBy(lo);
        box_.extendBy(hi);
    }
    void render(YpRenderAction* action) override {
        const uint32_t flags = action->getFrameFlags();
        // The first pass only queues the shape. The action calls this method again with the
        // second-pass flag set, and without that part of the test the shape would queue itself
        // again and never be drawn.
        if ((flags & YpRenderAction::kTransparencyOn) &&
            !(flags & YpRenderAction::kTransparentPass)) {
            action->deferTransparentShape(this);
            scene_->note("defer " + name_);
            return;
        }
        scene_->note("draw " + name_ + (flags & YpRenderAction::kTransparentPass ? " later" : "") +
                     " lights " + std::to_string(action->getNumLights()));
    }
    void computeBoundingBox(YpBox3f& box) override { box.extendBy(box_); }
    const YpBox3f& getBoundingBox() override { return box_; }

private:
    NodeScene* scene_;
    std::string name_;
    YpBox3f box_;
};

TEST_F(SceneFrame, TheNinthLightOfAGroupIsDropped) {
    std::string world = "Group { children [";
    for (int i = 0; i < 9; ++i) world += " DEF L" + std::to_string(i) + " DirectionalLight {}";
    ASSERT_TRUE(scene.load("DEF G " + world + " ] }"));
    std::vector<YpRenderLight*> added;
    for (int i = 0; i < 9; ++i)
        added.push_back(action->addDirectionalLight(
            static_cast<YpDirectionalLight*>(scene.node(("L" + std::to_string(i)).c_str()))));
    // Eight lights fit, so index 7 is the last that is accepted and the ninth yields null. The
    // caller has to expect that.
    EXPECT_NE(added[7], nullptr);
    EXPECT_EQ(added[8], nullptr);
    EXPECT_EQ(action->getNumLights(), 8);
    // Removal closes the gap instead of leaving a hole: the light after the removed one moves down
    // to index 3.
    action->removeLight(added[3]);
    EXPECT_EQ(action->getNumLights(), 7);
    EXPECT_EQ(action->getLight(3), added[4]);
    // Starts the drawn part from zero, so the eight places are all free for the group's own
    // lights.
    action->removeAllLights();
    // Drawn, the group switches on eight lights and no more (its shape
    // keeps it in view).
    static_cast<YpGroup*>(scene.node("G"))->appendChild(new TransparentShape(&scene, "s", -5));
    // With transparency off the shape is drawn in its place rather than in a second pass, so the
    // lights counted are those switched on for the group itself.
    prefs->transparency = 0;
    action->applyPreferences(prefs.get());
    surface.recorder().clear();
    frame(scene.root);
    action->endFrame();
    EXPECT_EQ(surface.recorder().linesStartingWith("glEnable(GL_LIGHT").size(), 8u)
        << surface.recorder().text();
}

TEST_F(SceneFrame, TransparentShapesWaitAndAreDrawnFarthestFirstWithTheirLights) {
    ASSERT_TRUE(scene.load("DEF G Group { children DirectionalLight {} }"));
    auto* group = static_cast<YpGroup*>(scene.node("G"));
    // The nearer shape is added first on purpose: the order of the children and the order from far
    // to near then differ, and the journal shows which of them was followed.
    for (auto* shape :
         {new TransparentShape(&scene, "near", -5), new TransparentShape(&scene, "far", -20)})
        group->appendChild(shape);
    scene.clearJournal();
    frame(scene.root);
    action->endFrame();
    // The lights have already been taken off by the time of the second pass, so "lights 1" shows
    // that each shape gets back the light it was queued with.
    EXPECT_EQ(scene.journalLines(), (std::vector<std::string>{"defer near after", "defer far after",
                                                              "draw far later lights 1 after",
                                                              "draw near later lights 1 after"}));
    EXPECT_EQ(action->getNumLights(), 0);
    // The queue must be empty after each frame, or the next one would draw these shapes a second
    // time.
    EXPECT_EQ(action->getTransparentList().getCount(), 0);
    // Blending is on for the second pass only.
    EXPECT_EQ(surface.recorder().linesStartingWith("glEnable(GL_BLEND)").size(), 1u);
    // Without blended transparency every shape is drawn in its place.
    prefs->transparency = 0;
    action->applyPreferences(prefs.get());
    scene.clearJournal();
    frame(scene.root);
    action->endFrame();
    // The same shapes now appear in the order of the children, near before far, and without
    // "later", because there is nothing left to sort.
    EXPECT_EQ(scene.journalLines(),
              (std::vector<std::string>{"draw near lights 1 after", "draw far lights 1 after"}));
}

}  // namespace

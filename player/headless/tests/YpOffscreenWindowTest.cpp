// The player's first frames: the headless host loads a world from disk and
// draws it into a 64 x 64 offscreen window through the OpenGL back-end that a
// scratch registry lists.

#include "OffscreenFixture.h"

#include <playerheadless/YpHeadlessHost.h>
#include <playerheadless/YpPngWriter.h>

#include "ScratchRegistry.h"

#include <playercore/YpBackground.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpCamera.h>
#include <playercore/YpGeometryNode.h>
#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTextureNode.h>

#include <playerbase/YpLog.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/WaitUntil.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvWin32Window.h>

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

using Pixel = std::array<uint8_t, 4>;

class YpOffscreenWindowTest : public OffscreenFixture {
protected:
    // The panorama images arrive while the world loads, or later: paints
    // until the bound Background has that many faces with textures.
    ::testing::AssertionResult waitForFaces(YpOffscreenWindow* window, int faces) {
        YpSceneManager* manager = host.getSceneManager();
        return testsupport::waitUntil(
            [&] {
                if (!window->paintAndWait(10000)) return false;
                int textured = 0;
                manager->onManagerThread([&] {
                    auto* background = dynamic_cast<YpBackground*>(
                        manager->getBindStacks()->getTop(YpBindStacks::kBackground));
                    textured = background ? background->getTexturedFaces() : 0;
                });
                return textured >= faces;
            },
            std::chrono::seconds(20));
    }
    // A world's Viewpoints: ahead first, then BACK, which looks back.
    static constexpr const char* kAheadAndBack =
        "Viewpoint {} DEF BACK Viewpoint { orientation 0 1 0 3.1416 }\n";
    // Binds BACK and paints until the frame shows it.
    bool lookBack(YpOffscreenWindow* window) {
        const YpString back("#BACK");
        return host.getSceneManager()->loadURL(&back, 1, nullptr, 0, 0) == 1 &&
               window->paintAndWait(10000) && window->paintAndWait(10000);
    }
    static void expectNear(const Pixel& p, int r, int g, int b, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_NEAR(p[0], r, 2);
        EXPECT_NEAR(p[1], g, 2);
        EXPECT_NEAR(p[2], b, 2);
    }
};

// libpng's simplified reader: the file's RGBA rows.
std::vector<uint8_t> readPng(const std::string& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rows(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) return {};
    *width = int(image.width);
    *height = int(image.height);
    return rows;
}

TEST_F(YpOffscreenWindowTest, TheSkyColourFillsAFrameOfAWorldWithoutGeometry) {
    YpOffscreenWindow* window = open(
        "NavigationInfo { headlight FALSE }\n"
        "Background { skyColor 0 0 1 }\n");
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_GE(window->getFramesShown(), 1);
    expectNear(window->getFramePixel(0, 0), 0, 0, 255, "corner");
    expectNear(window->getFramePixel(32, 32), 0, 0, 255, "centre");
    EXPECT_NE(logText().find("Current Graphics Renderer"), std::string::npos) << logText();
}

// Without a window no frame comes: a redraw asked for is taken as drawn, so
// the scene clock, which waits while a frame is pending, keeps running.
TEST_F(YpOffscreenWindowTest, WithoutAWindowARedrawDoesNotHoldTheClock) {
    const std::string path = registry.dir.write("world.wrl", "#VRML V2.0 utf8\nGroup {}\n");
    ASSERT_TRUE(host.loadWorld(path) && host.waitForWorld(10000));
    YpSceneManager* manager = host.getSceneManager();
    manager->requestRedraw(0);
    EXPECT_FALSE(manager->isFrameRequested());
    ASSERT_NE(host.openWindow(8, 8), nullptr) << logText();
    ASSERT_TRUE(host.getWindow()->waitForFrameCycles(1, 10000));
    // The media core's window carries the offscreen window as its handle.
    MvWin32Window* media = manager->getMediaManager()->getWindow();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->getHandle(), host.getWindow());
}

// The player's first frame: an unlit red Box before a blue sky.
TEST_F(YpOffscreenWindowTest, TheFirstFrameOfABoxWorld) {
    YpOffscreenWindow* window = open(
        "NavigationInfo { headlight FALSE }\n"
        "Background { skyColor 0 0 1 }\n"
        "Shape { appearance Appearance { material Material { emissiveColor 1 0 0 } }\n"
        "        geometry Box {} }\n");
    ASSERT_NE(window, nullptr) << logText();
    // The window is painted once it is shown.
    ASSERT_TRUE(window->waitForFrameCycles(1, 10000));
    ASSERT_GE(window->getFramesShown(), 1);
    expectNear(window->getFramePixel(32, 32), 255, 0, 0, "centre");
    expectNear(window->getFramePixel(0, 0), 0, 0, 255, "corner");
    registry.dir.write("box.log", logText());
    EXPECT_TRUE(host.writeFrame(registry.dir.file("box.png")));
}

// The window opens after the world is set: the default headlight still
// reaches its renderer, and a renderer made again.
TEST_F(YpOffscreenWindowTest, TheDefaultHeadlightLightsABoxInAWindowOpenedLater) {
    YpOffscreenWindow* window = open(
        "Shape { appearance Appearance { material Material { diffuseColor 1 1 0 } }\n"
        "        geometry Box {} }\n");
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->waitForFrameCycles(1, 10000));
    const Pixel lit = window->getFramePixel(32, 32);
    EXPECT_GT(lit[0], 150) << "centre";
    EXPECT_GT(lit[1], 150) << "centre";
    EXPECT_LT(lit[2], 60) << "centre";
    YpPrefs* prefs = YpApp::instance()->getPrefs();
    prefs->forceSoftwareRendering = !prefs->forceSoftwareRendering;
    window->preferencesChanged(prefs);
    ASSERT_TRUE(window->paintAndWait(10000));
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_GT(window->getFramePixel(32, 32)[0], 150) << "after the reopen";
}

// Two half-transparent quads, blue behind red, over a green sky; the red one
// spans x -2 to 0.5, the blue one -0.5 to 2.
std::string twoQuads() {
    auto quad = [](const char* colour, float x0, float x1, float z) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Shape { appearance Appearance { material Material {\n"
                      "    emissiveColor %s diffuseColor 0 0 0 transparency 0.5 } }\n"
                      "  geometry IndexedFaceSet { solid FALSE coord Coordinate {\n"
                      "    point [ %g -1 %g, %g -1 %g, %g 1 %g, %g 1 %g ] }\n"
                      "    coordIndex [ 0 1 2 3 ] } }\n",
                      colour, double(x0), double(z), double(x1), double(z), double(x1), double(z),
                      double(x0), double(z));
        return std::string(text);
    };
    return "NavigationInfo { headlight FALSE }\nBackground { skyColor 0 1 0 }\n" +
           quad("1 0 0", -2, 0.5f, 0) + quad("0 0 1", -0.5f, 2, -1);
}

TEST_F(YpOffscreenWindowTest, TransparentShapesBlendFarthestFirst) {
    YpOffscreenWindow* window = open(twoQuads());
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    // Half red over (half blue over the sky).
    expectNear(window->getFramePixel(32, 32), 128, 64, 64, "overlap");
    expectNear(window->getFramePixel(20, 32), 128, 128, 0, "red alone");
    expectNear(window->getFramePixel(44, 32), 0, 128, 128, "blue alone");
}

TEST_F(YpOffscreenWindowTest, WithoutBlendedTransparencyShapesAreScreenDoored) {
    YpApp::instance()->getPrefs()->transparency = 0;
    YpOffscreenWindow* window = open(twoQuads());
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    // Every pixel is one colour or another, never a mix; the red quad
    // covers half of a block of the overlap.
    int red = 0;
    for (int y = 28; y < 36; ++y) {
        for (int x = 28; x < 36; ++x) {
            const Pixel p = window->getFramePixel(x, y);
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(p[k] <= 2 || p[k] >= 253) << x << "," << y;
            if (p[0] >= 253) ++red;
        }
    }
    EXPECT_EQ(red, 32);
}

// The group's light is switched on again for its transparent shape in the
// second pass: lit, the white quad shows half its diffuse colour.
TEST_F(YpOffscreenWindowTest, ATransparentShapeKeepsItsGroupsLightInTheSecondPass) {
    YpOffscreenWindow* window = open(
        "NavigationInfo { headlight FALSE }\n"
        "Group { children [ DirectionalLight { direction 0 0 -1 }\n"
        "  Shape { appearance Appearance { material Material {\n"
        "      diffuseColor 1 1 1 ambientIntensity 0 specularColor 0 0 0 transparency 0.5 } }\n"
        "    geometry IndexedFaceSet { coord Coordinate {\n"
        "      point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] } coordIndex [ 0 1 2 3 ] } } ] }\n");
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    expectNear(window->getFramePixel(32, 32), 128, 128, 128, "lit and blended");
}

// A panorama of six 2 x 2 images, each one colour: the front one ahead.
class Panorama {
public:
    explicit Panorama(testsupport::ScratchDir& dir) : dir_(dir) {}
    // An image of one colour, with its alpha.
    std::string image(const char* name, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        const std::vector<uint8_t> rows = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
        EXPECT_TRUE(ypWritePng(dir_.file(name), rows, 2, 2));
        return name;
    }
    std::string world(const std::string& front, const std::string& back = "grey.png") {
        image("grey.png", 90, 90, 90);
        return "Background { skyColor 0 1 0 frontUrl \"" + front + "\" backUrl \"" + back +
               "\"\n leftUrl \"grey.png\" rightUrl \"grey.png\" topUrl \"grey.png\""
               " bottomUrl \"grey.png\" }\n";
    }

private:
    testsupport::ScratchDir& dir_;
};

TEST_F(YpOffscreenWindowTest, SixPanoramaImagesSurroundTheViewer) {
    Panorama panorama(registry.dir);
    YpOffscreenWindow* window = open(panorama.world(panorama.image("red.png", 255, 0, 0)));
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(waitForFaces(window, 6)) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    expectNear(window->getFramePixel(32, 32), 255, 0, 0, "the front image");
}

// A clear front image and a broken back one: the sky shows through the one
// and in place of the other, seen from a Viewpoint ahead and one bound later
// that looks back.
TEST_F(YpOffscreenWindowTest, WhereAPanoramaImageIsClearOrBrokenTheSkyShows) {
    Panorama panorama(registry.dir);
    registry.dir.write("broken.png", "not an image");
    YpOffscreenWindow* window = open(
        panorama.world(panorama.image("clear.png", 255, 0, 0, 0), "broken.png") + kAheadAndBack);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(waitForFaces(window, 5)) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    expectNear(window->getFramePixel(32, 32), 0, 255, 0, "through the clear image");
    ASSERT_TRUE(lookBack(window));
    expectNear(window->getFramePixel(32, 32), 0, 255, 0, "in place of the broken image");
    EXPECT_NE(logText().find("Error reading image"), std::string::npos) << logText();
}

// Blue at the zenith, white from the horizon down: looking straight ahead
// the frame's top is bluish and its bottom white.
TEST_F(YpOffscreenWindowTest, TheSkySphereShadesFromHorizonToZenith) {
    YpOffscreenWindow* window = open("Background { skyColor [ 0 0 1, 1 1 1 ] skyAngle 1.57 }\n");
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    const Pixel top = window->getFramePixel(32, 0);
    EXPECT_EQ(top[2], 255);
    EXPECT_LT(top[0], 230);
    EXPECT_GT(top[0], 150);
    expectNear(window->getFramePixel(32, 63), 255, 255, 255, "below the horizon");
}

// The camera goes to a newly bound Viewpoint at once, and follows its place
// in the world.
TEST_F(YpOffscreenWindowTest, TheCameraIsPutOnTheBoundViewpoint) {
    YpOffscreenWindow* window = open(
        "DEF T Transform { translation 1 0 0 children\n"
        "  Viewpoint { position 0 0 5 fieldOfView 0.5 } }\n");
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    ASSERT_TRUE(window->paintAndWait(10000));
    YpCamera* camera = host.getScene()->getRenderAction()->getCamera();
    EXPECT_NEAR(camera->getPosition().x, 1, 1e-5f);
    EXPECT_NEAR(camera->getPosition().z, 5, 1e-5f);
    EXPECT_NEAR(camera->getVerticalHalfAngle(), 0.25f, 1e-5f);
}

TEST_F(YpOffscreenWindowTest, TheFrameIsWrittenAsAPngWithItsLog) {
    YpOffscreenWindow* window = open("Background { skyColor 1 0 0 }\n", 16);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    const std::string png = registry.dir.file("frame.png");
    ASSERT_TRUE(host.writeFrame(png));
    registry.dir.write("frame.log", logText());
    int w = 0, h = 0;
    const std::vector<uint8_t> rows = readPng(png, &w, &h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 16);
    EXPECT_EQ(rows, window->getFramePixels());
    EXPECT_EQ(rows[0], 255);
    EXPECT_FALSE(registry.dir.read("frame.log").empty());
    // Nothing is left of a file that cannot be written.
    std::string error;
    EXPECT_FALSE(ypWritePng(registry.dir.file("no/such/folder.png"), rows, w, h, &error));
    EXPECT_FALSE(ypWritePng(png, rows, w + 1, h, &error));
    EXPECT_EQ(error, "no frame of that size to write");
}

// Only a change of the renderer choice or of the software switch reopens
// the renderer; the window draws on afterwards.
TEST_F(YpOffscreenWindowTest, ChangedRendererPreferencesReopenTheRenderer) {
    YpOffscreenWindow* window = open("Background { skyColor 0 1 0 }\n", 8);
    ASSERT_NE(window, nullptr) << logText();
    YpRenderAction* action = host.getScene()->getRenderAction();
    const YpRenderContext first = action->getRenderContext();
    YpPrefs* prefs = YpApp::instance()->getPrefs();
    window->preferencesChanged(prefs);
    EXPECT_EQ(action->getRenderContext(), first);
    prefs->forceSoftwareRendering = !prefs->forceSoftwareRendering;
    window->preferencesChanged(prefs);
    // The manager thread opens the renderer again before the next frame.
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_GT(action->getRenderContext(), first);
    expectNear(window->getFramePixel(4, 4), 0, 255, 0, "after the reopen");
}

// Closing the window releases what the world made for its renderer while
// that renderer is still loaded, rather than at the next window's first
// frame; the next window builds its own (clean under ASan).
TEST_F(YpOffscreenWindowTest, ClosingTheWindowReleasesTheWorldsRenderObjects) {
    YpOffscreenWindow* window = open(
        "DEF BG Background { skyColor 0 1 0 }\n"
        "Shape { geometry DEF B Box {} }\n",
        16);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    YpSceneManager* manager = host.getSceneManager();
    YpGeometryNode* box = nullptr;
    YpBackground* background = nullptr;
    manager->onManagerThread([&] {
        box = dynamic_cast<YpGeometryNode*>(manager->findNodeByName("B"));
        background = dynamic_cast<YpBackground*>(manager->findNodeByName("BG"));
    });
    ASSERT_TRUE(box && background);
    ASSERT_NE(box->getRenderRecord(), nullptr);
    ASSERT_TRUE(background->hasRenderObject());

    host.closeWindow();
    EXPECT_EQ(box->getRenderRecord(), nullptr);
    EXPECT_FALSE(background->hasRenderObject());

    window = host.openWindow(16, 16);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_NE(box->getRenderRecord(), nullptr);
    EXPECT_TRUE(background->hasRenderObject());
    expectNear(window->getFramePixel(0, 0), 0, 255, 0, "sky of the second window");
}

// A chosen renderer that cannot be loaded gives way to the automatic choice:
// the window draws.
TEST_F(YpOffscreenWindowTest, ARendererThatCannotBeLoadedGivesWayToTheAutomaticOne) {
    YpApp* app = YpApp::instance();
    ASSERT_NE(app, nullptr);
    app->getPrefs()->setRenderer("NoRender");
    std::string error;
    ASSERT_NE(host.openWindow(64, 64, &error), nullptr) << error;
    const std::string text = logText();
    EXPECT_NE(text.find("Failed to load requested renderer NoRender.  Check Installation"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Choosing a renderer automatically instead of NoRender."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Loading Nonrendering Renderer"), std::string::npos) << text;
    EXPECT_TRUE(host.getWindow()->paintAndWait(10000));
}

// White emissive text on black: "HH" of the default font at the origin, seen
// from 3 units in front of the point (0.7, 0.35) with a 45 degree view.
const char* const kTextWorld =
    "NavigationInfo { headlight FALSE }\n"
    "Viewpoint { position 0.7 0.35 3 }\n"
    "Background { skyColor 0 0 0 }\n"
    "Shape { appearance Appearance { material Material {\n"
    "    diffuseColor 0 0 0 emissiveColor 1 1 1 } }\n"
    "  geometry Text { string \"HH\" } }\n";

// Pixels of a 64 x 64 frame whose red is lit.
std::vector<std::array<int, 2>> litPixels(const YpOffscreenWindow* window) {
    std::vector<std::array<int, 2>> lit;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (window->getFramePixel(x, y)[0] > 128) lit.push_back({x, y});
    return lit;
}

TEST_F(YpOffscreenWindowTest, EmissiveTextLightsOnlyItsProjectedBox) {
    YpOffscreenWindow* window = open(kTextWorld);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    // The text's box projected (32 pixels stand for 3 tan(22.5 degrees)
    // units), one pixel wider on each side.
    const float unit = 32 / (3 * std::tan(0.785398f / 2));
    const float left = 32 + (0.0f - 0.7f) * unit - 1, right = 32 + (1.45f - 0.7f) * unit + 1;
    const float top = 32 - (0.75f - 0.35f) * unit - 1, bottom = 32 - (0.0f - 0.35f) * unit + 1;
    const auto lit = litPixels(window);
    int leftH = 0, rightH = 0;
    for (const auto& p : lit) {
        EXPECT_TRUE(p[0] >= left && p[0] <= right && p[1] >= top && p[1] <= bottom)
            << p[0] << ", " << p[1];
        (p[0] < 32 ? leftH : rightH)++;
    }
    // Both letters show, each with two stems and a bar.
    EXPECT_GT(leftH, 60);
    EXPECT_GT(rightH, 60);
    EXPECT_TRUE(host.writeFrame(registry.dir.file("text.png")));
    EXPECT_EQ(logText().find("Unable to find font"), std::string::npos) << logText();
}

// Text drawn again after a renderer reopen: the glyphs of the first
// renderer go before it does, and the new one builds its own (clean under
// ASan).
TEST_F(YpOffscreenWindowTest, TextDrawsAfterARendererReopen) {
    YpOffscreenWindow* window = open(kTextWorld);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    const auto first = litPixels(window);
    ASSERT_FALSE(first.empty());

    YpPrefs* prefs = YpApp::instance()->getPrefs();
    prefs->forceSoftwareRendering = !prefs->forceSoftwareRendering;
    window->preferencesChanged(prefs);
    ASSERT_TRUE(window->paintAndWait(10000));
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_EQ(litPixels(window), first);
    prefs->forceSoftwareRendering = !prefs->forceSoftwareRendering;
}

// libpng's simplified writer: a 4 x 4 image of one pixel value in the given
// layout (grey, RGB, RGBA).
void writeFlatPng(const std::string& path, uint32_t format, const std::vector<uint8_t>& pixel) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 4;
    image.format = format;
    std::vector<uint8_t> rows;
    for (int i = 0; i < 16; ++i) rows.insert(rows.end(), pixel.begin(), pixel.end());
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr), 0);
}

// Images without alpha show their colours on unlit shapes, as their RGBA
// copy does: the unlit material's white once made a second pass that
// washed them out to white.
TEST_F(YpOffscreenWindowTest, ImagesWithoutAlphaShowOnUnlitShapes) {
    writeFlatPng(registry.dir.file("rgb.png"), PNG_FORMAT_RGB, {200, 40, 10});
    writeFlatPng(registry.dir.file("grey.png"), PNG_FORMAT_GRAY, {100});
    writeFlatPng(registry.dir.file("rgba.png"), PNG_FORMAT_RGBA, {200, 40, 10, 255});
    std::string world = "NavigationInfo { headlight FALSE }\nBackground { skyColor 0 0 1 }\n";
    const char* names[] = {"rgb", "grey", "rgba"};
    for (int i = 0; i < 3; ++i)
        world += "Transform { translation " + std::to_string(2.5 * (i - 1)) +
                 " 0 0 children Shape {\n appearance Appearance { texture DEF " + names[i] +
                 " ImageTexture { url \"" + names[i] + ".png\" } }\n geometry Box {} } }\n";
    YpOffscreenWindow* window = open(world);
    ASSERT_NE(window, nullptr) << logText();
    YpSceneManager* manager = host.getSceneManager();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            bool loaded = true;
            manager->onManagerThread([&] {
                for (const char* name : names) {
                    auto* texture = dynamic_cast<YpTextureNode*>(manager->getNamedNode(name));
                    if (!texture || texture->getTextureFormat() == 0) loaded = false;
                }
            });
            return loaded;
        },
        std::chrono::seconds(10)))
        << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    ASSERT_TRUE(window->paintAndWait(10000));
    expectNear(window->getFramePixel(13, 32), 200, 40, 10, "RGB");
    expectNear(window->getFramePixel(32, 32), 100, 100, 100, "grey");
    expectNear(window->getFramePixel(51, 32), 200, 40, 10, "RGBA");
}

TEST_F(YpOffscreenWindowTest, APanoramaOfImagesWithoutAlphaShowsThem) {
    Panorama panorama(registry.dir);
    writeFlatPng(registry.dir.file("rgb.png"), PNG_FORMAT_RGB, {200, 40, 10});
    writeFlatPng(registry.dir.file("grey1.png"), PNG_FORMAT_GRAY, {100});
    YpOffscreenWindow* window = open(panorama.world("rgb.png", "grey1.png") + kAheadAndBack);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(waitForFaces(window, 6)) << logText();
    ASSERT_TRUE(window->paintAndWait(10000));
    expectNear(window->getFramePixel(32, 32), 200, 40, 10, "the RGB front");
    ASSERT_TRUE(lookBack(window));
    expectNear(window->getFramePixel(32, 32), 100, 100, 100, "the grey back");
}

}  // namespace

// The Direct3D back-end through the player: the first frame of a box world,
// and lit and textured worlds drawn through both back-ends, which must agree
// pixel for pixel within the 16-bit texture formats and per-vertex lighting.

#include "OffscreenFixture.h"

#include <playerheadless/YpPngWriter.h>

#include <playercore/YpApp.h>
#include <playercore/YpPrefs.h>

#include <testsupport/TestPaths.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

// Adds the Direct3D back-end to the offscreen fixture and selects it for the first window. A
// comparing test opens one world, draws it through each renderer in the same window with
// frameThrough, and gives both frames to expectAlike.
class YpD3DFrameTest : public OffscreenFixture {
protected:
    // The base fixture's registry member is already the current registry here, and the host starts
    // only after the registration. The preference is set before a test opens its window.
    void SetUp() override {
        // The Direct3D back-end registers beside the OpenGL one.
        d3d_ = plat::Module::open(RENDER_D3D_PATH);
        ASSERT_NE(d3d_, nullptr);
        auto registerServer = reinterpret_cast<int32_t (*)()>(d3d_->symbol("DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        registerServer();
        OffscreenFixture::SetUp();
        prefs()->setRenderer("D3D");
    }
    // The preferences belong to the application object and not to this fixture, so the two values
    // the tests change are set back.
    void TearDown() override {
        prefs()->setRenderer("AUTO");
        prefs()->textureQuality = 0;
    }
    static YpPrefs* prefs() { return YpApp::instance()->getPrefs(); }
    // Paints twice (textures arrive while the world loads) and answers the
    // frame drawn through `renderer`.
    std::vector<uint8_t> frameThrough(YpOffscreenWindow* window, const char* renderer) {
        // The fastest filter (nearest) for both: their defaults differ.
        prefs()->textureQuality = 2;
        prefs()->setRenderer(renderer);
        // Both preferences are stored before the window is told, so one notice covers the filter
        // and the renderer.
        window->preferencesChanged(prefs());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(window->paintAndWait(10000));
        EXPECT_TRUE(window->paintAndWait(10000));
        return window->getFramePixels();
    }
    // Both frames agree within `tolerance` per channel on 99% of pixels;
    // otherwise both and their difference are written as PNGs.
    void expectAlike(const std::vector<uint8_t>& gl, const std::vector<uint8_t>& d3d, int size,
                     int tolerance, const std::string& name) {
        // Equal sizes let one index walk both frames in the loop below; a mismatch ends the
        // comparison here.
        ASSERT_EQ(gl.size(), size_t(size) * size * 4);
        ASSERT_EQ(d3d.size(), gl.size());
        // Starts at 255 so that alpha, which the loop never writes, leaves the difference picture
        // opaque.
        std::vector<uint8_t> difference(gl.size(), 255);
        int outside = 0;
        for (size_t p = 0; p < gl.size(); p += 4) {
            int worst = 0;
            for (size_t c = 0; c < 3; ++c) {
                const int d = std::abs(int(gl[p + c]) - int(d3d[p + c]));
                worst = std::max(worst, d);
                // Differences are shown eight times as strong: 4 becomes 32, and 32 or more
                // saturates at 255.
                difference[p + c] = uint8_t(std::min(255, d * 8));
            }
            // A pixel counts once, by its worst channel, however many channels are off.
            outside += worst > tolerance;
        }
        const int pixels = size * size;
        // Whole-number form of the 1% limit: of 128 x 128 = 16384 pixels, 163 may differ (16300),
        // but 164 (16400) fail.
        EXPECT_LE(outside * 100, pixels) << name << ": " << outside << " of " << pixels
                                         << " pixels differ by more than " << tolerance;
        if (outside * 100 > pixels) {
            const std::filesystem::path dir = std::filesystem::temp_directory_path();
            std::string error;
            // as_const gives all three pairs the same pointer type, which the braced list needs to
            // deduce its element type.
            for (auto [suffix, rows] : {std::pair{"gl", &gl}, std::pair{"d3d", &d3d},
                                        std::pair{"difference", &std::as_const(difference)}}) {
                const std::string path = (dir / (name + "-" + suffix + ".png")).string();
                ypWritePng(path, *rows, size, size, &error);
                ADD_FAILURE() << "wrote " << path;
            }
        }
    }
    // Allows 2 steps of 255 per colour channel; alpha is not compared.
    static void expectPixel(const std::array<uint8_t, 4>& p, int r, int g, int b,
                            const char* where) {
        EXPECT_NEAR(p[0], r, 2) << where;
        EXPECT_NEAR(p[1], g, 2) << where;
        EXPECT_NEAR(p[2], b, 2) << where;
    }

    std::unique_ptr<plat::Module> d3d_;
};

// With the headlight off and only an emissive colour, the box is plain red whatever the lighting
// does. From the default viewpoint at z = 10 its front face is 9 away and reaches about 9 pixels
// from the centre of the 64-pixel frame, so pixel (32, 32) is box and (0, 0) is sky.
TEST_F(YpD3DFrameTest, TheFirstFrameOfABoxWorldThroughDirect3D) {
    YpOffscreenWindow* window = open(
        "NavigationInfo { headlight FALSE }\n"
        "Background { skyColor 0 0 1 }\n"
        "Shape { appearance Appearance { material Material { emissiveColor 1 0 0 } }\n"
        "        geometry Box {} }\n");
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->waitForFrameCycles(1, 10000));
    ASSERT_GE(window->getFramesShown(), 1);
    expectPixel(window->getFramePixel(32, 32), 255, 0, 0, "centre");
    expectPixel(window->getFramePixel(0, 0), 0, 0, 255, "corner");
    // The colours alone would be the same through OpenGL; the log shows that Direct3D was in use.
    EXPECT_NE(logText().find("Direct3D"), std::string::npos) << logText();
}

// Puts linear fog and all three light types on a shiny sphere and on a square whose four corner
// colours blend across it. The spotlight's beamWidth equals its cutOffAngle, so its cone has no
// falloff towards the edge. Nothing in the world moves, so frames drawn one after the other can be
// compared.
TEST_F(YpD3DFrameTest, ALitWorldLooksTheSameThroughBothBackEnds) {
    YpOffscreenWindow* window = open(
        "NavigationInfo { headlight FALSE }\n"
        "Background { skyColor 0.2 0.2 0.3 }\n"
        "Fog { color 0.5 0.5 0.5 fogType \"LINEAR\" visibilityRange 30 }\n"
        "DirectionalLight { direction 0 -1 -1 intensity 0.6 }\n"
        "PointLight { location 2 2 3 radius 30 intensity 0.7 }\n"
        "SpotLight { location -2 0 4 direction 0.3 0 -1 cutOffAngle 0.9 beamWidth 0.9 }\n"
        "Transform { translation -1.3 0 0 children Shape {\n"
        "  appearance Appearance { material Material {\n"
        "    diffuseColor 0.8 0.3 0.2 specularColor 0.5 0.5 0.5 shininess 0.2 } }\n"
        "  geometry Sphere {} } }\n"
        "Transform { translation 1.3 0 0 children Shape {\n"
        "  appearance Appearance { material Material {} }\n"
        "  geometry IndexedFaceSet {\n"
        "    coord Coordinate { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] }\n"
        "    coordIndex [ 0 1 2 3 -1 ]\n"
        "    color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 0 ] }\n"
        "    colorIndex [ 0 1 2 3 -1 ] } } }\n",
        128);
    ASSERT_NE(window, nullptr) << logText();
    const std::vector<uint8_t> gl = frameThrough(window, "OpenGL");
    const std::vector<uint8_t> d3d = frameThrough(window, "D3D");
    expectAlike(gl, d3d, 128, 4, "lit");
}

// Compares an image file on a turned box with a PixelTexture that has alpha. Neither shape has a
// material, so both are unlit and the textures alone decide their colours.
TEST_F(YpD3DFrameTest, ATexturedWorldLooksTheSameThroughBothBackEnds) {
    // An 8 × 8 checker of red and green as the image file.
    std::vector<uint8_t> checker(8 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &checker[size_t(y * 8 + x) * 4];
            // Cells are 2 x 2 pixels: (0, 0) gives 0 and is green, (2, 0) gives 1 and is red, (2,
            // 2) gives 2 and is green again.
            const bool odd = (x / 2 + y / 2) % 2;
            p[0] = odd ? 255 : 0;
            p[1] = odd ? 0 : 255;
            p[2] = 0;
        }
    std::string error;
    // Written before the world loads, into the folder where open() puts world.wrl, so the relative
    // url finds it.
    ASSERT_TRUE(ypWritePng(registry.dir.file("checker.png"), checker, 8, 8, &error)) << error;
    // The low byte of each PixelTexture value is alpha: the red and blue texels are opaque, the
    // green one has 0x60 = 96 of 255, and the white one is fully transparent.
    YpOffscreenWindow* window = open(
        "NavigationInfo { headlight FALSE }\n"
        "Background { skyColor 0 0 0.4 }\n"
        "Transform { translation -1.3 0 0 rotation 1 1 0 0.5 children Shape {\n"
        "  appearance Appearance { texture ImageTexture { url \"checker.png\" } }\n"
        "  geometry Box {} } }\n"
        "Transform { translation 1.3 0 0 children Shape {\n"
        "  appearance Appearance { texture PixelTexture {\n"
        "    image 2 2 4 0xFF0000FF 0x00FF0060 0x0000FFFF 0xFFFFFF00 } }\n"
        "  geometry Box {} } }\n",
        128);
    ASSERT_NE(window, nullptr) << logText();
    const std::vector<uint8_t> gl = frameThrough(window, "OpenGL");
    const std::vector<uint8_t> d3d = frameThrough(window, "D3D");
    // The tolerance is 16 instead of the lit test's 4, since 16-bit texels keep fewer than 8 bits
    // per channel.
    expectAlike(gl, d3d, 128, 16, "textured");
}

}  // namespace

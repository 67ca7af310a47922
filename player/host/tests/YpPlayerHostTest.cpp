// The browser host over the real plug-in: a world streamed in, the
// browser's answers, and the player program's pictures.

#include <playerhost/YpPlayerHost.h>

#include <platformui/Image.h>
#include <playerheadless/YpPngWriter.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string, so two missing files would compare equal.
std::string ypReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program of the build (under `wrapper`, such as "timeout 10 ");
// its exit status.
int ypRun(const std::string& arguments, const std::string& wrapper = "") {
    // The variables stand before the wrapper so that both it and the program inherit them. The
    // wrapper joins straight onto the path and must end in a space. The shell parses the whole
    // line, which is why callers put paths in single quotes.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 JAVA_HOME=/nonexistent " + wrapper +
                                NIMBRA_BIN_DIR + "/" + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. A run that timeout cuts short comes back
    // as 124, so it fails a check for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Goes through the host's steps in order: start loads the plug-in, open begins the stream, and
// settle lets it finish before worldLoaded is asked.
TEST(YpPlayerHostTest, AWorldStreamsIntoThePlugin) {
    testsupport::ScratchDir dir("player-host");
    const std::string world = dir.write("w.wrl", "#VRML V2.0 utf8\nGroup {}\n");
    YpPlayerHost::Options options;
    options.pluginPath = std::string(NIMBRA_LIB_DIR) + "/libplayerplugin.so";
    YpPlayerHost host(options);
    std::string error;
    ASSERT_TRUE(host.start(&error)) << error;
    ASSERT_TRUE(host.open(world, &error)) << error;
    ASSERT_TRUE(host.settle(30));
    EXPECT_TRUE(host.worldLoaded());
    // An address with this scheme is refused by open itself, whereas a missing file passes open
    // and shows only in worldLoaded.
    EXPECT_FALSE(host.open("gopher://example.org/w.wrl", &error));
}

// Opening and settling both succeed for a file that does not exist. Only worldLoaded tells the
// failure, so a caller has to check it as well.
TEST(YpPlayerHostTest, AMissingWorldIsNotLoaded) {
    YpPlayerHost::Options options;
    options.pluginPath = std::string(NIMBRA_LIB_DIR) + "/libplayerplugin.so";
    YpPlayerHost host(options);
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.open("/nonexistent/w.wrl"));
    ASSERT_TRUE(host.settle(30));
    EXPECT_FALSE(host.worldLoaded());
}

TEST(YpPlayerHostTest, AMissingPluginIsReported) {
    YpPlayerHost::Options options;
    options.pluginPath = "/nonexistent/libplayerplugin.so";
    YpPlayerHost host(options);
    std::string error;
    EXPECT_FALSE(host.start(&error));
    EXPECT_NE(error.find("cannot load the plug-in"), std::string::npos);
}

TEST(PlayerProgramTest, HeadlessPictureIsPixelIdenticalToPlayerload) {
    testsupport::ScratchDir dir("player-picture");
    const std::string world = std::string(NIMBRA_DATA_DIR) + "/samples/carousel.wrl";
    const std::string mine = dir.file("player.png"), theirs = dir.file("playerload.png");
    ASSERT_EQ(ypRun("player --headless --png '" + mine + "' --size 320x240 '" + world + "'"), 0);
    ASSERT_EQ(ypRun("playerload --png '" + theirs + "' --size 320x240 '" + world + "'"), 0);
    const std::string a = ypReadFile(mine), b = ypReadFile(theirs);
    // Two unreadable files would pass the comparison below, so one must be shown to have content
    // first.
    ASSERT_FALSE(a.empty());
    // Compares whole files, so the PNG encoding must match as well as the pixels. EXPECT_TRUE
    // keeps a mismatch from printing the binary data.
    EXPECT_TRUE(a == b) << "the pictures differ";
}

// Worlds whose first frame waits on fetches the UI thread delivers: both
// programs finish quickly and draw what the fetches brought (or the rest of
// the world when they failed), pixel for pixel alike.
TEST(PlayerProgramTest, FirstFramesWaitForTheWorldsFetches) {
    testsupport::ScratchDir dir("player-fetches");
    std::string error;
    ASSERT_TRUE(ypWritePng(
        dir.file("t.png"),
        [] {
            std::vector<uint8_t> rgba;
            // Four bytes a pixel in RGBA order, all opaque: 16 * 16 * 4 = 1024 bytes.
            for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {200, 40, 40, 255});
            return rgba;
        }(),
        16, 16, &error))
        << error;
    dir.write("g.wrl", "#VRML V2.0 utf8\nPROTO G [] { Group {} }\n");
    // The emissive red alone brings the red channel to full, so the centre reads 255, 0, 0
    // whatever the lighting adds.
    dir.write("lib2.wrl",
              "#VRML V2.0 utf8\nShape { appearance Appearance { material Material "
              "{ diffuseColor 1 0 0 emissiveColor 1 0 0 } } geometry Box {} }\n");
    dir.write("s.js", "javascript: function initialize() {}\n");
    const std::string box = " Shape { geometry Box {} }\n";
    // The box follows the prototype's instance, so there is something to see at the centre whether
    // or not the fetch succeeds.
    auto externProto = [&](const std::string& url) {
        return "EXTERNPROTO G [] \"" + url + "\" G {}" + box;
    };
    struct Case {
        const char* name;
        std::string world;
        int r, g, b;  // the centre; -1: not checked
    };
    // A shape without a Material is unlit: the plain boxes come out pure white and the textured
    // one keeps the texture's exact 200, 40, 40. The carousel has no world text, which selects the
    // sample file, and its -1 skips the colour checks.
    const Case cases[] = {
        {"externproto", externProto("g.wrl"), 255, 255, 255},
        {"externproto-missing", externProto("missing.wrl"), 255, 255, 255},
        {"externproto-unreachable", externProto("http://127.0.0.1:9/g.wrl"), 255, 255, 255},
        {"script", "Script { url \"s.js\" }" + box, 255, 255, 255},
        {"script-missing", "Script { url \"missing.js\" }" + box, 255, 255, 255},
        {"script-foreign", "Script { url \"foo:x\" }" + box, 255, 255, 255},
        {"texture",
         "Shape { appearance Appearance { texture ImageTexture { url \"t.png\" } } "
         "geometry Box {} }\n",
         200, 40, 40},
        {"inline", "Inline { url \"lib2.wrl\" }\n", 255, 0, 0},
        {"carousel", "", -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worlds are written beside g.wrl, lib2.wrl, s.js and t.png, so their relative URLs
        // resolve there. The header is added here because the cases leave it out.
        const std::string world =
            c.world.empty()
                ? std::string(NIMBRA_DATA_DIR) + "/samples/carousel.wrl"
                : dir.write(std::string(c.name) + ".wrl", "#VRML V2.0 utf8\n" + c.world);
        const std::string mine = dir.file(std::string(c.name) + "-player.png");
        const std::string theirs = dir.file(std::string(c.name) + "-playerload.png");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(ypRun("player --headless --png '" + mine + "' --size 320x240 '" + world + "'",
                        "timeout 10 "),
                  0);
        // Stricter than the timeout: a run of 5 to 10 seconds fails here but still has its picture
        // compared, while a longer one is killed and ends the test.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ASSERT_EQ(ypRun("playerload --png '" + theirs + "' --size 320x240 '" + world + "'"), 0);
        EXPECT_TRUE(ypReadFile(mine) == ypReadFile(theirs)) << "the pictures differ";
        if (c.r < 0) continue;
        const auto image = plat::ui::Image::readPng(mine);
        ASSERT_NE(image, nullptr);
        // The render area's centre: 240 rows less the 56 of the dashboard.
        const plat::ui::Colour centre = image->pixel(160, (240 - 56) / 2);
        EXPECT_EQ(plat::ui::red(centre), c.r);
        EXPECT_EQ(plat::ui::green(centre), c.g);
        EXPECT_EQ(plat::ui::blue(centre), c.b);
    }
}

// Both back-ends, chosen with --renderer, draw a point or spot light's
// ambient term (a face turned from the light shows 0.2 of its red), and a
// panorama's clear texels over the sky.
TEST(PlayerProgramTest, BothRenderersDrawAmbientAndPanoramas) {
    testsupport::ScratchDir dir("player-renderers");
    std::string error;
    std::vector<uint8_t> red;
    for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
    ASSERT_TRUE(ypWritePng(dir.file("red.png"), red, 8, 8, &error)) << error;
    // With the headlight off, the world's own light is the only one. The viewer at z = 10 sees the
    // box's front face, and the lights at z = -100 are behind it, so that face gets ambient light
    // only.
    const std::string head =
        "#VRML V2.0 utf8\nNavigationInfo { headlight FALSE } Viewpoint { position 0 0 10 }\n";
    const std::string redBox =
        "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } "
        "geometry Box {} }\n";
    const std::string point = "PointLight { location 0 0 -100 ambientIntensity 1 radius 1000 }\n";
    // In the texture case the red texels replace the default grey diffuse colour: 0.2 * 255 = 51.
    // If the grey of 0.8 were multiplied in, the result would be about 41 and fail.
    const struct {
        const char* name;
        std::string world;
    } worlds[] = {
        {"point", point + redBox},
        {"spot",
         "SpotLight { location 0 0 -100 direction 0 0 1 ambientIntensity 1 radius 1000 }\n" +
             redBox},
        {"texture", point + "Shape { appearance Appearance { material Material {} texture "
                            "ImageTexture { url \"red.png\" } } geometry Box {} }\n"},
    };
    for (const char* renderer : {"OpenGL", "D3D"}) {
        for (const auto& w : worlds) {
            SCOPED_TRACE(std::string(renderer) + " " + w.name);
            const std::string path = dir.write(std::string(w.name) + ".wrl", head + w.world);
            const std::string png = dir.file(std::string(w.name) + "-" + renderer + ".png");
            ASSERT_EQ(ypRun("playerload --png '" + png + "' --size 320x240 --renderer " + renderer +
                            " '" + path + "'"),
                      0);
            const auto image = plat::ui::Image::readPng(png);
            ASSERT_NE(image, nullptr);
            const int y = (240 - 56) / 2;
            // The box's front face reaches about 25 pixels either side of the centre, so x = 210
            // is past its edge and shows the black background.
            const plat::ui::Colour centre = image->pixel(160, y), beside = image->pixel(210, y);
            // The tolerance of 1 allows for rounding in either renderer.
            EXPECT_NEAR(plat::ui::red(centre), 51, 1);
            EXPECT_EQ(plat::ui::green(centre), 0);
            EXPECT_EQ(plat::ui::blue(centre), 0);
            EXPECT_EQ(beside & 0xFFFFFF, 0u);
        }
    }
    // A panorama with clear and soft texels blends over the sky colour.
    std::vector<uint8_t> half;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Columns 0 to 31 are opaque red, column 32 is half-clear white and the rest are fully
            // clear white. Drawing the clear texels without regard to alpha would show as white.
            const uint8_t alpha = x < 32 ? 255 : x == 32 ? 128 : 0;
            if (x < 32)
                half.insert(half.end(), {255, 0, 0, alpha});
            else
                half.insert(half.end(), {255, 255, 255, alpha});
        }
    ASSERT_TRUE(ypWritePng(dir.file("h.png"), half, 64, 64, &error)) << error;
    // The narrow field of view keeps the picture inside the front panel, with the image's middle
    // column near x = 160. The left half is then red and the right half sky.
    const std::string panorama =
        dir.write("panorama.wrl",
                  "#VRML V2.0 utf8\nViewpoint { position 0 0 0 fieldOfView 0.5 }\n"
                  "Background { skyColor 0 0 1 frontUrl \"h.png\" }\n");
    for (const char* renderer : {"OpenGL", "D3D"}) {
        SCOPED_TRACE(std::string(renderer) + " panorama");
        const std::string png = dir.file(std::string("panorama-") + renderer + ".png");
        ASSERT_EQ(ypRun("playerload --png '" + png + "' --size 320x240 --renderer " + renderer +
                        " '" + panorama + "'"),
                  0);
        const auto image = plat::ui::Image::readPng(png);
        ASSERT_NE(image, nullptr);
        const int rows = 240 - 56;
        EXPECT_EQ(image->pixel(80, rows / 2) & 0xFFFFFF, plat::ui::rgb(255, 0, 0));
        EXPECT_EQ(image->pixel(240, rows / 2) & 0xFFFFFF, plat::ui::rgb(0, 0, 255));
        int white = 0;
        // Only the render area's 184 rows are scanned, so white in the dashboard does not count.
        // The soft column blended over blue gives at most about 128, 128, 255, which is not white.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 320; ++x) white += (image->pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        EXPECT_EQ(white, 0);
    }

    EXPECT_EQ(ypRun("playerload --png x.png --renderer Glide w.wrl"), 1);
    // The player checks the renderer's name while reading its arguments, so w.wrl need not exist.
    EXPECT_EQ(ypRun("player --headless --png x.png --renderer Glide w.wrl"), 1);
}

TEST(PlayerProgramTest, BadArgumentsAndMissingWorldsExitOne) {
    // The first case gets through the arguments and fails on loading. The others stop before any
    // world is opened: a width of 0, a colour without its #, a picture without --headless, and no
    // world at all.
    const char* cases[] = {
        "player --headless --png x.png /nonexistent/w.wrl",
        "player --headless --size 0x10 w.wrl",
        "player --headless --background 336699 w.wrl",
        "player --png x.png w.wrl",  // a picture needs --headless
        "player --headless",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ypRun(c), 1);
    }
}

}  // namespace

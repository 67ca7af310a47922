// A page of a red rectangle before a blue colour background, written by
// pageworld as an exported page is, drawn by the player in its headless
// host: the document's own background binds the colour background through
// its route. The authoring and player image libraries cannot share a
// process, so the page is written by the tool.

#include <playercore/YpOffscreenWindow.h>
#include <playerheadless/YpHeadlessHost.h>

#include <gtest/gtest.h>
#include <testsupport/TestPaths.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "ScratchRegistry.h"

namespace {

void expectColour(const std::array<uint8_t, 4>& pixel, int r, int g, int b, const char* where) {
    EXPECT_NEAR(pixel[0], r, 3) << where;
    EXPECT_NEAR(pixel[1], g, 3) << where;
    EXPECT_NEAR(pixel[2], b, 3) << where;
}

TEST(PublishedWorldTest, ARectangleBeforeAColourBackground) {
    ScratchRegistry registry("colorbg-world");
    const std::string world = registry.dir.file("page.wrl");
    const std::string command =
        std::string("'") + NIMBRA_BIN_DIR + "/pageworld' '" + NIMBRA_DATA_DIR + "' '" + world + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string text = registry.dir.read("page.wrl");
    ASSERT_NE(text.find("ROUTE"), std::string::npos) << text;

    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    host.setLogSink([&](int, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        log += line + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(world) && host.waitForWorld(10000)) << text;
    YpOffscreenWindow* window = host.openWindow(64, 64);
    ASSERT_NE(window, nullptr) << log;
    ASSERT_TRUE(window->waitForFrameCycles(1, 10000));
    ASSERT_TRUE(window->paintAndWait(10000));
    expectColour(window->getFramePixel(32, 32), 255, 0, 0, "centre: the rectangle");
    expectColour(window->getFramePixel(0, 0), 0, 0, 255, "corner: the sky");
    EXPECT_TRUE(host.writeFrame(registry.dir.file("page.png")));
    if (HasFailure()) {
        std::lock_guard<std::mutex> lock(mutex);
        ADD_FAILURE() << text << "\n" << log;
    }
}

}  // namespace

namespace {

// The shape PROTO as the data folder has it draws the primitive it is
// given, untextured while its URL is empty.
TEST(PublishedWorldTest, AShapeAssetDrawsItsSolid) {
    ScratchRegistry registry("shape-world");
    std::FILE* proto =
        std::fopen((std::string(NIMBRA_DATA_DIR) + "/protos/shapeProto.wrl").c_str(), "r");
    ASSERT_NE(proto, nullptr);
    std::string text;
    for (int c = std::fgetc(proto); c != EOF; c = std::fgetc(proto)) text += char(c);
    std::fclose(proto);
    text +=
        "Viewpoint { position 0 0 5 }\n"
        "NavigationInfo { headlight FALSE }\n"
        "Background { skyColor 0 0 1 }\n"
        "ShapeAsset { geometry Box { size 1 1 1 } diffuseColor 0 0 0 emissiveColor 0 1 0 }\n";
    const std::string world = registry.dir.write("shape.wrl", text);

    YpHeadlessHost host;
    host.setLogSink([](int, const std::string&) {});
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(world) && host.waitForWorld(10000));
    ASSERT_TRUE(host.worldParsed());
    YpOffscreenWindow* window = host.openWindow(64, 64);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->waitForFrameCycles(1, 10000));
    ASSERT_TRUE(window->paintAndWait(10000));
    expectColour(window->getFramePixel(32, 32), 0, 255, 0, "centre: the box");
    expectColour(window->getFramePixel(0, 0), 0, 0, 255, "corner: the sky");
}

}  // namespace

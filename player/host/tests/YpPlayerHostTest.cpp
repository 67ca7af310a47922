// The browser host over the real plug-in: a world streamed in, the
// browser's answers, and the player program's pictures.

#include <playerhost/YpPlayerHost.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ypReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program of the build; its exit status.
int ypRun(const std::string& arguments) {
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 JAVA_HOME=/nonexistent ") +
                                NIMBRA_BIN_DIR + "/" + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    EXPECT_FALSE(host.open("gopher://example.org/w.wrl", &error));
}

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
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the pictures differ";
}

TEST(PlayerProgramTest, BadArgumentsAndMissingWorldsExitOne) {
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

// A spot light as a published world plays it: the page written by the
// authoring side (the lightpage tool) loaded in the player's headless host.

#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpSpotLight.h>
#include <playercore/YpSwitch.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace {

// A null node, a field that is missing or an index past the end gives null, so lookups can be
// nested and the result checked once. The cast is not checked at run time: the field named must
// hold a list of nodes, and the index must not be negative.
YpNode* lightWorldChild(YpNode* node, const char* field, int index) {
    auto* list =
        node != nullptr
            ? static_cast<YpMFNode*>(ypGetFieldByName(node->getFieldBlock(), YpString(field)))
            : nullptr;
    return list != nullptr && index < list->getCount() ? list->get1Value(index) : nullptr;
}

// Runs lightpage; its exit status, standard output in `out`.
int lightPage(const std::string& file, const char* angle, const char* softness, std::string& out) {
    // The shell parses this line. Both paths stand in single quotes and so must not contain one;
    // angle and softness go in bare and must be single plain words.
    const std::string command = std::string(NIMBRA_BIN_DIR) + "/lightpage '" + NIMBRA_DATA_DIR +
                                "' '" + file + "' " + angle + " " + softness;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    // A tool that did not exit normally gives -1, as a pipe that did not open does, so neither
    // passes for the 0 or 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LightWorldTest, PublishedSpotLightHasTheAssetsCone) {
    testsupport::ScratchDir dir("lightworld");
    const std::string path = dir.file("light.wrl");
    std::string out;
    ASSERT_EQ(lightPage(path, "40", "20", out), 0) << out;
    float beam = 0, cutOff = 0;
    // The order is that of lightpage's output line: beam width, then cut-off angle.
    std::istringstream(out) >> beam >> cutOff;
    EXPECT_NEAR(cutOff, 0.41887902f, 1e-6);  // (1 + 20 %) of half of 40 degrees
    std::ifstream file(path);
    const std::string world((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start of the page.
    ASSERT_EQ(world.rfind("#VRML V2.0 utf8", 0), 0u) << world;
    EXPECT_EQ(world.find("KxLightIcon"), std::string::npos) << world;

    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    // The sink refers to the mutex and the log, which are declared before the host and so outlive
    // it.
    host.setLogSink([&](int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        log += text + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(path));
    ASSERT_TRUE(host.waitForWorld(10000));
    ASSERT_TRUE(host.worldParsed()) << log << world;

    YpSceneManager* m = host.getSceneManager();
    bool found = false;
    int chosen = -2;
    float playedCutOff = -1, playedBeam = -1;
    // The lambda only records what it finds, because an ASSERT inside it would leave the lambda
    // and not the test. The walk goes from the instance named LIGHT to its first root, that root's
    // first child, a switch, and the switch's choice 1, the spot light. A step that fails leaves
    // found false.
    m->onManagerThread([&] {
        auto* instance = dynamic_cast<YpProtoNode*>(m->getNamedNode("LIGHT"));
        if (instance == nullptr || instance->getNumRoots() < 1) return;
        auto* sw = dynamic_cast<YpSwitch*>(lightWorldChild(instance->getRoot(0), "children", 0));
        if (sw == nullptr) return;
        chosen = sw->getCurrent();
        auto* spot = dynamic_cast<YpSpotLight*>(lightWorldChild(sw, "choice", 1));
        if (spot == nullptr) return;
        found = true;
        playedCutOff = spot->getCutOffAngle();
        playedBeam = spot->getBeamWidth();
    });
    // The messages below read the log, which the sink may still be appending to.
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_TRUE(found) << log << world;
    EXPECT_EQ(chosen, 1);
    EXPECT_NEAR(playedCutOff, cutOff, 1e-5);
    EXPECT_NEAR(playedBeam, beam, 1e-5);
}

// Bad arguments are refused before anything is written.
TEST(LightWorldTest, LightPageRefusesBadArguments) {
    testsupport::ScratchDir dir("lightworld");
    const std::string path = dir.file("light.wrl");
    std::string out;
    // One above the upper limit of 180, one below zero, and one that is no number.
    for (const char* angle : {"181", "-1", "x"}) {
        // Status 1 shows that the tool ran and refused; a failed launch would give another value.
        EXPECT_EQ(lightPage(path, angle, "0", out), 1) << angle;
        EXPECT_FALSE(std::ifstream(path).good()) << angle;
    }
}

}  // namespace

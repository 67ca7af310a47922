// The shared sub-effects' prototypes as a published page runs them: the
// PROTO files of the data folder and a small world loaded in the player's
// headless host, on a manual clock. TimeSensors stand in for the effects'
// clocks; transforms for the assets' transforms.

#include <playerheadless/YpHeadlessHost.h>

#include <playerbase_testing/MemoryRegistry.h>

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>

#include <mediacore/MvManager.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <mutex>
#include <numbers>
#include <sstream>
#include <string>

namespace {

std::string effectCoreProtos() {
    std::string text;
    for (const char* file :
         {"pathProto.wrl", "startMotionProto.wrl", "pathEvaluatorProto.wrl",
          "setAssetTranslationProto.wrl", "targetEvaluatorProto.wrl", "lookAtEvaluatorProto.wrl",
          "growshrinkProto.wrl", "reparentProto.wrl"}) {
        std::ifstream in(std::string(NIMBRA_DATA_DIR) + "/protos/" + file);
        std::stringstream body;
        body << in.rdbuf();
        text += body.str() + "\n";
    }
    return text;
}

class EffectCoreWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        MvManager::useManualClocks(1);
        host.setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
    }
    void TearDown() override {
        // A script that fails logs it and the world runs on without it.
        EXPECT_EQ(logText().find("Script"), std::string::npos);
        if (HasFailure()) ADD_FAILURE() << logText();
        MvManager::useManualClocks(0);
    }
    std::string logText() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
    // The prototypes and `world` as one page; true once it runs.
    bool load(const std::string& world) {
        const std::string path = dir.write("world.wrl", effectCoreProtos() + world);
        if (!host.start() || !host.loadWorld(path) || !host.waitForWorld(10000)) return false;
        settle();
        return host.worldParsed();
    }
    YpSceneManager* manager() { return host.getSceneManager(); }
    // Lets the work queued behind the last events run.
    void settle() {
        for (int i = 0; i < 3; ++i) manager()->onManagerThread([] {});
    }
    // One step of the scene clock; the TimeSensors due run in it.
    void advanceClock(double seconds) {
        manager()->onManagerThread([&] {
            manager()->setEventTime(YpTime::fromSeconds(seconds));
            manager()->getClock()->advanceTo(YpTime::fromSeconds(seconds));
        });
        settle();
    }
    // Up to four float components of a node's field; NaN when missing.
    std::array<float, 4> value(const char* node, const char* field) {
        std::array<float, 4> out;
        out.fill(std::nanf(""));
        manager()->onManagerThread([&] {
            YpNode* n = manager()->getNamedNode(node);
            YpNodeFields* block = n != nullptr ? n->getFieldBlock() : nullptr;
            const int index =
                block != nullptr ? ypFindFieldIndex(block, YpString(field), 0, 1) : -1;
            YpField* f = index >= 0 ? ypGetField(block, index) : nullptr;
            auto* floats = dynamic_cast<YpSFFloats*>(f);
            if (floats == nullptr) return;
            ypUpdate(f, block, index);
            for (int i = 0; i < floats->getNumComponents() && i < 4; ++i) out[i] = floats->value[i];
        });
        return out;
    }
    void expectVec3(const char* node, const char* field, float x, float y, float z,
                    const char* when) {
        const auto v = value(node, field);
        EXPECT_NEAR(v[0], x, 1e-4f) << when;
        EXPECT_NEAR(v[1], y, 1e-4f) << when;
        EXPECT_NEAR(v[2], z, 1e-4f) << when;
    }

    MemoryRegistry registry;
    testsupport::ScratchDir dir{"effectcoreworld"};
    std::mutex mutex;
    std::string log;  // outlives the host, which logs while it stops
    YpHeadlessHost host;
};

// A path evaluator driven by set_fraction gives the path's point there and
// its heading: a straight segment, a curve whose length table is the
// identity, and one whose table maps fraction 0.5 to the curve at 0.25.
TEST_F(EffectCoreWorldTest, PathEvaluatorGivesThePathsPoint) {
    ASSERT_TRUE(
        load("DEF P Path {\n"
             "  point [0 0 0, 0 1 0, 2 1 0, 2 0 0, 4 0 0]\n"
             "  pointType [0, 2, 1, 0, 0]\n"
             "  s [0 0.5 1]\n"
             "  segU [0 0, 0.5 0.25, 1 1, 0 0, 1 1]\n"
             "  segUStart [0 3]\n"
             "}\n"
             "DEF CLOCK TimeSensor { startTime 1 cycleInterval 4 loop TRUE }\n"
             "DEF PE PathEvaluator { path USE P }\n"
             "DEF X Transform {}\n"
             "ROUTE CLOCK.fraction_changed TO PE.set_fraction\n"
             "ROUTE PE.worldPosition TO X.set_translation\n"
             "ROUTE PE.worldOrientation TO X.set_rotation\n"));
    // Fraction 0: the first point, heading up the first handle (+y).
    advanceClock(1);
    expectVec3("X", "translation", 0, 0, 0, "at the start");
    const auto r = value("X", "rotation");
    EXPECT_NEAR(r[2] * r[3], std::numbers::pi_v<float> / 2, 1e-4f);
    // Fraction 0.25: half of the curve by length, the curve at u 0.25.
    advanceClock(2);
    expectVec3("X", "translation", 0.3125f, 0.5625f, 0, "on the curve");
    // Fraction 0.75: half of the straight segment, heading +x.
    advanceClock(4);
    expectVec3("X", "translation", 3, 0, 0, "on the line");
    EXPECT_NEAR(value("X", "rotation")[3], 0, 1e-4f);
}

// The chain a trail effect builds: the start tap starts the evaluator, its
// start starts the clock, the positions go to the asset's transform.
TEST_F(EffectCoreWorldTest, StartMotionStartsAnEvaluatorThatMovesTheAsset) {
    ASSERT_TRUE(load(
        "DEF P Path { point [0 0 0, 4 0 0] pointType [0, 0] s [0 1] segU [0 0, 1 1] segUStart [0] "
        "}\n"
        "DEF ASSET Transform {}\n"
        "DEF KICK TimeSensor { startTime 1 cycleInterval 10 }\n"
        "DEF CLOCK TimeSensor { cycleInterval 4 startTime -100 }\n"
        "DEF PE PathEvaluator { path USE P }\n"
        "DEF SAT SetAssetTranslation { _assetTransform USE ASSET }\n"
        "DEF SM StartMotion { id 7 _asset USE ASSET _startProto USE PE }\n"
        "ROUTE KICK.cycleTime TO SM.start\n"
        "ROUTE PE.effectStarted TO CLOCK.set_startTime\n"
        "ROUTE CLOCK.fraction_changed TO PE.set_fraction\n"
        "ROUTE PE.worldPosition TO SAT.set_position\n"));
    advanceClock(0.5);
    expectVec3("ASSET", "translation", 0, 0, 0, "before the start");
    advanceClock(1);
    advanceClock(3);
    expectVec3("ASSET", "translation", 2, 0, 0, "half way");
}

// A target evaluator with a velocity sets the clock's running time from
// the distance, then moves the asset towards the target; a look-at
// evaluator turns an asset to face a second one; a shrinking grow-shrink
// scales the asset's size down.
TEST_F(EffectCoreWorldTest, TargetLookAtAndShrinkMoveTurnAndScale) {
    ASSERT_TRUE(
        load("DEF A Transform {}\n"
             "DEF T Transform { translation 4 0 0 }\n"
             "DEF B Transform { translation 1 0 0 }\n"
             "DEF S Transform { scale 2 2 2 }\n"
             "DEF KICK TimeSensor { startTime 1 cycleInterval 10 }\n"
             "DEF MOVE TimeSensor { cycleInterval 1 startTime -100 }\n"
             "DEF TURN TimeSensor { cycleInterval 4 startTime -100 }\n"
             "DEF SIZE TimeSensor { cycleInterval 4 startTime -100 }\n"
             "DEF TE TargetEvaluator { velocity 2 _assetTransform USE A _targetTransform USE T }\n"
             "DEF LA LookAtEvaluator { _assetTransform USE B _asset2Transform USE A }\n"
             "DEF GS GrowShrink { grow FALSE _assetScaleTransform USE S }\n"
             "ROUTE KICK.cycleTime TO TE.start\n"
             "ROUTE KICK.cycleTime TO LA.start\n"
             "ROUTE KICK.cycleTime TO GS.start\n"
             "ROUTE TE.velocityDuration TO MOVE.set_cycleInterval\n"
             "ROUTE TE.targetStarted TO MOVE.set_startTime\n"
             "ROUTE MOVE.fraction_changed TO TE.set_fraction\n"
             "ROUTE LA.targetStarted TO TURN.set_startTime\n"
             "ROUTE TURN.fraction_changed TO LA.set_fraction\n"
             "ROUTE GS.start_changed TO SIZE.set_startTime\n"
             "ROUTE SIZE.fraction_changed TO GS.set_fraction\n"));
    advanceClock(1);
    advanceClock(2);
    expectVec3("A", "translation", 2, 0, 0, "4 units at 2 a second: half way after 1 s");
    // B, at +x from the origin where A started, turns to face -x.
    const auto r = value("B", "rotation");
    EXPECT_NEAR(r[1] * r[3], -std::numbers::pi_v<float> / 8, 1e-3f) << "a quarter of the turn";
    expectVec3("S", "scale", 1.5f, 1.5f, 1.5f, "a quarter shrunk");
}

}  // namespace

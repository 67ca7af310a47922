// Face effects as the authoring side writes them (a looping clock, the
// look-at evaluator under the turned asset, start motion and their routes)
// from the real PROTO files, on the headless host's offscreen view with
// manual clocks: once the ease-in is over the asset keeps facing a viewer or
// target that moves, until the effect is stopped.

#include "PointerWorldFixture.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float kFollowQuarter = std::numbers::pi_v<float> / 2;

class FaceFollowWorldTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }
    // The clock advances, then the view is drawn: the viewer's place reaches
    // the proximity sensors while drawing.
    void frameAndDraw(double seconds) {
        frame(seconds);
        ASSERT_TRUE(window->paintAndWait(10000));
        for (int i = 0; i < 2; ++i) manager->onManagerThread([] {});
    }
    // Frames every 0.25 s from `from` to `to`.
    void run(double from, double to) {
        for (double t = from; t <= to + 1e-9; t += 0.25) frameAndDraw(t);
    }
    // The turn about +y of a transform, in (-pi, pi].
    float yaw(const char* node) {
        std::array<float, 4> r{};
        r.fill(std::nanf(""));
        ManagerCall::run(manager, [&] {
            YpNode* found = manager->getNamedNode(node);
            YpNodeFields* block = found != nullptr ? found->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString("rotation"), 0, 1);
            auto* field = dynamic_cast<YpSFFloats*>(ypGetField(block, i));
            if (field == nullptr) return;
            ypUpdate(field, block, i);
            for (int k = 0; k < 4 && k < field->getNumComponents(); ++k) r[k] = field->value[k];
        });
        return std::remainder(r[1] * r[3], 2 * std::numbers::pi_v<float>);
    }
    // The clock, start motion and routes of a face effect around `asset`
    // (which holds the LookAtEvaluator LA), started at t 1 with an ease-in
    // of 1 s; `extra` holds the test's own nodes and routes.
    static std::string faceWorld(const std::string& asset, const std::string& extra) {
        std::string world;
        for (const char* file :
             {"masterClockProto.wrl", "lookAtEvaluatorProto.wrl", "startMotionProto.wrl"})
            world += protoText(file);
        world += "DEF VIEW Viewpoint { position 0 0 10 }\n" + asset +
                 "DEF MC MasterClock { fixedDurationFlag FALSE loop TRUE dampStartDuration 1 }\n"
                 "DEF SM StartMotion { _asset USE ASSET _startProto USE LA _stopProto USE MC }\n"
                 "ROUTE MC.fixedDurationFraction TO LA.set_fraction\n"
                 "ROUTE LA.targetStarted TO MC.start\n"
                 "ROUTE MC.dampFraction TO LA.set_fraction\n"
                 "ROUTE MC.stopTime TO SM.stop\n"
                 "ROUTE LA.instantStop TO SM.stop\n"
                 "DEF KICK TimeSensor { startTime 1 cycleInterval 100 }\n"
                 "ROUTE KICK.cycleTime TO SM.start\n" +
                 extra;
        return world;
    }
    // A timed jump of `target`'s `field` to `value` at time `at`.
    static std::string jumpAt(const char* name, double at, const char* target, const char* field,
                              const char* value) {
        const std::string n(name);
        return "DEF " + n + "_T TimeSensor { startTime " + std::to_string(at) +
               " cycleInterval 0.1 }\n"
               "DEF " +
               n + "_P PositionInterpolator { key [0 1] keyValue [" + value + ", " + value +
               "] }\n"
               "ROUTE " +
               n + "_T.fraction_changed TO " + n +
               "_P.set_fraction\n"
               "ROUTE " +
               n + "_P.value_changed TO " + target + "." + field + "\n";
    }
    // The asset, and the LookAtEvaluator with the given fields in a frame
    // that turns with the asset, as below the asset where the authoring side
    // places it (FaceViewerWorldTest plays the evaluator under the asset).
    static std::string assetWith(const std::string& evaluator) {
        return "DEF ASSET Transform { children Shape { geometry Box {} } }\n"
               "DEF FRAME Transform { children DEF LA LookAtEvaluator { " +
               evaluator +
               " } }\n"
               "ROUTE LA.orientation_changed TO FRAME.set_rotation\n";
    }
    static std::string viewerAsset() {
        return assetWith("_assetTransform USE ASSET faceViewer TRUE");
    }
};

// The viewpoint goes to +x before the start and to -x after the ease-in:
// the asset turns a quarter toward +x, then on round to face -x.
TEST_F(FaceFollowWorldTest, FaceViewerKeepsFacingAViewpointThatMovesAfterTheEaseIn) {
    const std::string world =
        faceWorld(viewerAsset(), jumpAt("SIDE", 0.5, "VIEW", "set_position", "10 0 0") +
                                     jumpAt("OTHER", 3, "VIEW", "set_position", "-10 0 0"));
    ASSERT_TRUE(openForPointer(world)) << logText();
    run(0.25, 2.5);
    EXPECT_NEAR(yaw("ASSET"), kFollowQuarter, 0.02f) << "faces +x after the ease-in\n" << logText();
    run(2.75, 4);
    EXPECT_NEAR(yaw("ASSET"), -kFollowQuarter, 0.02f) << "follows the viewpoint to -x\n"
                                                      << logText();
    EXPECT_EQ(logText().find("Script"), std::string::npos) << logText();
}

// A face-thing asset follows its target when the target moves from +x to
// -z long after the ease-in.
TEST_F(FaceFollowWorldTest, FaceThingFollowsATargetMovedAfterTheEaseIn) {
    const std::string asset =
        "DEF GOAL Transform { translation 5 0 0 children Shape { geometry Sphere {} } }\n" +
        assetWith("_assetTransform USE ASSET _asset2Transform USE GOAL");
    ASSERT_TRUE(
        openForPointer(faceWorld(asset, jumpAt("AWAY", 4, "GOAL", "set_translation", "0 0 -5"))))
        << logText();
    run(0.25, 3.75);
    EXPECT_NEAR(yaw("ASSET"), kFollowQuarter, 0.02f) << logText();
    run(4, 5);
    EXPECT_NEAR(std::fabs(yaw("ASSET")), std::numbers::pi_v<float>, 0.02f)
        << "faces the target at -z\n"
        << logText();
}

// After a stop the asset keeps the turn it made (no swing back as the clock
// stops) and no longer follows the viewpoint.
TEST_F(FaceFollowWorldTest, AfterStopTheAssetKeepsItsTurnAndFollowsNoMore) {
    const std::string world =
        faceWorld(viewerAsset(), jumpAt("SIDE", 0.5, "VIEW", "set_position", "10 0 0") +
                                     "DEF HALT TimeSensor { startTime 3 cycleInterval 100 }\n"
                                     "ROUTE HALT.cycleTime TO SM.stop\n" +
                                     jumpAt("OTHER", 4, "VIEW", "set_position", "-10 0 0"));
    ASSERT_TRUE(openForPointer(world)) << logText();
    run(0.25, 3.5);
    EXPECT_NEAR(yaw("ASSET"), kFollowQuarter, 0.02f) << "stopped, kept facing +x\n" << logText();
    run(3.75, 5);
    EXPECT_NEAR(yaw("ASSET"), kFollowQuarter, 0.02f) << "does not follow after stop\n" << logText();
}

}  // namespace

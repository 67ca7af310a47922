// A face-viewer effect placed as the authoring side publishes it: the clock,
// look-at evaluator and start motion sit under the asset's scale transform,
// and their node fields name the asset's transform above them. The world
// loads, and a start turns the asset toward a viewpoint moved to the side.

#include "PointerWorldFixture.h"

#include <cmath>
#include <numbers>

namespace {

class FaceViewerUnderAssetWorldTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }
    // The proximity sensors learn the viewer's place while the view draws.
    void advanceTo(double seconds) {
        frame(seconds);
        ASSERT_TRUE(window->paintAndWait(10000));
        for (int i = 0; i < 2; ++i) manager->onManagerThread([] {});
    }
    // The asset's turn about +y, read on the manager thread.
    float assetYaw() {
        float yaw = std::nanf("");
        ManagerCall::run(manager, [&] {
            YpNode* asset = manager->getNamedNode("ASSET");
            YpNodeFields* block = asset != nullptr ? asset->getFieldBlock() : nullptr;
            const uint16_t i =
                block != nullptr ? ypFindFieldIndex(block, YpString("rotation"), 0, 1) : 0;
            auto* r = block != nullptr ? dynamic_cast<YpSFFloats*>(ypGetField(block, i)) : nullptr;
            if (r == nullptr || r->getNumComponents() < 4) return;
            ypUpdate(r, block, i);
            yaw = r->value[1] * r->value[3];
        });
        return yaw;
    }
};

TEST_F(FaceViewerUnderAssetWorldTest, EvaluatorUnderTheAssetTurnsItTowardTheViewpoint) {
    std::string world;
    for (const char* file :
         {"masterClockProto.wrl", "lookAtEvaluatorProto.wrl", "startMotionProto.wrl"})
        world += protoText(file);
    world +=
        "DEF VIEW Viewpoint { position 0 0 10 }\n"
        "DEF ASSET Transform { children DEF ASSET_SCALE Transform { children [\n"
        "  Shape { geometry Box {} }\n"
        "  DEF MC MasterClock { fixedDurationFlag FALSE loop TRUE dampStartDuration 2 }\n"
        "  DEF LA LookAtEvaluator { _assetTransform USE ASSET faceViewer TRUE }\n"
        "  DEF SM StartMotion { _asset USE ASSET _startProto USE LA _stopProto USE MC }\n"
        "] } }\n"
        "ROUTE MC.fixedDurationFraction TO LA.set_fraction\n"
        "ROUTE LA.targetStarted TO MC.start\n"
        "ROUTE MC.dampFraction TO LA.set_fraction\n"
        "ROUTE MC.stopTime TO SM.stop\n"
        "ROUTE LA.instantStop TO SM.stop\n"
        // At t 1 the viewpoint moves to +x; at t 2 the effect starts.
        "DEF SIDE TimeSensor { startTime 1 cycleInterval 0.5 }\n"
        "DEF TO_SIDE PositionInterpolator { key [0 1] keyValue [10 0 0, 10 0 0] }\n"
        "DEF KICK TimeSensor { startTime 2 cycleInterval 100 }\n"
        "ROUTE SIDE.fraction_changed TO TO_SIDE.set_fraction\n"
        "ROUTE TO_SIDE.value_changed TO VIEW.set_position\n"
        "ROUTE KICK.cycleTime TO SM.start\n";
    ASSERT_TRUE(openForPointer(world)) << logText();
    EXPECT_EQ(logText().find("inside itself"), std::string::npos) << logText();
    advanceTo(0.5);
    EXPECT_NEAR(assetYaw(), 0, 1e-4f) << "not started";
    for (double t : {1.2, 1.5, 2.0, 3.0}) advanceTo(t);
    const float quarter = std::numbers::pi_v<float> / 2;
    EXPECT_NEAR(assetYaw(), quarter / 2, 0.02f) << "half the ease-in\n" << logText();
    advanceTo(4.5);
    EXPECT_NEAR(assetYaw(), quarter, 0.02f) << "facing the viewpoint\n" << logText();
    EXPECT_EQ(logText().find("Script"), std::string::npos) << logText();
}

}  // namespace

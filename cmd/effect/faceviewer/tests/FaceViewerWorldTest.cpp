// A face-viewer effect as the authoring side writes it (clock, look-at
// evaluator facing the viewer, start motion and their routes) from the real
// PROTO files, drawn on the headless host's offscreen view on manual
// clocks: after the viewpoint moves to the side, a start turns the asset
// toward it over the ease-in time, with the instances beside the asset or
// under it.

#include "PointerWorldFixture.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

class FaceViewerWorldTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }
    // A frame at `seconds`: the clocks advance, then the view is drawn (the
    // viewer's place reaches the proximity sensors while drawing).
    void frameAndDraw(double seconds) {
        frame(seconds);
        ASSERT_TRUE(window->paintAndWait(10000));
        for (int i = 0; i < 2; ++i) manager->onManagerThread([] {});
    }
    std::array<float, 4> rotation(const char* node) {
        std::array<float, 4> out{};
        out.fill(std::nanf(""));
        ManagerCall::run(manager, [&] {
            YpNode* found = manager->getNamedNode(node);
            YpNodeFields* block = found != nullptr ? found->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString("rotation"), 0, 1);
            auto* field = dynamic_cast<YpSFFloats*>(ypGetField(block, i));
            if (field == nullptr) return;
            ypUpdate(field, block, i);
            for (int k = 0; k < 4 && k < field->getNumComponents(); ++k) out[k] = field->value[k];
        });
        return out;
    }
    // The turn about +y, from an axis-angle rotation.
    float yaw(const char* node) {
        const auto r = rotation(node);
        return r[1] * r[3];
    }
    // The asset and the effect's instances (`placed`) in a world where the
    // viewpoint moves to +x at t 1 and the effect starts at t 2: the asset
    // turns a quarter toward it over the ease-in.
    void turnsTowardAViewpointMovedToTheSide(const std::string& placed) {
        std::string world;
        for (const char* file :
             {"masterClockProto.wrl", "lookAtEvaluatorProto.wrl", "startMotionProto.wrl"})
            world += protoText(file);
        world += "DEF VIEW Viewpoint { position 0 0 10 }\n" + placed +
                 "ROUTE MC.fixedDurationFraction TO LA.set_fraction\n"
                 "ROUTE LA.targetStarted TO MC.start\n"
                 "ROUTE MC.dampFraction TO LA.set_fraction\n"
                 "ROUTE MC.stopTime TO SM.stop\n"
                 "ROUTE LA.instantStop TO SM.stop\n"
                 "DEF SIDE TimeSensor { startTime 1 cycleInterval 0.5 }\n"
                 "DEF TO_SIDE PositionInterpolator { key [0 1] keyValue [10 0 0, 10 0 0] }\n"
                 "DEF KICK TimeSensor { startTime 2 cycleInterval 100 }\n"
                 "ROUTE SIDE.fraction_changed TO TO_SIDE.set_fraction\n"
                 "ROUTE TO_SIDE.value_changed TO VIEW.set_position\n"
                 "ROUTE KICK.cycleTime TO SM.start\n";
        ASSERT_TRUE(openForPointer(world)) << logText();
        frameAndDraw(0.5);
        EXPECT_NEAR(yaw("ASSET"), 0, 1e-4f) << "not started";
        frameAndDraw(1.2);
        frameAndDraw(1.5);
        frameAndDraw(2);
        frameAndDraw(3);
        const float quarter = std::numbers::pi_v<float> / 2;
        // Half the ease-in: half of the quarter turn toward +x.
        EXPECT_NEAR(yaw("ASSET"), quarter / 2, 0.02f) << logText();
        frameAndDraw(4.5);
        EXPECT_NEAR(yaw("ASSET"), quarter, 0.02f) << "facing the viewpoint\n" << logText();
        EXPECT_EQ(logText().find("Script"), std::string::npos) << logText();
    }
};

TEST_F(FaceViewerWorldTest, AssetTurnsTowardAViewpointMovedToTheSide) {
    turnsTowardAViewpointMovedToTheSide(
        "DEF ASSET Transform { children Shape { geometry Box {} } }\n"
        "DEF MC MasterClock { fixedDurationFlag FALSE loop TRUE dampStartDuration 2 }\n"
        "DEF LA LookAtEvaluator { _assetTransform USE ASSET faceViewer TRUE }\n"
        "DEF SM StartMotion { _asset USE ASSET _startProto USE LA _stopProto USE MC }\n");
}

// As the authoring side publishes them, the instances sit under the asset's
// scale transform and their node fields name the asset's transform above.
TEST_F(FaceViewerWorldTest, EvaluatorUnderTheAssetItTurnsDoesTheSame) {
    turnsTowardAViewpointMovedToTheSide(
        "DEF ASSET Transform { children DEF ASSET_SCALE Transform { children [\n"
        "  Shape { geometry Box {} }\n"
        "  DEF MC MasterClock { fixedDurationFlag FALSE loop TRUE dampStartDuration 2 }\n"
        "  DEF LA LookAtEvaluator { _assetTransform USE ASSET faceViewer TRUE }\n"
        "  DEF SM StartMotion { _asset USE ASSET _startProto USE LA _stopProto USE MC }\n"
        "] } }\n");
}

}  // namespace

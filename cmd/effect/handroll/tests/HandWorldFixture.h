#pragma once
// A hand effect as the authoring side publishes it, from the real PROTO
// files, played in the headless host's 64 x 64 offscreen view on manual
// clocks: the asset (transform XF, scale transform SX, a 4-unit box seen
// from z 10) carries a touch sensor and the effect's sensor, its mouse
// initiator's click starts the effect through the start motion and the
// release interrupts it.

#include "PointerWorldFixture.h"

#include <cmath>
#include <string>

// What differs between the hand PROTOs.
struct HandWorldKind {
    const char* protoFile;
    const char* proto;
    const char* sensorFile;
    const char* sensor;
    const char* sensorMotion;
    const char* motionField;
    const char* trackField;
};

class HandWorldFixture : public PointerWorldFixture {
public:
    // `fields` are more field values of the effect's instance.
    static std::string handWorld(const HandWorldKind& k, const std::string& fields) {
        std::string text;
        for (const char* file : {"superTouchSensorProto.wrl", k.sensorFile,
                                 "mouseInitiatorProto.wrl", "startMotionProto.wrl", k.protoFile})
            text += protoText(file);
        const std::string sensor(k.sensor);
        return text +
               "Viewpoint { position 0 0 10 }\n"
               "DEF XF Transform { children [ DEF SX Transform { children [\n"
               "  DEF TOUCH SuperTouchSensor {} DEF SENSOR " +
               sensor +
               " {}\n"
               "  Shape { geometry Box { size 4 4 4 } } ] } ] }\n"
               "DEF MOUSE MouseInitiator {}\n"
               "DEF HAND " +
               k.proto + " { _assetXform USE XF " + fields +
               " }\n"
               "DEF SM StartMotion { _startProto USE HAND _stopProto USE HAND }\n"
               "ROUTE TOUCH.isOver TO MOUSE._isOver\n"
               "ROUTE TOUCH.isActive TO MOUSE._isActive\n"
               "ROUTE TOUCH.hitPoint_changed TO MOUSE._set_hitPoint\n"
               "ROUTE TOUCH.hitTexCoord_changed TO MOUSE._set_hitTexCoord\n"
               "ROUTE MOUSE._enabled_changed TO TOUCH.set_enabled\n"
               "ROUTE MOUSE.clickTime TO SM.start\n"
               "ROUTE MOUSE.releaseTime TO HAND.interrupt\n"
               "ROUTE SENSOR.isActive TO HAND._isActive\n"
               "ROUTE SENSOR." +
               k.sensorMotion + " TO HAND." + k.motionField +
               "\n"
               "ROUTE SENSOR.trackPoint_changed TO HAND." +
               k.trackField +
               "\n"
               "ROUTE HAND._enabled_changed TO SENSOR.set_enabled\n"
               "ROUTE HAND.stopTime TO SM.stop\n";
    }

protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }

    // Component `n` of a float field of the asset's transform (translation
    // or rotation), or NaN when it cannot be read.
    float transformValue(const char* name, int n) {
        float v = std::nanf("");
        ManagerCall::run(manager, [&] {
            YpNode* found = manager->getNamedNode("XF");
            YpNodeFields* block = found != nullptr ? found->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString(name), 0, 1);
            auto* field = dynamic_cast<YpSFFloats*>(ypGetField(block, i));
            if (field == nullptr) return;
            ypUpdate(field, block, i);
            v = field->value[n];
        });
        return v;
    }

    // Presses at (x0, 32) at `t`, moves to (x1, 32) a quarter second later
    // and draws. A route carries one event per time stamp, so the moves of a
    // drag come a frame apart, as they do under a hand.
    void dragTo(int x0, int x1, double t) {
        frame(t);
        pointer(YpScenePointerAction::kMove, x0, 32);
        pointer(YpScenePointerAction::kPress, x0, 32);
        frame(t + 0.25);
        pointer(YpScenePointerAction::kMove, x1, 32);
        frame(t + 0.5);
        ASSERT_TRUE(window->paintAndWait(10000));
    }
    void release(int x, double t) {
        frame(t);
        pointer(YpScenePointerAction::kRelease, x, 32);
        frame(t + 0.25);
        ASSERT_TRUE(window->paintAndWait(10000));
    }
};

#pragma once
// Plays a published page of a motion effect in the player's headless host on
// manual clocks: the PROTOs of the data folder, an on-load initiator pair
// whose loadTime is `startTarget`, and the caller's scene. Shared by the
// move, turn and spin world tests.

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include "ManualClockWorld.h"
#include "ScratchRegistry.h"

#include <array>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

class MotionWorldFixture : public ::testing::Test {
protected:
    void SetUp() override { MvManager::useManualClocks(1); }
    void TearDown() override {
        host.reset();
        // A script that fails logs it and the world runs on without it.
        EXPECT_EQ(log.find("rror"), std::string::npos) << log;
        MvManager::useManualClocks(0);
    }

    // The PROTOs of `files` with the on-load pair around `scene`, whose
    // loadTime goes to `startTarget` (a node's eventIn, "NODE.start").
    bool open(std::initializer_list<const char*> files, const std::string& scene,
              const std::string& startTarget) {
        std::string world = "#VRML V2.0 utf8\n";
        for (const char* file : {"onLoadProto.wrl", "masterClockProto.wrl"})
            world += dataProtoText(file);
        for (const char* file : files) world += dataProtoText(file);
        world += "DEF OPENING OnLoad {}\n" + scene +
                 "DEF CLOSING OnLoad {}\n"
                 "ROUTE OPENING.notifyOtherProto TO CLOSING.gotNotifyFromOtherProto\n"
                 "ROUTE CLOSING.notifyOtherProto TO OPENING.gotNotifyFromOtherProto\n"
                 "ROUTE OPENING.loadTime TO " +
                 startTarget + "\n";
        std::ofstream(dir.file("world.wrl")) << world;
        host = std::make_unique<YpHeadlessHost>();
        host->setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        return host->start() && host->loadWorld(dir.file("world.wrl")) &&
               host->waitForWorld(10000) && host->worldParsed() && host->openWindow(32, 32);
    }

    // Moves the scene's manual clock to `seconds` and lets the events run out.
    void frame(double seconds) { stepManualClock(host->getSceneManager(), clockSeconds, seconds); }

    // Up to four float components of a node's field (of the first node of
    // its body for a PROTO instance, with `ofBody`); -99 when missing.
    std::array<float, 4> floats(const char* name, const char* field, bool ofBody = false) {
        std::array<float, 4> out{-99, -99, -99, -99};
        YpSceneManager* m = host->getSceneManager();
        m->onManagerThread([&] {
            YpNode* node = m->getNamedNode(name);
            if (auto* instance = dynamic_cast<YpProtoNode*>(node); instance != nullptr && ofBody)
                node = instance->getNumRoots() > 0 ? instance->getRoot(0) : nullptr;
            auto* f = node != nullptr ? dynamic_cast<YpSFFloats*>(ypGetFieldByName(
                                            node->getFieldBlock(), YpString(field)))
                                      : nullptr;
            if (f == nullptr) return;
            for (int i = 0; i < f->getNumComponents() && i < 4; ++i) out[i] = f->value[i];
        });
        return out;
    }

    std::string logText() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }

private:
    testsupport::ScratchDir dir{"motionworld"};
    ScratchRegistry registry{"motionworld-registry"};
    std::mutex mutex;
    std::string log;
    std::unique_ptr<YpHeadlessHost> host;
    double clockSeconds = 0;
};

// The routes a one-shot motion effect adds between its clock CLOCK, its
// ease EASE, its own sub-effect `own` and its start motion STARTER.
inline std::string oneShotRoutes(const std::string& own) {
    return "ROUTE " + own +
           ".start_changed TO CLOCK.start\n"
           "ROUTE CLOCK.fixedDurationFraction TO EASE.set_fraction\n"
           "ROUTE CLOCK.fixedDuration_changed TO EASE.set_duration\n"
           "ROUTE CLOCK.startTime TO EASE.superStart\n"
           "ROUTE CLOCK.stopTime TO EASE.superStop\n"
           "ROUTE EASE.stopped TO CLOCK.stop\n"
           "ROUTE EASE.eased TO " +
           own +
           ".set_fraction\n"
           "ROUTE CLOCK.stopTime TO STARTER.stop\n"
           "ROUTE " +
           own + ".instantStop TO STARTER.stop\n";
}

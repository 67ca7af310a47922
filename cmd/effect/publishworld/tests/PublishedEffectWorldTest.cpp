// Effects as a published document plays them: effectworld builds a document
// of the real managers (a box, the on-load initiator, one effect made, set
// on the box and wired by the editing commands) and publishes it through
// the publish command, optimiser and producer; the world is played in the
// headless host on manual clocks and the box's fields are read.
// The authoring and player libraries cannot share a process, so the
// document is published by the tool.

#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>

#include <gtest/gtest.h>
#include <testsupport/TestPaths.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ManualClockWorld.h"
#include "ScratchRegistry.h"

namespace {

struct Sample {
    double t;
    float value;
};

struct Case {
    const char* name;
    const char* command;
    const char* duration;  // null: the effect's own
    // The node read: the box asset's own node, or the transform holding it.
    bool boxTransform;
    const char* field;
    std::vector<Sample> samples;
    // The component read of a vector or colour field.
    int component = 0;
};

class PublishedEffectWorldTest : public ::testing::Test {
protected:
    void SetUp() override { MvManager::useManualClocks(1); }
    void TearDown() override { MvManager::useManualClocks(0); }

    // Publishes the case's document; the world's text, unpacked, or "".
    std::string publish(const Case& c) {
        const std::string command = std::string("'") + NIMBRA_BIN_DIR + "/effectworld' '" +
                                    NIMBRA_DATA_DIR + "' '" + world + "' " + c.command +
                                    (c.duration != nullptr ? std::string(" ") + c.duration : "") +
                                    " >/dev/null";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << command;
            return {};
        }
        std::string text;
        if (std::FILE* in = popen(("gzip -dcf '" + world + "'").c_str(), "r")) {
            for (int ch = std::fgetc(in); ch != EOF; ch = std::fgetc(in)) text += char(ch);
            pclose(in);
        }
        return text;
    }

    // The published name of the box asset's node (or of the transform that
    // holds it): the last name given before its Box, as the published names
    // are the compressor's.
    static std::string boxName(const std::string& text, bool transform) {
        const size_t box = text.find("Box {");
        size_t def = text.rfind("DEF ", box);
        if (transform)
            while (def != std::string::npos && def > 0 &&
                   text.compare(text.find(' ', def + 4), 11, " Transform ") != 0)
                def = text.rfind("DEF ", def - 1);
        if (box == std::string::npos || def == std::string::npos) return {};
        return text.substr(def + 4, text.find(' ', def + 4) - def - 4);
    }

    float read(const std::string& node, const char* field, int component) {
        float out = -99;
        YpSceneManager* m = host->getSceneManager();
        m->onManagerThread([&] {
            YpNode* n = m->getNamedNode(node.c_str());
            YpField* f =
                n != nullptr ? ypGetFieldByName(n->getFieldBlock(), YpString(field)) : nullptr;
            if (auto* single = dynamic_cast<YpSFFloat*>(f))
                out = single->value;
            else if (auto* floats = dynamic_cast<YpSFFloats*>(f))
                out = component < floats->getNumComponents() ? floats->value[component] : -99;
        });
        return out;
    }

    void play(const Case& c) {
        SCOPED_TRACE(c.name);
        const std::string text = publish(c);
        ASSERT_FALSE(text.empty());
        const std::string node = boxName(text, c.boxTransform);
        ASSERT_FALSE(node.empty()) << text;
        std::mutex mutex;
        std::string log;
        host = std::make_unique<YpHeadlessHost>();
        host->setLogSink([&](int, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            log += line + "\n";
        });
        ASSERT_TRUE(host->start() && host->loadWorld(world) && host->waitForWorld(10000) &&
                    host->worldParsed() && host->openWindow(32, 32))
            << log;
        double now = 0;
        for (const Sample& s : c.samples) {
            stepManualClock(host->getSceneManager(), now, s.t);
            EXPECT_NEAR(read(node, c.field, c.component), s.value, 1e-3) << "t " << s.t;
        }
        host.reset();
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(log.find("rror"), std::string::npos) << log;
        if (HasFailure()) ADD_FAILURE() << text << "\n" << log;
    }

    ScratchRegistry registry{"publishworld"};
    const std::string world = registry.dir.file("world.wrl");
    std::unique_ptr<YpHeadlessHost> host;
};

// A fade in of 2 s: clear at the start, solid at the end and after.
TEST_F(PublishedEffectWorldTest, FadeInGoesFromClearToSolidOverItsDuration) {
    play({"fade in",
          "KxCreateFadeInCmd",
          "2",
          false,
          "transparency",
          {{0, 1}, {0.5, 0.75}, {1, 0.5}, {2, 0}, {3, 0}}});
}

// A grow over 1 s reaches the box's own scale at 1 s and holds it. Its
// instance sits below the box's scale transform and holds that transform.
TEST_F(PublishedEffectWorldTest, GrowReachesItsScaleAtItsDurationAndHoldsIt) {
    play({"grow", "KxCreateGrowCmd", "1", true, "scale", {{0.5, 0.5}, {1, 1}, {2, 1}}});
}

}  // namespace

// A shift sway on a new box is spliced into the box's transform chain and
// published with its clock routed to it; the chain itself stays out.
TEST_F(PublishedEffectWorldTest, ShiftSwayOnANewBoxIsPublishedAboveTheBox) {
    const std::string text =
        publish({"shift sway", "KxCreateShiftSwayCmd", nullptr, true, "translation", {}});
    ASSERT_FALSE(text.empty());
    const size_t sway = text.find("range*Math.sin(2*Math.PI*");
    EXPECT_NE(sway, std::string::npos) << text;
    EXPECT_NE(text.find(".fraction TO "), std::string::npos) << text;
    EXPECT_NE(text.find(".set_fraction\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("USE "), std::string::npos) << text;
}

// The other effects whose instance holds a transform it sits below: shrink
// and size set (the scale transform), move (the asset's transform and
// instance). Each publishes and plays to its end; size set and move ease,
// so only their ends are read.
TEST_F(PublishedEffectWorldTest, EffectsHoldingTheirAssetsTransformPublishAndPlay) {
    const Case cases[] = {
        {"shrink", "KxCreateShrinkCmd", "1", true, "scale", {{0.5, 0.5}, {1, 0}, {2, 0}}, 1},
        {"size set", "KxCreateSizeSetCmd", "1", true, "scale", {{0, 1}, {1, 1.5}, {2, 1.5}}, 2},
        {"move", "KxCreateMoveCmd", "1", true, "translation", {{0, 0}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) play(c);
}

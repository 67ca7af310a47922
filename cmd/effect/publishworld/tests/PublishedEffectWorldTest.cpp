// Effects as a published document plays them: effectworld builds a document
// of the real managers (a box, the on-load initiator, one effect made, set
// on the box and wired by the editing commands) and publishes it through
// the publish command, optimiser and producer; the world is played in the
// headless host on manual clocks and the box's fields are read.
// The authoring and player libraries cannot share a process, so the
// document is published by the tool.

#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>

#include <gtest/gtest.h>
#include <testsupport/HttpServer.h>
#include <testsupport/TestPaths.h>
#include <testsupport/WaitUntil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ManualClockWorld.h"
#include "ScratchRegistry.h"
#include "SoundWav.h"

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
    // The box's texture image, a file of the data folder; null: none.
    const char* texture = nullptr;
    // "<field>=<value>": value 0 of a string field of the effect.
    std::vector<std::string> strings = {};
    // The box grouped with a second box, the effects on the group.
    bool group = false;
    // "<create command>[:<duration>]": an effect on the box started when
    // this one stops.
    const char* then = nullptr;
    // The asset in place of the box: "rect" or "sound:<file>"; null: the box.
    const char* asset = nullptr;
    // A sound cue's pitch and volume set as its page sets them; 0 and
    // negative: its own.
    float pitch = 0;
    float volume = -1;
    // "<field>=<value>": a whole-number field of the effect.
    std::vector<std::string> ints = {};
    // Started by a timer initiator in place of the on-load initiator.
    bool timer = false;
    // "<x>,<y>,<z>": a target asset there, the effect's second asset.
    const char* target = nullptr;
    // "<x>,<y>,<z>": a path from the origin to there, the second asset.
    const char* path = nullptr;
};

class PublishedEffectWorldTest : public ::testing::Test {
protected:
    void SetUp() override { MvManager::useManualClocks(1); }
    void TearDown() override { MvManager::useManualClocks(0); }

    // Publishes the case's document; the world's text, unpacked, or "".
    std::string publish(const Case& c) {
        std::error_code ignored;
        // Publishing asks before replacing the world or its texture's copy.
        std::filesystem::remove(world, ignored);
        // So does it before replacing the copy of its texture or sound.
        for (const char* media : {c.texture, c.asset})
            if (media != nullptr)
                std::filesystem::remove(std::filesystem::path(world).replace_filename(
                                            std::filesystem::path(media).filename()),
                                        ignored);
        std::string options;
        if (c.texture != nullptr)
            options += std::string("--texture '") + NIMBRA_DATA_DIR + "/" + c.texture + "' ";
        for (const std::string& value : c.strings) options += "--string '" + value + "' ";
        if (c.group) options += "--group 2 ";
        if (c.then != nullptr) options += std::string("--then '") + c.then + "' ";
        if (c.asset != nullptr) options += std::string("--asset '") + c.asset + "' ";
        for (const std::string& value : c.ints) options += "--int '" + value + "' ";
        if (c.pitch > 0) options += "--pitch " + std::to_string(c.pitch) + " ";
        if (c.volume >= 0) options += "--volume " + std::to_string(c.volume) + " ";
        if (c.timer) options += "--timer 1 ";
        if (c.target != nullptr) options += std::string("--target ") + c.target + " ";
        if (c.path != nullptr) options += std::string("--path ") + c.path + " ";
        const std::string command = std::string("'") + NIMBRA_BIN_DIR + "/effectworld' " + options +
                                    "'" + NIMBRA_DATA_DIR + "' '" + world + "' " + c.command +
                                    (c.duration != nullptr ? std::string(" ") + c.duration : "") +
                                    " >/dev/null 2>'" + publishLog + "'";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << command << "\n" << publishOutput();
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

    // The published name of a field of the box's node. "Type.inner" names
    // the field of the node's PROTO that is an inner node's field (the
    // compressor renames the PROTO's own fields); other names are kept.
    static std::string fieldName(const std::string& text, const std::string& node,
                                 const std::string& field) {
        const size_t dot = field.find('.');
        if (dot == std::string::npos) return field;
        const size_t def = text.find("DEF " + node + " ");
        if (def == std::string::npos) return {};
        const size_t type = def + 5 + node.size();
        const size_t proto =
            text.find("PROTO " + text.substr(type, text.find(' ', type) - type) + " [");
        const size_t inner = proto == std::string::npos
                                 ? std::string::npos
                                 : text.find(field.substr(0, dot) + " {", proto);
        const size_t is = inner == std::string::npos
                              ? std::string::npos
                              : text.find(field.substr(dot + 1) + " IS ", inner);
        if (is == std::string::npos) return {};
        const size_t name = is + field.size() - dot + 3;
        return text.substr(name, text.find_first_of(" \t\n", name) - name);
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

    // The first field named `name` of a node in the body of the prototype
    // instance (depth first through the node fields), or null. On the
    // manager's thread.
    static YpField* bodyField(YpNode* instance, const char* name) {
        auto* proto = dynamic_cast<YpProtoNode*>(instance);
        std::vector<YpNode*> todo;
        if (proto != nullptr)
            for (int i = proto->getNumRoots() - 1; i >= 0; --i) todo.push_back(proto->getRoot(i));
        while (!todo.empty()) {
            YpNode* n = todo.back();
            todo.pop_back();
            if (n == nullptr) continue;
            YpNodeFields* block = n->getFieldBlock();
            if (YpField* f = ypGetFieldByName(block, YpString(name))) return f;
            for (int i = block->getNumFields() - 1; i >= 0; --i) {
                YpField* f = block->getField(i);
                if (auto* single = dynamic_cast<YpSFNode*>(f)) todo.push_back(single->getValue());
                if (auto* list = dynamic_cast<YpMFNode*>(f))
                    for (int k = list->getCount() - 1; k >= 0; --k)
                        todo.push_back(list->get1Value(k));
            }
        }
        return nullptr;
    }

    // The points of the first Coordinate in the body of the named prototype
    // instance, as the player holds them now (x y z after each other).
    std::vector<float> coordinatePoints(const std::string& instance) {
        std::vector<float> out;
        YpSceneManager* m = host->getSceneManager();
        m->onManagerThread([&] {
            if (auto* points =
                    dynamic_cast<YpMFVec3f*>(bodyField(m->getNamedNode(instance.c_str()), "point")))
                out.assign(points->getValues(), points->getValues() + 3 * points->getCount());
        });
        return out;
    }

    // A float or time field of a node in the body of the named prototype
    // instance; -99 without one.
    double bodyValue(const std::string& instance, const char* name) {
        double out = -99;
        YpSceneManager* m = host->getSceneManager();
        m->onManagerThread([&] {
            YpField* f = bodyField(m->getNamedNode(instance.c_str()), name);
            if (auto* single = dynamic_cast<YpSFFloat*>(f)) out = single->value;
            if (auto* time = dynamic_cast<YpSFTime*>(f)) out = time->value.getSeconds();
        });
        return out;
    }

    // The published name of the instance of the prototype whose body holds
    // `inner` (a node type or a text of its body), or "".
    static std::string instanceName(const std::string& text, const std::string& inner) {
        const size_t at = text.find(inner);
        const size_t proto = text.rfind("PROTO ", at);
        if (at == std::string::npos || proto == std::string::npos) return {};
        const std::string type = text.substr(proto + 6, text.find(' ', proto + 6) - proto - 6);
        const size_t use = text.find(" " + type + " {", at);
        const size_t def = text.rfind("DEF ", use);
        if (use == std::string::npos || def == std::string::npos) return {};
        return text.substr(def + 4, use - def - 4);
    }

    // Publishes the case's document and plays it on manual clocks; the
    // name of the node read, or "" (with a failure) when it does not play.
    std::string load(const Case& c) {
        published = publish(c);
        if (published.empty()) return {};
        if (rewrite) {
            published = rewrite(published);
            std::ofstream(world, std::ios::binary | std::ios::trunc) << published;
        }
        const std::string asset = c.asset != nullptr ? c.asset : "";
        const std::string node = asset == "rect" ? instanceName(published, "Coordinate {")
                                 : asset.starts_with("sound:")
                                     ? instanceName(published, "AudioClip {")
                                     : boxName(published, c.boxTransform);
        if (node.empty()) {
            ADD_FAILURE() << published;
            return {};
        }
        log.clear();
        host = std::make_unique<YpHeadlessHost>();
        host->setLogSink([this](int, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            log += line + "\n";
        });
        if (!(host->start() && host->loadWorld(world) && host->waitForWorld(10000) &&
              host->worldParsed() && host->openWindow(32, 32))) {
            std::lock_guard<std::mutex> lock(mutex);
            ADD_FAILURE() << log;
            return {};
        }
        now = 0;
        return node;
    }
    void step(double t) { stepManualClock(host->getSceneManager(), now, t); }

    // Stops the world; its log holds no error.
    void finish() {
        host.reset();
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(log.find("rror"), std::string::npos) << log;
        if (HasFailure()) ADD_FAILURE() << published << "\n" << log;
    }

    void play(const Case& c) {
        SCOPED_TRACE(c.name);
        const std::string node = load(c);
        ASSERT_FALSE(node.empty());
        const std::string field = fieldName(published, node, c.field);
        ASSERT_FALSE(field.empty()) << c.field << "\n" << published;
        for (const Sample& s : c.samples) {
            step(s.t);
            EXPECT_NEAR(read(node, field.c_str(), c.component), s.value, 1e-3) << "t " << s.t;
        }
        finish();
    }

    // What the tool (and the optimiser it runs) wrote to its error output.
    std::string publishOutput() const {
        std::ifstream in(publishLog);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Edits the published world before it loads, when set.
    std::function<std::string(const std::string&)> rewrite;
    ScratchRegistry registry{"publishworld"};
    const std::string world = registry.dir.file("world.wrl");
    const std::string publishLog = registry.dir.file("publish.log");
    std::mutex mutex;
    std::string log;  // outlives the host, which logs while it stops
    std::unique_ptr<YpHeadlessHost> host;
    std::string published;  // the text of the world loaded
    double now = 0;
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
    // The only node written twice is the sway's own transform, which its
    // script's node field names.
    for (size_t use = text.find("USE "); use != std::string::npos; use = text.find("USE ", use + 1))
        EXPECT_EQ(text.compare(text.rfind('\n', use) + 1, 12, "field SFNode"), 0) << text;
}

// A look sway on the box: over its 2.5 s cycle the published diffuse colour
// goes from the box's grey to the default effect look (0 0.49 0) and back.
TEST_F(PublishedEffectWorldTest, LookSwayMovesTheDiffuseColourBetweenTheTwoLooks) {
    play({"look sway red",
          "KxCreateLookSwayCmd",
          nullptr,
          false,
          "Material.diffuseColor",
          {{0, 0.8f}, {0.625, 0.4f}, {1.25, 0}, {1.875, 0.4f}, {2.5, 0.8f}}});
    play({"look sway green",
          "KxCreateLookSwayCmd",
          nullptr,
          false,
          "Material.diffuseColor",
          {{0, 0.8f}, {0.625, 0.645f}, {1.25, 0.49f}, {1.875, 0.645f}, {2.5, 0.8f}},
          1});
}

// A look shake on the box: over one cycle the published diffuse colour
// jumps to random points between the box's grey and the default effect look,
// all three components at the same point of the way.
TEST_F(PublishedEffectWorldTest, LookShakeKeepsTheDiffuseColourBetweenTheTwoLooks) {
    const Case c{"look shake", "KxCreateLookShakeCmd", nullptr, false, "Material.diffuseColor", {}};
    const std::string node = load(c);
    ASSERT_FALSE(node.empty());
    const std::string field = fieldName(published, node, c.field);
    ASSERT_FALSE(field.empty()) << published;
    const float own[3] = {0.8f, 0.8f, 0.8f};
    const float look[3] = {0, 0.49f, 0};
    double farthest = 0;
    for (int i = 0; i <= 40; ++i) {
        step(0.05 * i);
        float way[3];
        for (int k = 0; k < 3; ++k)
            way[k] = (read(node, field.c_str(), k) - own[k]) / (look[k] - own[k]);
        EXPECT_GE(way[0], -1e-4) << "t " << 0.05 * i;
        EXPECT_LE(way[0], 1 + 1e-4) << "t " << 0.05 * i;
        EXPECT_NEAR(way[1], way[0], 1e-3) << "t " << 0.05 * i;
        EXPECT_NEAR(way[2], way[0], 1e-3) << "t " << 0.05 * i;
        if (i == 0) {
            EXPECT_NEAR(way[0], 0, 1e-4);
        }
        farthest = std::max<double>(farthest, way[0]);
    }
    EXPECT_GT(farthest, 0.05);
    finish();
}

// A texture slide of 4 s on a textured box: the published texture
// transform moves one texture width over the run, at one speed, and stays.
TEST_F(PublishedEffectWorldTest, TextureSlideAdvancesTheTranslationLinearly) {
    Case c{"texture slide",
           "KxCreateTextureSlideCmd",
           "4",
           false,
           "TextureTransform.translation",
           {{0, 0}, {1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {3.9, 0.975f}, {4, 1}, {5, 1}}};
    c.texture = "palettes/textures/grain.png";
    play(c);
}

// A link open with its address and target started by the on-load
// initiator: the published page asks its host to open the address there.
TEST_F(PublishedEffectWorldTest, LinkOpenAsksTheHostToOpenTheAddress) {
    Case c{"link open", "KxCreateLinkOpenCmd", nullptr, false, "transparency", {}};
    c.strings = {"url=http://example.org/next.html", "parameter=target=x"};
    ASSERT_FALSE(load(c).empty());
    step(0.5);
    const auto pages = host->getOpenedPages();
    ASSERT_EQ(pages.size(), 1u) << published;
    EXPECT_NE(pages[0].find("http://example.org/next.html"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("x"), std::string::npos) << pages[0];
    finish();
}

// Each other look, texture and fade effect, and the highlight, on a
// textured box publishes a world that plays without an error.
TEST_F(PublishedEffectWorldTest, OtherLookTextureAndFadeEffectsPlayWithoutError) {
    for (const char* command :
         {"KxCreateLookSwapCmd", "KxCreateHighlightCmd", "KxCreateTextureShakeCmd",
          "KxCreateTextureSwayCmd", "KxCreateTextureWhirlCmd", "KxCreateFadeOutCmd"}) {
        SCOPED_TRACE(command);
        Case c{command, command, nullptr, false, "transparency", {}};
        c.texture = "palettes/textures/grain.png";
        if (load(c).empty()) continue;
        for (double t : {0.5, 1.0, 2.5}) step(t);
        finish();
    }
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

// A fade out on the box publishes optimised: the script never asks the box
// for group members, which its node lacks. It goes from solid to clear.
TEST_F(PublishedEffectWorldTest, FadeOutOnABoxPublishesOptimisedAndGoesClear) {
    play({"fade out",
          "KxCreateFadeOutCmd",
          "2",
          false,
          "transparency",
          {{0, 0}, {0.5, 0.25f}, {1, 0.5f}, {2, 1}, {3, 1}}});
    const std::string output = publishOutput();
    EXPECT_EQ(output.find("does not have a field"), std::string::npos) << output;
    EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
}

// A gradual look swap of 1 s on the box: its eased diffuse colour leaves
// the box's grey and is the default effect look (0 0.49 0) at 1 s, the
// clock's last fraction counting though its stop comes at the same time;
// the look holds after.
TEST_F(PublishedEffectWorldTest, GradualLookSwapEndsOnItsLookAtItsDurationAndHoldsIt) {
    const std::vector<Sample> red = {{0, 0.8f}, {0.5, 0.4f}, {1, 0}, {2, 0}};
    play({"look swap red", "KxCreateLookSwapCmd", "1", false, "Material.diffuseColor", red});
    play({"look swap green",
          "KxCreateLookSwapCmd",
          "1",
          false,
          "Material.diffuseColor",
          {{0, 0.8f}, {0.5, 0.645f}, {1, 0.49f}, {2, 0.49f}},
          1});
}

// A shift sway on the box, played: its script moves the sway's own inner
// transform (the first node of its instance's body, which the script's node
// field names) along x by range * sin(2 pi f), f the clock's fraction: the
// effect's range 0.5 over its cycle of 2.5 s.
TEST_F(PublishedEffectWorldTest, ShiftSwayMovesItsInnerTransformAsItsProtoSways) {
    // The box's own node is not read: the sway moves no node of the box.
    ASSERT_FALSE(
        load({"shift sway", "KxCreateShiftSwayCmd", nullptr, false, "translation", {}}).empty());
    // The sway's instance: the named instance of the PROTO holding the script.
    const size_t script = published.find("range*Math.sin(2*Math.PI*");
    const size_t proto = published.rfind("PROTO ", script);
    ASSERT_TRUE(script != std::string::npos && proto != std::string::npos) << published;
    const std::string type =
        published.substr(proto + 6, published.find(' ', proto + 6) - proto - 6);
    const size_t instance = published.find(" " + type + " {", script);
    const size_t def = published.rfind("DEF ", instance);
    ASSERT_TRUE(instance != std::string::npos && def != std::string::npos) << published;
    const std::string name = published.substr(def + 4, instance - def - 4);
    ASSERT_EQ(name.find_first_of(" \t\n"), std::string::npos) << published;
    YpSceneManager* m = host->getSceneManager();
    const double cycle = 2.5, range = 0.5;
    for (double t : {0.0, cycle / 4, cycle / 2, 3 * cycle / 4}) {
        step(t);
        float at[3] = {-99, -99, -99};
        m->onManagerThread([&] {
            auto* sway = dynamic_cast<YpProtoNode*>(m->getNamedNode(name.c_str()));
            YpNode* inner = sway != nullptr && sway->getNumRoots() > 0 ? sway->getRoot(0) : nullptr;
            auto* translation = dynamic_cast<YpSFFloats*>(
                inner != nullptr ? ypGetFieldByName(inner->getFieldBlock(), YpString("translation"))
                                 : nullptr);
            if (translation != nullptr && translation->getNumComponents() == 3)
                for (int k = 0; k < 3; ++k) at[k] = translation->value[k];
        });
        EXPECT_NEAR(at[0], range * std::sin(2 * M_PI * t / cycle), 1e-3) << "t " << t;
        EXPECT_NEAR(at[1], 0, 1e-4) << "t " << t;
        EXPECT_NEAR(at[2], 0, 1e-4) << "t " << t;
    }
    finish();
}

// The other effects whose script moves a transform of their own body
// through a node field: the published script keeps its write and the node
// field, and the world plays without an error.
TEST_F(PublishedEffectWorldTest, SwayAndShakeScriptsKeepTheirWritesWhenPublished) {
    const struct {
        const char* command;
        const char* write;
    } cases[] = {
        {"KxCreateShiftShakeCmd", ".set_translation=new SFVec3f("},
        {"KxCreateAngleSwayCmd", ".set_rotation=new SFRotation("},
        {"KxCreateSizeSwayCmd", ".set_scale=new SFVec3f("},
        {"KxCreateSizeShakeCmd", ".set_scale=new SFVec3f("},
        {"KxCreateAngleShakeCmd", ".set_rotation="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (load({c.command, c.command, nullptr, false, "translation", {}}).empty()) continue;
        // The optimiser takes each of their scripts whole.
        const std::string output = publishOutput();
        EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
        EXPECT_NE(published.find(c.write), std::string::npos) << published;
        EXPECT_NE(published.find("\tUSE "), std::string::npos) << published;
        for (double t : {0.5, 1.0, 2.5}) step(t);
        finish();
    }
}

// A delay of 2 s started on load starts the fade in wired from its stop
// time at 2 s, not at 1.9: the box keeps its own look until then, is clear
// at 2 s and half faded in 0.5 s later.
TEST_F(PublishedEffectWorldTest, TwoSecondDelayStartsItsSuccessorAtTwo) {
    Case c{"delay",
           "KxCreateDelayCmd",
           "2",
           false,
           "transparency",
           {{0, 0}, {1, 0}, {1.9, 0}, {2, 1}, {2.5, 0.5f}, {3, 0}, {4, 0}}};
    c.then = "KxCreateFadeInCmd:1";
    play(c);
}

// A fade out on a group of two boxes publishes optimised: the effect lists
// the group's members, so the script asks no box for members. Both boxes
// go from solid to clear.
TEST_F(PublishedEffectWorldTest, FadeOutOnAGroupPublishesOptimisedAndClearsEveryMember) {
    Case c{"fade out group", "KxCreateFadeOutCmd", "2", false, "transparency", {}};
    c.group = true;
    ASSERT_FALSE(load(c).empty());
    const std::string output = publishOutput();
    EXPECT_EQ(output.find("does not have a field"), std::string::npos) << output;
    EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
    std::vector<std::string> boxes;
    for (size_t box = published.find("Box {"); box != std::string::npos;
         box = published.find("Box {", box + 1)) {
        const size_t def = published.rfind("DEF ", box);
        ASSERT_NE(def, std::string::npos) << published;
        boxes.push_back(published.substr(def + 4, published.find(' ', def + 4) - def - 4));
    }
    ASSERT_EQ(boxes.size(), 2u) << published;
    EXPECT_NE(boxes[0], boxes[1]);
    for (const Sample s : std::vector<Sample>{{0, 0}, {0.5, 0.25f}, {1, 0.5f}, {2, 1}, {3, 1}}) {
        step(s.t);
        for (const std::string& box : boxes)
            EXPECT_NEAR(read(box, "transparency", 0), s.value, 1e-3) << box << " t " << s.t;
    }
    finish();
}

// A ripple of 4 s started on load from the centre of a new rectangle
// placard (1 wide, 5 x 5 points): the published mesh's points rise and fall
// along z as its script says, the front running out 2 x 0.5 of the side
// over the run, waves 0.25 apart and 0.1 high dying away; x and y stay, and
// the mesh is back at rest at the end. It publishes optimised.
TEST_F(PublishedEffectWorldTest, RippleRunsWavesFromThePlacardsCentreAndSettles) {
    Case c{"ripple", "KxCreateRippleCmd", "4", false, "coord", {}};
    c.asset = "rect";
    c.ints = {"startAt=1"};
    const std::string placard = load(c);
    ASSERT_FALSE(placard.empty());
    const std::string output = publishOutput();
    EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
    step(0);
    const std::vector<float> rest = coordinatePoints(placard);
    ASSERT_EQ(rest.size(), 3u * 25) << published;
    auto height = [](double d, double t) {
        const double f = std::min(t / 4, 1.0);
        return d < f ? 0.1 * (1 - f) * std::sin(2 * M_PI * (f - d) / 0.25) : 0.0;
    };
    for (double t : {0.0, 0.8, 1.1, 2.2, 3.0, 4.0, 5.0}) {
        step(t);
        const std::vector<float> at = coordinatePoints(placard);
        ASSERT_EQ(at.size(), rest.size()) << "t " << t;
        for (size_t i = 0; i < rest.size(); i += 3) {
            EXPECT_EQ(at[i], rest[i]) << "t " << t << " point " << i / 3;
            EXPECT_EQ(at[i + 1], rest[i + 1]) << "t " << t << " point " << i / 3;
            const double d = std::hypot(rest[i], rest[i + 1]);
            EXPECT_NEAR(at[i + 2], rest[i + 2] + (t < 4 ? height(d, t) : 0), 1e-4)
                << "t " << t << " point " << i / 3;
        }
    }
    EXPECT_GT(std::fabs(height(0, 1.1)), 0.04);
    finish();
}

// A sound cue at pitch 2 and volume 0.5 on a 4 s sound, started on load:
// the published world loads optimised without an error; the cue sets the
// clip's pitch and the sound's intensity and starts the clip once it has
// loaded;
// its clock runs the 2 s the sound lasts at that pitch and then stops the
// clip.
TEST_F(PublishedEffectWorldTest, SoundCueDrivesTheClipAtItsPitchAndVolume) {
    const std::string sound = registry.dir.file("media/cue.wav");
    std::filesystem::create_directories(std::filesystem::path(sound).parent_path());
    ASSERT_TRUE(soundtest::writeWav(sound, 8000, 4 * 8000));
    const std::string asset = "sound:" + sound;
    Case c{"sound cue", "KxCreateSoundCueCmd", nullptr, false, "pitch", {}};
    c.asset = asset.c_str();
    c.pitch = 2;
    c.volume = 0.5f;
    const std::string clip = load(c);
    ASSERT_FALSE(clip.empty()) << published;
    const std::string output = publishOutput();
    EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
    EXPECT_NE(published.find("cue.wav"), std::string::npos) << published;
    // The cue starts once the clip has loaded, on the clock's first step.
    step(0.05);
    ASSERT_TRUE(testsupport::waitUntil([&] { return bodyValue(clip, "pitch") == 2; },
                                       std::chrono::milliseconds(5000)));
    step(0.5);
    EXPECT_NEAR(bodyValue(clip, "pitch"), 2, 1e-6) << published;
    EXPECT_NEAR(bodyValue(clip, "intensity"), 0.5, 1e-6);
    const double start = bodyValue(clip, "startTime");
    EXPECT_NEAR(start, 0, 0.05 + 1e-3);
    step(start + 1.9);
    EXPECT_NEAR(bodyValue(clip, "stopTime"), 0, 1e-6);
    // The clock stops on the frame at its end (frames are a twelfth apart).
    step(start + 2);
    step(start + 2.5);
    EXPECT_NEAR(bodyValue(clip, "stopTime"), start + 2, 1.0 / 12 + 1e-3);
    EXPECT_NEAR(bodyValue(clip, "pitch"), 2, 1e-6);
    finish();
}

// The same cue with its sound two seconds slow from a server: started on
// load, it waits for the sound and starts then (after 2 s of the clock),
// with no start sent to a clip that has not loaded, and its clock stops the
// clip the 2 s later the sound lasts at pitch 2.
TEST_F(PublishedEffectWorldTest, SoundCueWaitsForASlowSound) {
    const std::string sound = registry.dir.file("media/cue.wav");
    std::filesystem::create_directories(std::filesystem::path(sound).parent_path());
    ASSERT_TRUE(soundtest::writeWav(sound, 8000, 4 * 8000));
    std::ifstream in(sound, std::ios::binary);
    const std::string wav{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    testsupport::HttpServer server;
    server.route("/cue.wav", {200, wav, {{"Content-Type", "audio/wav"}}, 2000});
    rewrite = [&](const std::string& text) {
        std::string out = text;
        for (size_t name = out.find("cue.wav\""); name != std::string::npos;
             name = out.find("cue.wav\"", name + 1)) {
            const size_t open = out.rfind('"', name - 1);
            const std::string url = server.url("/cue.wav");
            out.replace(open + 1, name + 7 - open - 1, url);
            name = open + url.size();
        }
        return out;
    };
    const std::string asset = "sound:" + sound;
    Case c{"sound cue", "KxCreateSoundCueCmd", nullptr, false, "pitch", {}};
    c.asset = asset.c_str();
    c.pitch = 2;
    const std::string clip = load(c);
    ASSERT_FALSE(clip.empty()) << published;
    ASSERT_NE(published.find(server.url("/cue.wav")), std::string::npos) << published;
    // The media clock moves on while the sound is on its way.
    double t = 2;
    step(t);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            step(t += 0.02);
            return bodyValue(clip, "startTime") > 0;
        },
        std::chrono::milliseconds(8000)));
    const double start = bodyValue(clip, "startTime");
    EXPECT_GE(start, 2);
    step(start + 1.9);
    EXPECT_NEAR(bodyValue(clip, "stopTime"), 0, 1e-6);
    step(start + 2);
    step(start + 2.5);
    EXPECT_NEAR(bodyValue(clip, "stopTime"), start + 2, 0.1);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(log.find("hasn't been initialized yet"), std::string::npos) << log;
    }
    finish();
}

// The motion and visibility effects, each started on load on the box:
// published optimised, played without an error, and one value read at a
// time that shows it runs. Turn and drive move the box's transform; spin
// turns its own inner transform (the first in its instance's body); show
// and hide set the box's switch (the box is shown on load, so a show keeps
// it shown); the hand effects and the face viewer play on. The goal
// effects take a target asset as their second asset.
TEST_F(PublishedEffectWorldTest, MotionAndVisibilityEffectsPublishOptimisedAndPlay) {
    enum Node { BoxTransform, SpinBody, BoxSwitch };
    const std::vector<Sample> toTarget = {{0.5, 1}, {1, 2}, {2, 2}};
    const struct {
        const char* command;
        const char* duration;
        Node node;
        const char* field;
        // The value read: the product of two components (the angle about
        // an axis), or one component when both are the same.
        int component, times;
        std::vector<Sample> samples;
        // A write the published script keeps; null: none checked.
        const char* write = nullptr;
        // "<x>,<y>,<z>": the target of a goal effect.
        const char* target = nullptr;
        // "<x>,<y>,<z>": the end of a trail effect's path.
        const char* path = nullptr;
        // The optimiser cannot read its script yet (object literals): it is
        // published as written.
        bool unoptimised = false;
    } cases[] = {
        // A quarter turn about y over 1 s, the pivot at the box's centre.
        {"KxCreateTurnCmd",
         "1",
         BoxTransform,
         "rotation",
         1,
         3,
         {{0.5, float(M_PI / 4)}, {1, float(M_PI / 2)}, {2, float(M_PI / 2)}}},
        // One turn about y over its 2 s: a quarter at 0.5 s, three
        // quarters at 1.5 s, and the whole turn (back at 0) at its end,
        // the clock's last fraction counting though its stop comes with it.
        {"KxCreateSpinCmd",
         nullptr,
         SpinBody,
         "rotation",
         1,
         3,
         {{0.5, float(M_PI / 2)}, {1.5, float(3 * M_PI / 2)}, {2, 0}, {3, 0}}},
        // A drive of one unit along z over 1 s, at one speed.
        {"KxCreateDriveCmd", "1", BoxTransform, "translation", 2, 2, {{0.5, 0.5f}, {1, 1}, {2, 1}}},
        {"KxCreateHideCmd", nullptr, BoxSwitch, "whichChoice", 0, 0, {{0.5, -1}}},
        {"KxCreateShowCmd", nullptr, BoxSwitch, "whichChoice", 0, 0, {{0.5, 0}}},
        // No value read: the hand effects wait for a drag, and a box in
        // front of the viewpoint faces the viewer already. Their scripts
        // keep the write that moves the box's transform.
        {"KxCreateHandRollCmd", nullptr, BoxTransform, "rotation", 0, 0, {}, ".rotation="},
        {"KxCreateHandDragCmd", nullptr, BoxTransform, "rotation", 0, 0, {}, ".translation="},
        {"KxCreateHandTwistCmd", nullptr, BoxTransform, "rotation", 0, 0, {}, ".rotation="},
        {"KxCreateFaceViewerCmd", nullptr, BoxTransform, "rotation", 0, 0, {}, ".set_rotation="},
        // A goal move and a goal drive of 1 s to a target at 2 0 0: half
        // way at half the run, there at its end, and held.
        {"KxCreateGoalMoveCmd", "1", BoxTransform, "translation", 0, 0, toTarget, nullptr, "2,0,0"},
        {"KxCreateGoalDriveCmd", "1", BoxTransform, "translation", 0, 0, toTarget, nullptr,
         "2,0,0"},
        // A face thing without an ease-in turns the box's front (+z) to the
        // target at once, a quarter about y, and keeps it there.
        {"KxCreateFaceThingCmd",
         nullptr,
         BoxTransform,
         "rotation",
         1,
         3,
         {{0.5, float(M_PI / 2)}, {2, float(M_PI / 2)}},
         nullptr,
         "2,0,0"},
        // The target is not turned, so no value shows the goal turn.
        {"KxCreateGoalTurnCmd", "1", BoxTransform, "rotation", 0, 0, {}, ".set_rotation=", "2,0,0"},
        // A trail move of 1 s along a path to 2 0 0: on its way half through
        // the run, at the path's end at its end, and held. Its position
        // reaches the box's transform by a route: the node that sets it
        // sits inside that transform.
        {"KxCreateTrailMoveCmd",
         "1",
         BoxTransform,
         "translation",
         0,
         0,
         {{0.5, 1}, {1, 2}, {2, 2}},
         nullptr,
         nullptr,
         "2,0,0",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Case played{c.command, c.command, c.duration, c.node == BoxTransform, "translation", {}};
        played.target = c.target;
        played.path = c.path;
        const std::string box = load(played);
        if (box.empty()) continue;
        const std::string output = publishOutput();
        if (!c.unoptimised) {
            EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
        }
        if (c.write != nullptr) {
            EXPECT_NE(published.find(c.write), std::string::npos) << published;
        }
        const std::string node =
            c.node == SpinBody ? instanceName(published, "=new SFRotation(x,y,z,angle)") : box;
        ASSERT_FALSE(node.empty()) << published;
        YpSceneManager* m = host->getSceneManager();
        if (c.samples.empty())
            for (double t : {0.5, 1.0, 2.5}) step(t);
        for (const Sample& s : c.samples) {
            step(s.t);
            float value = -99;
            m->onManagerThread([&] {
                YpNode* n = m->getNamedNode(node.c_str());
                YpField* f =
                    c.node == BoxTransform
                        ? (n != nullptr ? ypGetFieldByName(n->getFieldBlock(), YpString(c.field))
                                        : nullptr)
                        : bodyField(n, c.field);
                if (auto* whole = dynamic_cast<YpSFInt32*>(f)) value = float(whole->value);
                if (auto* floats = dynamic_cast<YpSFFloats*>(f);
                    floats != nullptr &&
                    floats->getNumComponents() > std::max(c.component, c.times))
                    value = c.component == c.times
                                ? floats->value[c.component]
                                : floats->value[c.component] * floats->value[c.times];
            });
            EXPECT_NEAR(value, s.value, 1e-3) << "t " << s.t << "\n" << published;
        }
        finish();
    }
}

// A fade in of 1 s started by a timer initiator, whose cycle begins as the
// world starts and again every 6 s: published optimised, the box fades in
// from the start, holds, and fades in again from 6 s.
TEST_F(PublishedEffectWorldTest, TimerStartsItsEffectAtTheStartAndEachCycle) {
    Case c{"timer fade in",
           "KxCreateFadeInCmd",
           "1",
           false,
           "transparency",
           {{0, 1}, {0.5, 0.5f}, {1, 0}, {3, 0}, {5.9, 0}, {6, 1}, {6.5, 0.5f}, {7, 0}}};
    c.timer = true;
    play(c);
    const std::string output = publishOutput();
    EXPECT_EQ(output.find("unoptimized"), std::string::npos) << output;
}

// What worlds are refused: a node that would become its own ancestor (the
// file is refused, or the event dropped while the world runs on; a Script's
// fields may still hold the Script itself and its ancestors), and native
// libraries outside the folder meant for them.

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeAuditor.h>
#include <playercore/YpSceneManager.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

class YpRefusedWorldTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    // A host of its own for each world: a host loads one world.
    void restart() {
        host.reset();
        clearLog();
        host = std::make_unique<YpHeadlessHost>();
        host->setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        ASSERT_TRUE(host->start());
    }
    std::string logText() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
    void clearLog() {
        std::lock_guard<std::mutex> lock(mutex);
        log.clear();
    }
    bool load(const std::string& world) {
        const std::string name = "world" + std::to_string(++loads) + ".wrl";
        const std::string path = dir.write(name, "#VRML V2.0 utf8\n" + world);
        return host->loadWorld(path) && host->waitForWorld(10000);
    }
    // Counted on the manager thread, which changes the world.
    int childrenOf(const char* name, const char* field = "children") {
        YpSceneManager* m = host->getSceneManager();
        int count = -1;
        m->onManagerThread([&] {
            YpNode* node = m->getNamedNode(name);
            auto* f = node ? static_cast<YpMFNode*>(
                                 ypGetFieldByName(node->getFieldBlock(), YpString(field)))
                           : nullptr;
            if (f) count = f->getCount();
        });
        return count;
    }
    ::testing::AssertionResult waitForLog(const std::string& text) {
        return testsupport::waitUntil([&] { return logText().find(text) != std::string::npos; },
                                      std::chrono::seconds(5));
    }

    testsupport::ScratchDir dir;
    int loads = 0;
    std::mutex mutex;
    std::string log;  // outlives the host, which logs while it stops
    std::unique_ptr<YpHeadlessHost> host;
};

TEST_F(YpRefusedWorldTest, AUseInsideItsOwnDefinitionIsRefused) {
    for (const char* world : {
             "DEF H Group { children USE H }\n",
             "DEF A Transform { children Group { children [ Shape {} Anchor {\n"
             "  children Collision { children USE A } } ] } }\n",
         }) {
        restart();
        load(world);
        EXPECT_FALSE(host->worldParsed()) << world;
        EXPECT_TRUE(waitForLog("USE of a node inside itself")) << logText();
    }
}

// The Script sends its event at initialize; the world keeps its groups, and
// a Switch's choices and an LOD's levels.
TEST_F(YpRefusedWorldTest, AChildEventThatWouldCloseACycleIsDropped) {
    struct Case {
        const char* event;
        const char* target;
        const char* field;
        int children;
    };
    for (const Case& c : {
             Case{"addChildren", "G", "children", 3},
             Case{"set_children", "G", "children", 3},
             Case{"addChildren", "Inner", "children", 0},
             Case{"set_children", "Inner", "children", 0},
             Case{"set_choice", "W", "choice", 1},
             Case{"set_level", "L", "level", 1},
         }) {
        SCOPED_TRACE(std::string(c.target) + "." + c.event);
        restart();
        const std::string world =
            "DEF G Group { children [ DEF Inner Transform {}\n"
            "  DEF W Switch { whichChoice 0 choice Shape {} } DEF L LOD { level Shape {} } ] }\n"
            "DEF S Script { field SFNode g USE G eventOut MFNode out\n"
            "  url \"javascript:function initialize() { out = new MFNode(g); }\" }\n"
            "ROUTE S.out TO " +
            std::string(c.target) + "." + c.event + "\n";
        ASSERT_TRUE(load(world)) << logText();
        ASSERT_TRUE(host->worldParsed()) << logText();
        EXPECT_TRUE(waitForLog("would become its own ancestor")) << logText();
        EXPECT_EQ(childrenOf(c.target, c.field), c.children);
        EXPECT_EQ(childrenOf("G"), 3);
    }
}

// Holds a node without a reference and notes when it is freed: a node's
// destructor tells its holders, with no reference left.
class FreedWatch : public YpNodeAuditor {
public:
    void nodeDestroyed(YpNode* node) override {
        if (node->getRefCount() == 0) freed = true;
    }
    std::atomic<bool> freed{false};
};

// A Script's fields may hold the Script and its ancestors; releasing the
// world frees it all the same.
TEST_F(YpRefusedWorldTest, AScriptFieldMayHoldTheScriptOrItsAncestors) {
    for (const char* fields : {
             "field SFNode self USE S",
             "field SFNode up USE G",
             "field SFNode self USE S field SFNode up USE G",
             "field MFNode both [ USE G USE S ]",
             "field SFNode self USE S url \"javascript:function initialize() { }\"",
             "field SFNode up USE G field SFNode self USE S\n"
             "  url \"javascript:function initialize() { self.up = up; }\"",
         }) {
        SCOPED_TRACE(fields);
        restart();
        ASSERT_TRUE(load(std::string("DEF G Group { children [\n  DEF S Script { ") + fields +
                         " }\n  Shape { geometry Box {} } ] }\n"));
        EXPECT_TRUE(host->worldParsed()) << logText();
        EXPECT_EQ(childrenOf("G"), 2);
        FreedWatch watch;
        YpNode* script = host->getSceneManager()->getNamedNode("S");
        ASSERT_NE(script, nullptr);
        script->addHolder(&watch);
        host.reset();
        EXPECT_TRUE(watch.freed) << "the Script outlived its world";
        if (!watch.freed) script->removeHolder(&watch);
    }
}

// So may a PROTO instance's field that only a Script field takes, in the
// file and when a child event adds such an instance below that ancestor;
// releasing the world frees it all the same.
TEST_F(YpRefusedWorldTest, AProtoFieldOnlyAScriptTakesMayHoldAnAncestor) {
    ASSERT_TRUE(
        load("PROTO P [ field SFNode t NULL ] { Script { field SFNode t IS t\n"
             "  url \"javascript:function initialize() { }\" } }\n"
             "DEF G Group { children [ DEF Inner Transform {} Shape { geometry Box {} }\n"
             "  P { t USE G } ] }\n"
             "DEF PO P { t USE G }\n"
             "DEF S Script { field SFNode n USE PO eventOut MFNode out\n"
             "  url \"javascript:function initialize() { out = new MFNode(n); }\" }\n"
             "ROUTE S.out TO Inner.addChildren\n"))
        << logText();
    ASSERT_TRUE(host->worldParsed()) << logText();
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return childrenOf("Inner") == 1; }, std::chrono::seconds(5)))
        << logText();
    EXPECT_EQ(logText().find("own ancestor"), std::string::npos) << logText();
    EXPECT_EQ(childrenOf("G"), 3);
    FreedWatch watch;
    YpNode* group = host->getSceneManager()->getNamedNode("G");
    ASSERT_NE(group, nullptr);
    group->addHolder(&watch);
    host.reset();
    EXPECT_TRUE(watch.freed) << "the group outlived its world";
    if (!watch.freed) group->removeHolder(&watch);
}

// The runtime folder holds a module of the image library's tests: a world
// naming it (or any runtime library) loads nothing.
TEST_F(YpRefusedWorldTest, AWorldLoadsNoLibraryOfTheRuntimeFolder) {
    ASSERT_TRUE(
        load("EXTERNPROTO Gear [] \"urn:vrml:nimbra-software.com:kelvane/kvltestmodule#Gear\"\n"
             "EXTERNPROTO Core [] \"urn:vrml:nimbra-software.com:kelvane/playercore#Group\"\n"
             "Gear {} Core {}\n"));
    EXPECT_TRUE(waitForLog("Library 'kvltestmodule' could not be loaded")) << logText();
    EXPECT_TRUE(waitForLog("Library 'playercore' could not be loaded")) << logText();
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), {});
    EXPECT_EQ(mapped.find("libkvltestmodule"), std::string::npos);
}

}  // namespace

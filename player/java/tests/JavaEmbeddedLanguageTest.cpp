// The Java Script language of programs that embed the engine without the
// plug-in, run through the headless host.

#include <playerheadless/YpHeadlessHost.h>
#include <playerhost/YpJavaVm.h>

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace {

// Runs Java Script nodes in the headless host under a clock the test moves by hand, and checks the
// host's log and the fields of the world. A test calls open first, which writes the classes and
// the world to a scratch folder and starts the host, then waits for log lines, drives frames with
// frameAt and reads the results. Log lines are gathered under a mutex, as they may come from other
// threads, and the scene is read on its manager thread.
class EmbeddedJavaWorld {
public:
    // Manual clocks are switched on before open makes the host, since frameAt needs the scene's
    // clock to be one.
    EmbeddedJavaWorld() { MvManager::useManualClocks(1); }
    ~EmbeddedJavaWorld() {
        // The host goes first: its log sink writes to the mutex and the lines of this object, and
        // it was made while manual clocks were on.
        host.reset();
        MvManager::useManualClocks(0);
    }

    // Loads the world text with the test classes in the folder `classFolder`.
    bool open(const std::string& world, const std::string& classFolder) {
        // The folder is put straight in front of the file name, so it is either empty or ends with
        // a slash: "scripts/" gives "scripts/Mover.class".
        for (const char* name : {"Mover.class", "InitCounter.class"}) {
            std::ifstream in(std::string(NIMBRA_JAVA_TEST_CLASSES) + "/" + name, std::ios::binary);
            dir.write(classFolder + name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        dir.write("world.wrl", "#VRML V2.0 utf8\n" + world);
        std::string error;
        auto factory = YpJavaVm::scriptLanguageFactory(
            std::string(NIMBRA_VRML_JAR) + ":" + NIMBRA_JAVA_PROBE_CLASSES, &error);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // noted here and the function goes on.
        EXPECT_TRUE(factory) << error;
        host = std::make_unique<YpHeadlessHost>();
        // The sink is set before the start so that the messages of loading are caught as well.
        host->setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            lines += text + "\n";
        });
        host->setScriptLanguageFactory(factory);
        return host->start(&error) && host->loadWorld(dir.path() + "/world.wrl", &error) &&
               host->waitForWorld(20000);
    }
    bool waitFor(const std::string& text) {
        // 400 rounds of 50 milliseconds give up after about 20 seconds. The whole log is searched
        // each time, so a line written before the call counts too.
        for (int i = 0; i < 400; ++i) {
            if (logged(text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        return lines.find(text) != std::string::npos;
    }
    void frameAt(double seconds) {
        YpSceneManager* scene = host->getSceneManager();
        auto* clock =
            dynamic_cast<MvManualClock*>(scene->getTimerQueue()->getMediaManager()->getClock());
        ASSERT_NE(clock, nullptr);
        YpTime now;
        // The scene's time is read on its manager thread and used right after, so this relies on
        // the call returning once the function has run.
        scene->onManagerThread([&] { now = scene->getCurrentTime(); });
        // The clock moves by a difference: from 1.0 to a wanted 1.5 it advances 0.5. The frame
        // below then gets the wanted time itself.
        clock->advance(seconds - now.getSeconds());
        scene->onManagerThread([&] { scene->endOfFrame(YpTime::fromSeconds(seconds)); });
    }
    int inits() {
        // Stays -1 when the world has no node C, which differs from the field's starting value of
        // 0.
        int value = -1;
        YpSceneManager* scene = host->getSceneManager();
        scene->onManagerThread([&] {
            if (YpNode* n = scene->getNamedNode("C"))
                value =
                    static_cast<YpSFInt32*>(ypGetFieldByName(n->getFieldBlock(), YpString("inits")))
                        ->value;
        });
        return value;
    }
    std::array<float, 3> translation(const char* name) {
        std::array<float, 3> v{};
        YpSceneManager* scene = host->getSceneManager();
        scene->onManagerThread([&] {
            // A missing node gives zeros, the same as a Transform that was never moved.
            YpNode* n = scene->getNamedNode(name);
            if (!n) return;
            const int index = ypFindFieldIndex(n->getFieldBlock(), YpString("translation"), 0, 0);
            YpField* field = ypGetField(n->getFieldBlock(), index);
            // The field is brought up to date before its value is read.
            ypUpdate(field, n->getFieldBlock(), index);
            const float* f = static_cast<YpSFVec3f*>(field)->value;
            v = {f[0], f[1], f[2]};
        });
        return v;
    }

    testsupport::ScratchDir dir{"java-embedded"};
    std::unique_ptr<YpHeadlessHost> host;
    std::mutex mutex;
    std::string lines;
};

// The sensor's fraction goes to the Script and the Script's position to X, so X moves only when
// the Script works. The address is pasted between quotes and must not contain one.
std::string moverWorld(const std::string& url) {
    return "DEF T TimeSensor { cycleInterval 2 loop TRUE }\n"
           "DEF S Script { url \"" +
           url +
           "\" eventIn SFFloat set_fraction eventOut SFVec3f pos }\n"
           "DEF X Transform {}\n"
           "ROUTE T.fraction_changed TO S.set_fraction\n"
           "ROUTE S.pos TO X.set_translation\n";
}

TEST(JavaEmbeddedLanguageTest, AClassInAFolderAnimatesThroughTheHeadlessHost) {
    EmbeddedJavaWorld w;
    ASSERT_TRUE(w.open(moverWorld("scripts/Mover.class") +
                           "DEF C Script { url \"scripts/InitCounter.class\" field SFInt32 "
                           "inits 0 }\n",
                       "scripts/"));
    // Both classes have to be loaded before a frame is driven, or the Script would miss the
    // sensor's event.
    ASSERT_TRUE(w.waitFor("Script Node class Mover loaded"));
    ASSERT_TRUE(w.waitFor("Script Node class InitCounter loaded"));
    EXPECT_TRUE(w.logged("Loading Script Node class file://"));
    // With a cycle of 2 seconds, a time of 1.0 is fraction 0.5 and 1.5 is 0.75; Mover puts the
    // fraction in x. These values are exact in a float, so they can be compared for equality.
    w.frameAt(1.0);
    EXPECT_EQ(w.translation("X"), (std::array<float, 3>{0.5f, 0, 0}));
    w.frameAt(1.5);
    EXPECT_EQ(w.translation("X"), (std::array<float, 3>{0.75f, 0, 0}));
    // The second Script's initialize ran once, after its object was bound.
    EXPECT_EQ(w.inits(), 1);
}

// URLs the split refuses fail the Script without a message of their own;
// a class that is not there fails with the loader's messages.
TEST(JavaEmbeddedLanguageTest, UrlsThatNameNoClassFailTheScript) {
    struct Case {
        const char* url;
        const char* file;
        bool loaderMessages;
    };
    // The first two fail on their endings, one in the wrong case and one for source text.
    // Missing.class has a proper ending, so it gets as far as the loader.
    for (const Case& c :
         {Case{"Mover.CLASS", "Mover.CLASS", false}, Case{"Mover.java", "Mover.java", false},
          Case{"Missing.class", "Mover.class", true}}) {
        SCOPED_TRACE(c.url);
        // Each case has its own host and log, so a line from one cannot satisfy another.
        EmbeddedJavaWorld w;
        ASSERT_TRUE(w.open(moverWorld(c.url), ""));
        ASSERT_TRUE(w.waitFor("Could not load any url for Script node"));
        EXPECT_FALSE(w.logged("Script Node class Mover loaded"));
        // The loader's message must be there when it is expected and absent when it is not.
        EXPECT_EQ(w.logged("Could not load the script class"), c.loaderMessages);
        // The sensor still runs in this frame, but with no working Script nothing reaches X.
        w.frameAt(1.0);
        EXPECT_EQ(w.translation("X"), (std::array<float, 3>{0, 0, 0}));
    }
}

}  // namespace

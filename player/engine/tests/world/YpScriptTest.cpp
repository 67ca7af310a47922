// The Script node with the tests' recording "Javascript" language: loading
// from javascript: texts and script files, set-up, events and eventsProcessed,
// reloads, and writing a Script back.

#include "WorldTestSupport.h"

#include <playercore/YpParser.h>
#include <playercore/YpScript.h>
#include <playercore/YpScriptLanguage.h>

#include <platform/Module.h>

#include <testsupport/TestPaths.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The calls the recording language got, one a line.
class Journal {
public:
    // The recording is kept in the library and not in this object, so it is cleared here for each
    // test. If the library or a symbol is missing, the pointers stay null and calls() gives an
    // empty list: the expectations then fail instead of the test crashing.
    Journal()
        : module_(plat::Module::open(std::string(NIMBRA_TESTLIB_DIR) + "/libplayerscript.so")) {
        if (!module_) return;
        read_ = reinterpret_cast<const char* (*)()>(module_->symbol("ypRecordedCalls"));
        clear_ = reinterpret_cast<void (*)()>(module_->symbol("ypClearRecordedCalls"));
        if (clear_) clear_();
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::stringstream text(read_ ? read_() : "");
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // Compares whole lines, so "initialize" does not match a "setScript function initialize(){}"
    // line.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls()) n += c == call;
        return n;
    }

private:
    std::unique_ptr<plat::Module> module_;
    const char* (*read_)() = nullptr;
    void (*clear_)() = nullptr;
};

class YpScriptTest : public WorldTest {
protected:
    YpScript* load(const std::string& body) {
        serveWorld("http://h/world.wrl", "#VRML V2.0 utf8\n" + body);
        return waitForScript();
    }
    // Waits for the world gate before looking up the name, since S exists only once the world is
    // set. The result is null when S is missing or is not a Script, which is why the tests assert
    // on it before using it.
    YpScript* waitForScript() {
        EXPECT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
        settle();
        return dynamic_cast<YpScript*>(manager->getNamedNode("S"));
    }
    // Delivers events in one transaction whose event time is `seconds` on.
    void deliver(YpScript* script, std::vector<int> indices, double seconds) {
        // All indices go in under one event time, which is what lets the language see them as one
        // batch. The tests pass growing offsets, 100 and then 200, so that the second delivery has
        // a later time stamp than the first.
        submitFn(*manager->getTransactionManager(), 1, 14, [&] {
            YpTime t = manager->getClockTime();
            t = YpTime::fromSeconds(t.getSeconds() + seconds);
            manager->setEventTime(t);
            for (int i : indices) script->eventInChanged(i);
            return kYpSuccess;
        });
        settle();
    }
    Journal journal;
};

// The indices the tests use follow from the order of declaration here: go is 3, count is 4 and
// done is 5. Adding or moving a line changes them, and with them the recorded addField and
// addEventOut calls.
const char* const kScript =
    "DEF S Script {\n"
    "  url \"javascript:function initialize(){}\"\n"
    "  eventIn SFFloat go\n"
    "  field SFInt32 count 3\n"
    "  eventOut SFFloat done\n"
    "}\n";

TEST_F(YpScriptTest, AJavascriptUrlIsSetUpOnceWithoutFetching) {
    YpScript* script = load(kScript);
    ASSERT_NE(script, nullptr);
    // The code is the text after "javascript:", so the host is never asked for it.
    EXPECT_TRUE(host.taken().empty());
    // The whole list is compared, order included: the text is set first, then fields and eventOuts
    // are added, and initialize comes last. The eventIn, index 3, is not announced to the
    // language.
    EXPECT_EQ(journal.calls(), (std::vector<std::string>{
                                   "open", "setScript function initialize(){}", "addField 1",
                                   "addField 2", "addField 4", "addEventOut 5", "initialize"}));
    ASSERT_NE(script->getLanguage(), nullptr);
    EXPECT_STREQ(script->getLanguage()->getName().getString(), "S");
    EXPECT_EQ(script->getContextId(), script->getLanguage()->getBaseURLIndex());
}

TEST_F(YpScriptTest, EventsOfOneTimeStampShareOneEventsProcessed) {
    YpScript* script = load(kScript);
    ASSERT_NE(script, nullptr);
    // The same eventIn twice in one transaction gives two processEvents calls but one
    // eventsProcessed, because both carry the same time. The later delivery at 200 adds a second
    // one.
    deliver(script, {3, 3}, 100);
    EXPECT_EQ(journal.count("processEvents 3"), 2);
    EXPECT_EQ(journal.count("eventsProcessed"), 1);
    deliver(script, {3}, 200);
    EXPECT_EQ(journal.count("eventsProcessed"), 2);
}

TEST_F(YpScriptTest, AScriptFromALaterUrlIsSetUp) {
    serveWorld("http://h/world.wrl",
               "#VRML V2.0 utf8\nDEF S Script { url [ \"a.js\" \"b.js\" ] }\n");
    ASSERT_TRUE(waitFor([&] { return host.taken().size() == 1; }));
    EXPECT_EQ(host.taken()[0].url, "http://h/a.js");
    // The type decides here and not the extension: text/plain is kept for a .js URL, the Script
    // rejects it, and the list moves on to b.js.
    serve(host.taken()[0], "function initialize(){}", "text/plain");
    ASSERT_TRUE(waitFor([&] { return host.taken().size() == 2; }));
    EXPECT_EQ(info.count("Script Node url field specifies unknown MIME type : text/plain"), 1);
    serve(host.taken()[1], "function b(){}", "application/x-javascript");
    YpScript* script = waitForScript();
    ASSERT_NE(script, nullptr);
    // Only the second file's text reaches the language, and set-up runs once although two URLs
    // were tried.
    EXPECT_EQ(journal.count("setScript function b(){}"), 1);
    EXPECT_EQ(journal.count("initialize"), 1);
}

TEST_F(YpScriptTest, AScriptWithoutUsableUrlsDoesNotHoldTheWorld) {
    // The empty entry is passed over and the second one does yield a text, so the list has not run
    // out of URLs. That is why the message about loading no URL is not expected.
    YpScript* script = load("DEF S Script { url [ \"\" \"javascript:refuse\" ] }\n");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(info.count("Could not load any url for Script node"), 0);
    // The language refused the text: it is released and nothing runs.
    EXPECT_EQ(journal.count("release"), 1);
    // The Script drops its language after the refusal, so later code must be ready for a null
    // getLanguage().
    EXPECT_EQ(script->getLanguage(), nullptr);
    EXPECT_EQ(journal.count("initialize"), 0);
}

TEST_F(YpScriptTest, AScriptWithNoUrlLeftIsReported) {
    ASSERT_NE(load("DEF S Script { url \"\" }\n"), nullptr);
    EXPECT_EQ(info.count("Could not load any url for Script node '1S'"), 1) << info.all();
}

TEST_F(YpScriptTest, AReloadShutsTheLanguageDownAndLoadsAgain) {
    YpScript* script = load(kScript);
    ASSERT_NE(script, nullptr);
    // The reload is sent as an event inside a transaction, and settle() lets the new set-up finish
    // before the counts are read. Two opens against one shutdown leave the second language
    // running.
    submitFn(*manager->getTransactionManager(), 1, 14, [&] {
        script->eventInChanged(YpScript::kReload);
        return kYpSuccess;
    });
    settle();
    EXPECT_EQ(journal.count("shutdown"), 1);
    EXPECT_EQ(journal.count("open"), 2);
    EXPECT_EQ(journal.count("initialize"), 2);
}

TEST_F(YpScriptTest, AWrittenScriptReadsBack) {
    load(kScript);
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    ASSERT_TRUE(manager->writeWorld(file));
    // The stream has to be closed before buffer and size are read: open_memstream brings them up
    // to date only on a flush or close. The buffer then belongs to the caller, hence the free
    // below.
    std::fclose(file);
    const std::string text(buffer, size);
    std::free(buffer);
    EXPECT_NE(text.find("eventIn SFFloat go"), std::string::npos) << text;
    EXPECT_NE(text.find("field SFInt32 count 3"), std::string::npos) << text;
    EXPECT_NE(text.find("eventOut SFFloat done"), std::string::npos) << text;
    YpParser parser(nullptr);
    int r = parser.consume(text.data(), int(text.size()));
    // The text may end where the parser could still take more. A null buffer with length -1 tells
    // it that the input is over, so it can complete.
    if (r == YpParser::kNeedMore) r = parser.consume(nullptr, -1);
    EXPECT_EQ(r, YpParser::kComplete) << text;
    EXPECT_EQ(parser.getRoots().getCount(), 1);
}

// The world's loader still waits for a Script's code when the world is shut
// down: the loader goes first, the Script ending its sub-load later must not
// reach it (ASan).
TEST_F(YpScriptTest, ShuttingDownWhileCodeLoadsTouchesNoFreedLoader) {
    const struct {
        const char* name;
        const char* body;
        // How many host requests must have come in by the time a.js is asked for: one when the
        // world holds the Script itself, two when in.wrl has to be served first.
        size_t requests;
    } cases[] = {
        {"world's own Script", "DEF S Script { url \"a.js\" }\n", 1},
        {"Script of an Inline", "Inline { url \"in.wrl\" }\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shuts its world down, so each one starts from a freshly set up fixture.
        TearDown();
        SetUp();
        serveWorld("http://h/world.wrl", std::string("#VRML V2.0 utf8\n") + c.body);
        if (c.requests == 2) {
            ASSERT_TRUE(waitFor([&] { return host.taken().size() == 1; }));
            serve(host.taken()[0], "#VRML V2.0 utf8\nDEF S Script { url \"a.js\" }\n",
                  "model/vrml");
        }
        ASSERT_TRUE(waitFor([&] { return host.taken().size() == c.requests; }));
        EXPECT_EQ(host.taken().back().url, "http://h/a.js");
        // The shutdown comes while a.js is still unanswered, so the Script's load outlives the
        // loader that waits for it.
        EXPECT_FALSE(ypFailed(scene->shutdownWorld()));
        // The browser aborts the transfer late: the fetch lets the Script go.
        const ManualHost::Request pending = host.taken().back();
        scene->urlNotify(pending.url.c_str(), 1, pending.fetch);
        // The code never arrived, so the language must not have been started by the late
        // notification.
        EXPECT_EQ(journal.count("initialize"), 0);
        host.requests.clear();
    }
}

}  // namespace

#pragma once
// Shared helpers of the world tests: a running application whose log lines
// are kept, and a host whose URL requests the test answers by hand through
// the scene's stream operations.

#include "../runtime/EngineTestSupport.h"

#include <playercore/YpApp.h>
#include <playercore/YpFetch.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <testsupport/WaitUntil.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Keeps the log lines; native libraries come from the tests' folder.
class TestHostInfo : public YpHostInfo {
public:
    void logLine(int, const char* text) override {
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(text);
    }
    std::string nativeLibraryFolder() override { return folder; }
    int count(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    std::string all() {
        std::lock_guard<std::mutex> lock(mutex);
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    std::string folder = NIMBRA_TESTLIB_DIR;
};

// A host whose getURL calls are only noted: the test plays the browser.
class ManualHost : public TestHost {
public:
    struct Request {
        std::string url, target;
        YpFetch* fetch;
    };
    YpResult getURL(const char* url, const char* target, void* notifyData) override {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(Request{url, target ? target : "", static_cast<YpFetch*>(notifyData)});
        return kYpSuccess;
    }
    YpResult showStatus(const char* text) override {
        std::lock_guard<std::mutex> lock(mutex);
        statuses.emplace_back(text);
        return 0x20000000;
    }
    std::vector<Request> taken() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    std::mutex mutex;
    std::vector<Request> requests;
    std::vector<std::string> statuses;
};

// What outlives the client: whether it was freed, and whether a call of its
// went on after that.
struct ClientTrace {
    std::atomic<bool> freed{false};
    std::atomic<bool> calledWhenFreed{false};
};

// A client whose fetchDone signals that it began and then waits for the
// test's latch.
class BlockingClient : public YpFetchAuditor {
public:
    BlockingClient(ClientTrace& trace, std::latch& release) : trace_(trace), release_(release) {}
    ~BlockingClient() override { trace_.freed = true; }
    int fetchDone(int failed, YpFetch*) override {
        entered.set_value();
        release_.wait();
        if (trace_.freed) trace_.calledWhenFreed = true;
        ++calls_;  // touches the object: freed memory under the sanitizer
        return !failed;
    }
    std::promise<void> entered;

private:
    ClientTrace& trace_;
    std::latch& release_;
    int calls_ = 0;
};

// The application with one scene for one test.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = startApplication(&info);
        ASSERT_NE(app, nullptr);
        scene = app->newScene(&host);
        ASSERT_NE(scene, nullptr);
        manager = scene->getSceneManager();
    }
    void TearDown() override {
        if (app) app->terminateApplication();
    }

    // Plays a whole host transfer of `body` for a request.
    void serve(const ManualHost::Request& r, const std::string& body, const char* mimeType,
               int reason = 0) {
        YpStream stream;
        stream.url = r.url.c_str();
        if (!ypFailed(scene->newStream(mimeType, &stream))) {
            if (!body.empty()) scene->write(&stream, 0, int(body.size()), body.data());
            scene->destroyStream(stream.fetch, reason);
        }
        scene->urlNotify(r.url.c_str(), reason, r.fetch);
    }
    // Opens the scene's first stream: its world.
    void serveWorld(const std::string& url, const std::string& body,
                    const char* mimeType = nullptr) {
        YpStream stream;
        stream.url = url.c_str();
        ASSERT_FALSE(ypFailed(scene->newStream(mimeType, &stream)));
        if (!body.empty()) scene->write(&stream, 0, int(body.size()), body.data());
        scene->destroyStream(stream.fetch, 0);
    }
    // Runs everything queued on the manager thread up to now.
    void settle() {
        for (int i = 0; i < 3; ++i)
            submitFn(*manager->getTransactionManager(), 1, 15, [] { return kYpSuccess; });
    }
    ::testing::AssertionResult waitFor(const std::function<bool()>& done, int ms = 5000) {
        return testsupport::waitUntil(done, std::chrono::milliseconds(ms));
    }
    // Runs fn on the manager thread, which builds and changes the world.
    void onManager(const std::function<void()>& fn) { manager->onManagerThread(fn); }
    // The world's node of that DEF name, looked for on the manager thread.
    YpNode* named(const char* name) {
        YpNode* node = nullptr;
        onManager([&] { node = manager->findNodeByName(name); });
        return node;
    }

    // Serves `r` on a delivery thread and, while the client's fetchDone is
    // held there, takes the client away on a third thread. True when taking
    // it away waited for the held call.
    bool takeAwayWaitsForHeldCall(const ManualHost::Request& r, const std::string& body,
                                  BlockingClient& client, std::latch& release,
                                  const std::function<void()>& takeAway) {
        std::future<void> entered = client.entered.get_future();
        std::thread delivery([&] { serve(r, body, "model/vrml"); });
        entered.wait();
        std::atomic<bool> done{false};
        std::thread away([&] {
            takeAway();
            done = true;
        });
        const bool early = bool(waitFor([&] { return done.load(); }, 200));
        release.count_down();
        delivery.join();
        away.join();
        return !early;
    }

    TestHostInfo info;
    ManualHost host;
    YpApp* app = nullptr;
    YpScene* scene = nullptr;
    YpSceneManager* manager = nullptr;
};

// A party that records what it hears.
class RecordingAuditor : public YpFetchAuditor {
public:
    int fetchStarted(YpFetch* fetch) override {
        calls.push_back("started");
        mimeType = fetch->getMimeType().getString();
        return 1;
    }
    int fetchData(const char* bytes, int length, YpFetch*) override {
        data.append(bytes, size_t(length));
        return acceptData;
    }
    int fetchDone(int failed, YpFetch*) override {
        calls.push_back(failed ? "failed" : "done");
        return acceptDone;
    }
    int fetchAbandoned() override {
        calls.push_back("abandoned");
        return 1;
    }
    std::vector<std::string> calls;
    std::string data, mimeType;
    int acceptData = 1, acceptDone = 1;
};

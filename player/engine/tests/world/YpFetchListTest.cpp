// The fetch list with a host played by the test: sharing of a transfer,
// replay to late parties, header and gzip tests, URL lists with fallback,
// and the temporary files.

#include "WorldTestSupport.h"

#include <playercore/YpUrlFetch.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using YpFetchListTest = WorldTest;

const std::string kWorld = "#VRML V2.0 utf8\nTransform {}\n";

TEST_F(YpFetchListTest, PartiesAskingBeforeTheStreamOpensShareOneTransfer) {
    serveWorld("http://h/world.wrl", kWorld);
    RecordingAuditor first, second, third;
    YpFetchList& list = app->getFetchList();
    list.request("http://h/in.wrl", "", &host, &first);
    list.request("http://h/in.wrl", "", &host, &second);
    ASSERT_EQ(host.taken().size(), 1u);
    serve(host.taken()[0], kWorld, "model/vrml");
    EXPECT_EQ(first.data, kWorld);
    EXPECT_EQ(second.data, kWorld);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"started", "done"}));
    // Once the stream opened the fetch is no longer shared.
    list.request("http://h/in.wrl", "", &host, &third);
    EXPECT_EQ(host.taken().size(), 2u);
}

TEST_F(YpFetchListTest, AStreamForAnotherFrameFindsNoFetch) {
    RecordingAuditor a;
    app->getFetchList().request("http://h/page.html", "frame2", &host, &a);
    ASSERT_EQ(host.taken().size(), 1u);
    YpStream stream;
    stream.url = "http://h/page.html";
    serveWorld("http://h/world.wrl", kWorld);  // the scene's first stream
    EXPECT_TRUE(ypFailed(scene->newStream("text/html", &stream)));
    scene->urlNotify(stream.url.getString(), 1, host.taken()[0].fetch);
}

TEST_F(YpFetchListTest, ContentTests) {
    struct Case {
        const char* name;
        std::string body;
        const char* type;
        bool delivered;
        std::string data;
        const char* message;
        int reason = 0;  // how the host ends the stream
    } cases[] = {
        {"short file", "#VRML V2.0", "model/vrml", true, "#VRML V2.0", nullptr},
        {"html page", "<html><body>Not Found</body></html>\n" + std::string(40, ' '), "text/html",
         false, "", "Assuming URL is not found 'http://h/1'."},
        {"gzip world", testsupport::HttpServer::gzip(kWorld), nullptr, true, kWorld, nullptr},
        {"image", "GIF89a", "image/gif", true, "GIF89a", nullptr},
        {"unsupported compressor", "\x1f\x9d" + std::string(40, 'x'), "image/gif", true,
         "\x1f\x9d" + std::string(40, 'x'), "This GZIP format not supported."},
        {"broken gzip", "\x1f\x8b" + std::string(40, 'x'), "model/vrml", false, "",
         "Error decoding gzip stream."},
        // Error pages shorter than the header buffer, ended as failures: the
        // held bytes are tested all the same.
        {"short page, not found", "<html>404</html>", "text/html", false, "",
         "Assuming URL is not found 'http://h/6'.", 2},
        {"short page, aborted", "<p>gone</p>", "text/html", false, "",
         "Assuming URL is not found 'http://h/7'.", 1},
        {"short gzip start, aborted", "\x1f\x8b\x08", "model/vrml", false, "", nullptr, 1},
    };
    serveWorld("http://h/world.wrl", kWorld);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAuditor a;
        const std::string url = "http://h/" + std::to_string(n++);
        app->getFetchList().request(url.c_str(), "", &host, &a);
        serve(host.taken().back(), c.body, c.type, c.reason);
        EXPECT_EQ(a.calls.back(), c.delivered ? "done" : "failed");
        EXPECT_EQ(a.data, c.data);
        if (c.message) {
            EXPECT_EQ(info.count(c.message), 1) << info.all();
        }
        if (!c.message) {
            EXPECT_EQ(info.count("Assuming URL is not found '" + url + "'."), 0) << info.all();
        }
    }
}

TEST_F(YpFetchListTest, AUrlListFallsBackAndGivesUpOnce) {
    serveWorld("http://h/world.wrl", kWorld);
    RecordingAuditor client;
    client.acceptDone = 0;  // rejects every file
    const YpString urls[] = {"http://h/a.wrl", "http://h/b.wrl"};
    auto* list = new YpUrlFetch(manager, &client, urls, 2, "", -1);
    list->ref();
    list->start();
    serve(host.taken().at(0), kWorld, "model/vrml");
    EXPECT_EQ(info.count("Trying next URL in list."), 1);
    serve(host.taken().at(1), "", "model/vrml", 2);
    EXPECT_EQ(client.calls.back(), "abandoned");
    EXPECT_EQ(info.count("Unable to fetch any of the specified URL files."), 1);
    EXPECT_TRUE(list->isExhausted());
    list->unref();

    RecordingAuditor single;
    const YpString one[] = {"http://h/c.wrl"};
    auto* alone = new YpUrlFetch(manager, &single, one, 1, "", -1);
    alone->ref();
    alone->start();
    serve(host.taken().at(2), "", nullptr, 2);
    EXPECT_EQ(single.calls.back(), "abandoned");
    EXPECT_EQ(info.count("Trying next URL in list."), 1);
    EXPECT_EQ(info.count("Unable to fetch any of the specified URL files."), 1);
    alone->unref();
}

TEST_F(YpFetchListTest, RelativeUrlsWithoutABaseFailTheirEntry) {
    RecordingAuditor client;
    const YpString urls[] = {"relative.wrl", "http://h/b.wrl"};
    auto* list = new YpUrlFetch(manager, &client, urls, 2, "", -1);
    list->ref();
    list->start();
    ASSERT_EQ(host.taken().size(), 1u);
    EXPECT_EQ(host.taken()[0].url, "http://h/b.wrl");
    list->close();
    list->unref();
}

TEST_F(YpFetchListTest, ShutdownDeletesOnlyThisProcessesTemporaryFiles) {
    testsupport::ScratchDir dir;
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    const std::string foreign = dir.write("yp5", "another program's");
    serveWorld("http://h/world.wrl", kWorld);
    RecordingAuditor a;
    app->getFetchList().request("http://h/kept.wrl", "", &host, &a);
    serve(host.taken().back(), kWorld, "model/vrml");
    int ours = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("yp", 0) == 0 && e.path() != foreign) ++ours;
    EXPECT_EQ(ours, 2);  // the world and the delivered file stay until shutdown
    app->terminateApplication();
    app = nullptr;
    if (saved)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    int left = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++left;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(dir.read("yp5"), "another program's");
}

// The initial world's loader forgets its fetch when it goes: a fetchDone
// already handed out on another thread is waited for.
TEST_F(YpFetchListTest, ForgetWaitsForAPartysCallRunningOnAnotherThread) {
    serveWorld("http://h/world.wrl", kWorld);
    ClientTrace trace;
    std::latch release(1);
    auto* party = new BlockingClient(trace, release);
    app->getFetchList().request("http://h/p.wrl", "", &host, party);
    ASSERT_EQ(host.taken().size(), 1u);
    YpFetch* fetch = host.taken()[0].fetch;
    fetch->ref();
    EXPECT_TRUE(takeAwayWaitsForHeldCall(host.taken()[0], kWorld, *party, release, [&] {
        fetch->forget(party);
        delete party;
    })) << "forget returned while the party's call was running";
    EXPECT_FALSE(trace.calledWhenFreed);
    fetch->unref();
}

// A late party that refuses the replay: it fails the fetch from inside its
// call, which runs under the fetch's lock, once the test lets it go on.
class RefusingLateParty : public RecordingAuditor {
public:
    RefusingLateParty(YpFetchList& list, YpHostServices& host, std::latch& release)
        : list_(list), host_(host), release_(release) {}
    int fetchStarted(YpFetch* fetch) override {
        calls.push_back("started");
        entered.set_value();
        release_.wait();
        list_.failFetch(&host_, fetch);
        return 0;
    }
    std::promise<void> entered;

private:
    YpFetchList& list_;
    YpHostServices& host_;
    std::latch& release_;
};

// The host ends a shared fetch without a stream: the late party hears the
// replay under the fetch's lock and refuses it, taking the list's lock. A
// request for the same URL on another thread meanwhile must not hold the
// list's lock while it waits for the fetch's.
TEST_F(YpFetchListTest, ARequestMeetingARefusedReplayDoesNotDeadlock) {
    serveWorld("http://h/world.wrl", kWorld);
    YpFetchList& list = app->getFetchList();
    std::latch release(1);
    RecordingAuditor first, third;
    RefusingLateParty late(list, host, release);
    list.request("http://h/s.wrl", "", &host, &first);
    list.request("http://h/s.wrl", "", &host, &late);
    ASSERT_EQ(host.taken().size(), 1u);
    const ManualHost::Request r = host.taken()[0];

    std::future<void> entered = late.entered.get_future();
    std::atomic<int> finished{0};
    std::thread delivery([&] {
        scene->urlNotify(r.url.c_str(), 0, r.fetch);
        ++finished;
    });
    entered.wait();
    std::latch asked(1);
    std::thread asking([&] {
        asked.count_down();
        list.request("http://h/s.wrl", "", &host, &third);
        ++finished;
    });
    // The request is under way before the party is let go; it cannot end
    // while the delivery holds the fetch.
    asked.wait();
    EXPECT_EQ(finished.load(), 0);
    release.count_down();
    if (!waitFor([&] { return finished.load() == 2; }, 10000)) {
        std::fputs("a request and a refused replay deadlocked\n", stderr);
        std::abort();
    }
    delivery.join();
    asking.join();
    // The refused fetch failed for both parties; the request asked anew.
    EXPECT_EQ(first.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(late.calls, (std::vector<std::string>{"started", "failed"}));
    ASSERT_EQ(host.taken().size(), 2u);
    EXPECT_EQ(host.taken()[1].url, "http://h/s.wrl");
    EXPECT_NE(host.taken()[1].fetch, r.fetch);
    EXPECT_TRUE(third.calls.empty());
    serve(host.taken()[1], kWorld, "model/vrml");
    EXPECT_EQ(third.data, kWorld);
}

}  // namespace

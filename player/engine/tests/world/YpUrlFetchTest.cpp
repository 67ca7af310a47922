// Closing a URL list: what its client may rely on once close has returned,
// also while a fetch delivers on another thread.

#include "WorldTestSupport.h"

#include <playercore/YpUrlFetch.h>

namespace {

using YpUrlFetchTest = WorldTest;

const std::string kWorld = "#VRML V2.0 utf8\nTransform {}\n";

TEST_F(YpUrlFetchTest, CloseWaitsForAClientCallRunningOnAnotherThread) {
    serveWorld("http://h/world.wrl", kWorld);
    ClientTrace trace;
    std::latch release(1);
    auto* client = new BlockingClient(trace, release);
    const YpString urls[] = {"http://h/a.wrl"};
    auto* list = new YpUrlFetch(manager, client, urls, 1, "", -1);
    list->ref();
    list->start();
    ASSERT_EQ(host.taken().size(), 1u);
    // The client goes away while its fetchDone runs, as a node taken out of
    // the world on the manager thread does.
    EXPECT_TRUE(takeAwayWaitsForHeldCall(host.taken()[0], kWorld, *client, release, [&] {
        list->close();
        list->unref();
        delete client;
    })) << "close returned while the client's call was running";
    EXPECT_TRUE(trace.freed);
    EXPECT_FALSE(trace.calledWhenFreed);
}

// Closes its own list from inside its fetchDone and frees itself: close must
// not wait for the call it is made from. What it heard outlives it.
class SelfClosingClient : public YpFetchAuditor {
public:
    explicit SelfClosingClient(std::vector<std::string>& calls) : calls_(calls) {}
    int fetchStarted(YpFetch*) override {
        calls_.push_back("started");
        return 1;
    }
    int fetchData(const char*, int length, YpFetch*) override {
        calls_.push_back("data " + std::to_string(length));
        return 1;
    }
    int fetchDone(int failed, YpFetch*) override {
        calls_.push_back(failed ? "failed" : "done");
        list->close();
        list->unref();
        delete this;
        return 1;
    }
    YpUrlFetch* list = nullptr;

private:
    std::vector<std::string>& calls_;
};

TEST_F(YpUrlFetchTest, AClientMayCloseFromInsideItsOwnCall) {
    serveWorld("http://h/world.wrl", kWorld);
    for (bool onAnotherThread : {false, true}) {
        SCOPED_TRACE(onAnotherThread ? "delivered on another thread" : "delivered here");
        std::vector<std::string> calls;
        auto* client = new SelfClosingClient(calls);
        const YpString urls[] = {"http://h/self.wrl"};
        YpUrlFetch* list = new YpUrlFetch(manager, client, urls, 1, "", -1);
        list->ref();  // the client's
        list->ref();  // the test's, to look at it once closed
        client->list = list;
        list->start();
        const ManualHost::Request r = host.taken().back();
        if (onAnotherThread)
            std::thread([&] { serve(r, kWorld, "model/vrml"); }).join();
        else
            serve(r, kWorld, "model/vrml");
        EXPECT_EQ(calls, (std::vector<std::string>{
                             "started", "data " + std::to_string(kWorld.size()), "done"}));
        EXPECT_EQ(list->getCurrentIndex(), -1);
        EXPECT_EQ(list->getCurrentFetch(), nullptr);
        // Closed: a later delivery reaches no client.
        EXPECT_EQ(list->fetchStarted(r.fetch), 0);
        list->unref();
    }
}

TEST_F(YpUrlFetchTest, StoppingOrClosingFailsTheRunningUrlAndAsksForNoOther) {
    serveWorld("http://h/world.wrl", kWorld);
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "stop");
        RecordingAuditor client, sharing;
        const std::string first = closing ? "http://h/c1.wrl" : "http://h/s1.wrl";
        const YpString urls[] = {first.c_str(), "http://h/second.wrl"};
        auto* list = new YpUrlFetch(manager, &client, urls, 2, "", -1);
        list->ref();
        list->start();
        app->getFetchList().request(first.c_str(), "", &host, &sharing);
        const size_t asked = host.taken().size();
        if (closing)
            list->close();
        else
            list->stop();
        EXPECT_EQ(host.taken().size(), asked);
        EXPECT_EQ(info.count("Trying next URL in list."), 0) << info.all();
        EXPECT_EQ(sharing.calls, std::vector<std::string>{"failed"});
        EXPECT_EQ(client.calls, std::vector<std::string>{});
        // The host's late stream finds nothing waiting.
        serve(host.taken().back(), kWorld, "model/vrml");
        EXPECT_EQ(client.calls, std::vector<std::string>{});
        EXPECT_EQ(list->getCurrentIndex(), -1);
        list->unref();
    }
}

}  // namespace

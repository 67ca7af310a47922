/*
 * Runs transfers over HTTP, local files and data URLs and checks what reaches the handler and how
 * each transfer ends. A recording handler turns the callbacks into one string, in which a stream
 * is opened, written and destroyed before the final notification; a transfer that fails before its
 * stream opens gives the notification alone. The callbacks run on a thread of the transfer, so
 * tests wait for its end before they read the recorded fields. Slow or stalled routes on a local
 * server hold transfers in place for the time-out, cancel and queue tests.
 */
#include <webfetch/Fetcher.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using testsupport::HttpServer;
using webfetch::Fetcher;
using webfetch::FetchOptions;
using webfetch::Reason;
using webfetch::Transfer;

namespace {

// Writes down every call a transfer makes, and on which thread.
class Recorder : public webfetch::TransferHandler {
public:
    // Copies the response details at the moment the stream opens, which shows that they are
    // already known before the first block arrives.
    bool newStream(Transfer& t) override {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back("new");
        threads.push_back(std::this_thread::get_id());
        mimeType = t.mimeType();
        length = t.length();
        status = t.status();
        finalUrl = t.finalUrl();
        return acceptStream;
    }
    bool write(Transfer&, int64_t offset, const char* bytes, size_t n) override {
        std::lock_guard<std::mutex> lock(mutex);
        // Successive blocks become one entry, so the sequence does not depend on how the content
        // was split. The list must not be empty here, which holds because newStream has added its
        // entry before any write.
        if (calls.back() != "write") calls.push_back("write");
        threads.push_back(std::this_thread::get_id());
        // A block has to start where the last one ended, so its offset equals the number of bytes
        // stored before it is appended.
        if (offset != static_cast<int64_t>(body.size())) badOffset = true;
        body.append(bytes, n);
        ++writes;
        // The count already includes this block: with acceptWrites at 1 the first call returns
        // true and the second returns false.
        return writes <= acceptWrites;
    }
    void destroyStream(Transfer&, Reason r) override {
        std::lock_guard<std::mutex> lock(mutex);
        // The number is the reason's enum value: in the expected strings 0 stands for Done, 1 for
        // UserBreak and 2 for NetworkError.
        calls.push_back("destroy:" + std::to_string(static_cast<int>(r)));
        threads.push_back(std::this_thread::get_id());
    }
    void urlNotify(Transfer& t, Reason r) override {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back("notify:" + std::to_string(static_cast<int>(r)));
        threads.push_back(std::this_thread::get_id());
        notifyData = t.notifyData();
    }

    // One string of the calls: "new write destroy:0 notify:0".
    std::string sequence() {
        std::lock_guard<std::mutex> lock(mutex);
        std::string text;
        for (const auto& c : calls) text += (text.empty() ? "" : " ") + c;
        return text;
    }

    // Guards the records against the transfer's thread. While a transfer runs, tests look only
    // through sequence(), which takes the lock; the fields are read directly once wait() has
    // returned.
    std::mutex mutex;
    bool acceptStream = true;
    // High enough that no test reaches it unless it sets a lower limit.
    int acceptWrites = 1 << 30;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::string body, mimeType, finalUrl;
    // The start values of length and status are ones a stream does not report: -1 is a real
    // length, meaning unknown, and 0 is the real status of a local file.
    int64_t length = -2;
    int status = -1;
    int writes = 0;
    bool badOffset = false;
    void* notifyData = nullptr;
};

constexpr const char* kDone = "new write destroy:0 notify:0";
// An error page still arrives as a stream; only the reason at the end marks the failure.
constexpr const char* kNotFound = "new write destroy:2 notify:2";

class FetcherTest : public ::testing::Test {
protected:
    // Fetches `url` and waits (5 s at most) for its end.
    std::shared_ptr<Transfer> fetch(const std::string& url, Recorder& recorder,
                                    Fetcher* through = nullptr) {
        auto transfer = (through ? *through : fetcher).start(url, &recorder);
        // The null check comes first because start() can return null. The expectation does not
        // stop the test, so the pointer is returned even after a failed wait.
        EXPECT_TRUE(transfer && transfer->wait(5s)) << url;
        return transfer;
    }

    // Declared before the fetcher, so the fetcher is destroyed first and its transfers end while
    // the server still exists.
    HttpServer server;
    Fetcher fetcher;
};

TEST_F(FetcherTest, CallsComeInOrderOnTheTransfersThread) {
    // The header line is 16 bytes, so the body has 200016 and needs at least four blocks of 64
    // KiB.
    std::string world = "#VRML V2.0 utf8\n" + std::string(200000, 'x');
    server.route("/world.wrl", {.body = world, .headers = {{"Content-Type", "model/vrml"}}});
    Recorder recorder;
    int cookie = 0;
    auto transfer = fetcher.start(server.url("/world.wrl"), &recorder, &cookie);
    ASSERT_TRUE(transfer->wait(5s));
    EXPECT_EQ(recorder.sequence(), kDone);
    EXPECT_EQ(recorder.body, world);
    EXPECT_GT(recorder.writes, 1);  // blocks of at most 64 KiB
    EXPECT_FALSE(recorder.badOffset);
    EXPECT_EQ(recorder.length, static_cast<int64_t>(world.size()));
    EXPECT_EQ(recorder.status, 200);
    EXPECT_EQ(recorder.notifyData, &cookie);
    // One transfer keeps to one thread for its callbacks, and that thread is not the one that
    // called start().
    for (auto id : recorder.threads) EXPECT_EQ(id, recorder.threads.front());
    EXPECT_NE(recorder.threads.front(), std::this_thread::get_id());
    EXPECT_EQ(transfer->reason(), Reason::Done);
    EXPECT_EQ(transfer->error(), "");
    EXPECT_EQ(transfer->url(), server.url("/world.wrl"));
}

TEST_F(FetcherTest, HandsOverTheServersMediaType) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        const char* type;
    };
    // The type is cut at the semicolon, trimmed and put in lower case. Without a header it stays
    // empty and is not guessed from the content.
    const Case cases[] = {
        {"plain", {{"Content-Type", "model/vrml"}}, "model/vrml"},
        {"parameters dropped", {{"Content-Type", "text/html; charset=UTF-8"}}, "text/html"},
        {"lower case", {{"Content-Type", " X-World/X-VRML "}}, "x-world/x-vrml"},
        {"none sent", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/typed", {.body = "data", .headers = c.headers});
        Recorder recorder;
        fetch(server.url("/typed"), recorder);
        EXPECT_EQ(recorder.sequence(), kDone);
        EXPECT_EQ(recorder.mimeType, c.type);
    }
}

TEST_F(FetcherTest, GzipBodies) {
    std::string world = "#VRML V2.0 utf8\nGroup {}\n";
    std::string packed = HttpServer::gzip(world);
    // A .wrl.gz file served as it is: the bytes stay compressed.
    server.route("/world.wrl.gz", {.body = packed});
    // A body the server compressed for the transfer: it arrives decoded.
    server.route("/encoded.wrl",
                 {.body = packed,
                  .headers = {{"Content-Type", "model/vrml"}, {"Content-Encoding", "gzip"}}});
    // The same packed bytes are served twice; only the Content-Encoding header decides whether the
    // handler gets them packed or decoded.
    Recorder file, encoded;
    fetch(server.url("/world.wrl.gz"), file);
    EXPECT_EQ(file.body, packed);
    EXPECT_EQ(file.mimeType, "");
    EXPECT_EQ(file.length, static_cast<int64_t>(packed.size()));
    fetch(server.url("/encoded.wrl"), encoded);
    EXPECT_EQ(encoded.sequence(), kDone);
    EXPECT_EQ(encoded.body, world);
    EXPECT_EQ(encoded.length, -1);  // the announced length was the compressed one
    // A server may compress a body for the transfer only if the request offers that encoding.
    EXPECT_NE(server.requestHeader("/encoded.wrl", "Accept-Encoding").find("gzip"),
              std::string::npos);
}

TEST_F(FetcherTest, AnHtmlNotFoundPageIsDeliveredAndFails) {
    std::string page = "<html><body>Not here</body></html>";
    server.route("/missing.wrl",
                 {.status = 404, .body = page, .headers = {{"Content-Type", "text/html"}}});
    Recorder recorder;
    auto transfer = fetch(server.url("/missing.wrl"), recorder);
    // Code that uses the content must look at the reason as well: the page came through complete,
    // yet both endings report 2.
    EXPECT_EQ(recorder.sequence(), kNotFound);
    EXPECT_EQ(recorder.status, 404);
    EXPECT_EQ(recorder.mimeType, "text/html");
    EXPECT_EQ(recorder.body, page);
    EXPECT_EQ(transfer->error(), "HTTP status 404");
}

TEST_F(FetcherTest, Redirects) {
    server.route("/old.wrl",
                 {.status = 302, .body = "moved", .headers = {{"Location", "/new.wrl"}}});
    server.route("/new.wrl",
                 {.body = "#VRML V2.0 utf8\n", .headers = {{"Content-Type", "model/vrml"}}});
    // Points at itself, so only the redirect limit ends this transfer.
    server.route("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
    server.route("/local", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});

    Recorder followed;
    auto transfer = fetch(server.url("/old.wrl"), followed);
    EXPECT_EQ(followed.sequence(), kDone);
    EXPECT_EQ(followed.body, "#VRML V2.0 utf8\n");  // the redirect's own body is not content
    EXPECT_EQ(followed.mimeType, "model/vrml");
    EXPECT_EQ(followed.finalUrl, server.url("/new.wrl"));
    // The transfer keeps the address it was started with; the address reached after redirects is
    // in finalUrl().
    EXPECT_EQ(transfer->url(), server.url("/old.wrl"));

    Recorder looping, local;
    EXPECT_EQ(fetch(server.url("/loop"), looping)->reason(), Reason::NetworkError);
    // No stream is opened for the redirect responses, so the handler hears only of the failure.
    EXPECT_EQ(looping.sequence(), "notify:2");
    // The first request is not a redirect, hence the one extra hit: a limit of 3 would allow 4
    // requests.
    EXPECT_LE(server.hits("/loop"), fetcher.options().maxRedirects + 1);
    // A server cannot send a transfer to a local file.
    EXPECT_EQ(fetch(server.url("/local"), local)->reason(), Reason::NetworkError);
    EXPECT_EQ(local.body, "");
}

TEST_F(FetcherTest, TimeOutsEndSlowServers) {
    server.route("/silent", {.body = "late", .delayMs = 10000});
    // 100 bytes at 50 ms each take about 5 s. Data keeps coming, so a limit on silence alone would
    // not end this transfer; the limit on the total time must.
    server.route("/trickle", {.body = std::string(100, 'x'), .chunkSize = 1, .chunkDelayMs = 50});
    Fetcher quick({.totalTimeout = 300ms});
    for (const char* path : {"/silent", "/trickle"}) {
        SCOPED_TRACE(path);
        Recorder recorder;
        auto begin = std::chrono::steady_clock::now();
        auto transfer = fetch(server.url(path), recorder, &quick);
        // Well above the 300 ms limit, to allow for a busy machine, but below the time either
        // route needs to finish.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 3s);
        EXPECT_EQ(transfer->reason(), Reason::NetworkError);
        // The first letter is left out so that the match holds for both "Timed out" and "timed
        // out".
        EXPECT_NE(transfer->error().find("imed out"), std::string::npos) << transfer->error();
    }
}

TEST_F(FetcherTest, SizeCapEndsLargeContent) {
    std::string big(100000, 'z');
    struct Case {
        const char* name;
        std::string url;
    };
    server.route("/announced", {.body = big});
    server.route("/unannounced", {.body = big, .noLength = true});
    // 100000 equal bytes pack to far less than the cap of 10000, so the announced length looks
    // harmless and the decoded bytes must be counted.
    server.route("/expanding",
                 {.body = HttpServer::gzip(big), .headers = {{"Content-Encoding", "gzip"}}});
    testsupport::ScratchDir dir("webfetch-fetch");
    const Case cases[] = {
        {"announced length", server.url("/announced")},
        {"no length", server.url("/unannounced")},
        {"decoded past the cap", server.url("/expanding")},
        {"local file", dir.write("big.wrl", big)},
        {"data URL", "data:," + big},
    };
    Fetcher capped({.maxBytes = 10000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        auto transfer = fetch(c.url, recorder, &capped);
        EXPECT_EQ(transfer->reason(), Reason::NetworkError);
        EXPECT_EQ(transfer->error(), "larger than the size cap of 10000 bytes");
        // Blocks may have been delivered before the cap was hit, but the handler must not receive
        // more than the cap itself.
        EXPECT_LE(recorder.body.size(), 10000u);
    }
}

TEST_F(FetcherTest, CancelEndsATransferAtOnce) {
    server.route("/stall", {.body = "never", .delayMs = 10000});
    // The first byte opens the stream, and the second is held back for 10 s, so the cancel falls
    // in the middle of the body.
    server.route("/stall-body", {.body = "ab", .chunkSize = 1, .chunkDelayMs = 10000});
    struct Case {
        const char* path;
        const char* calls;
    };
    for (const Case& c :
         {Case{"/stall", "notify:1"}, Case{"/stall-body", "new write destroy:1 notify:1"}}) {
        SCOPED_TRACE(c.path);
        Recorder recorder;
        auto transfer = fetcher.start(server.url(c.path), &recorder);
        // Until the server is waiting (and, with a body, the first byte came).
        bool wantsBody = std::string(c.calls) != "notify:1";
        // A cancel sent earlier could end the transfer before its stream opened, and the second
        // case would then record only "notify:1".
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                return server.hits(c.path) > 0 &&
                       (!wantsBody || recorder.sequence() == "new write");
            },
            5s));
        auto begin = std::chrono::steady_clock::now();
        transfer->cancel();
        ASSERT_TRUE(transfer->wait(5s));
        // The server would stay silent for 10 s, so ending within 500 ms shows that the cancel
        // interrupts the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 500ms);
        EXPECT_EQ(transfer->reason(), Reason::UserBreak);
        EXPECT_EQ(transfer->error(), "cancelled");
        EXPECT_EQ(recorder.sequence(), c.calls);
    }
}

TEST_F(FetcherTest, WorkersAreCappedAndQueuedTransfersCanBeCancelled) {
    server.route("/stall", {.body = "x", .delayMs = 10000});
    Fetcher two({.maxConcurrent = 2});
    Recorder a, b, queued;
    auto ta = two.start(server.url("/stall"), &a);
    auto tb = two.start(server.url("/stall"), &b);
    auto tq = two.start(server.url("/stall"), &queued);
    // Two hits mean that both workers are held by stalled requests, so the third transfer is still
    // in the queue.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.hits("/stall") == 2; }, 5s));
    tq->cancel();
    ASSERT_TRUE(tq->wait(5s));
    EXPECT_EQ(queued.sequence(), "notify:1");
    // Still two: the cancelled transfer ended without sending a request, although its handler was
    // notified.
    EXPECT_EQ(server.hits("/stall"), 2);
    // The recorders are declared after the fetcher and so are destroyed before it. Both running
    // transfers must have ended by then, or they would call handlers that no longer exist.
    two.cancelAll();
    EXPECT_TRUE(ta->wait(5s) && tb->wait(5s));
}

TEST_F(FetcherTest, DestroyingTheFetcherEndsEveryTransfer) {
    server.route("/stall", {.body = "x", .delayMs = 10000});
    Recorder running, queued;
    // Declared outside the block, like the recorders, so that handlers and transfers outlive the
    // fetcher.
    std::shared_ptr<Transfer> t1, t2;
    {
        Fetcher one({.maxConcurrent = 1});
        t1 = one.start(server.url("/stall"), &running);
        t2 = one.start(server.url("/stall"), &queued);
    }
    // Nothing waits here: the fetcher's destructor must itself return only after the running and
    // the queued transfer have ended and notified their handlers.
    EXPECT_TRUE(t1->done() && t2->done());
    EXPECT_EQ(running.sequence(), "notify:1");
    EXPECT_EQ(queued.sequence(), "notify:1");
}

TEST_F(FetcherTest, HandlerRefusals) {
    // 150000 bytes need at least three blocks, so there is more to send after the refused second
    // one.
    server.route("/world.wrl", {.body = std::string(150000, 'w')});
    Recorder refusesStream, refusesData;
    refusesStream.acceptStream = false;
    refusesData.acceptWrites = 1;
    auto t1 = fetch(server.url("/world.wrl"), refusesStream);
    // A refused stream counts as never opened, so destroyStream does not follow. Handlers must not
    // leave cleanup for that call when they return false from newStream.
    EXPECT_EQ(refusesStream.sequence(), "new notify:1");
    EXPECT_EQ(t1->error(), "the stream was refused");
    auto t2 = fetch(server.url("/world.wrl"), refusesData);
    // Once the stream is open, a refused block does lead to destroyStream. The reason is
    // UserBreak, as with cancel().
    EXPECT_EQ(refusesData.sequence(), "new write destroy:1 notify:1");
    EXPECT_EQ(refusesData.writes, 2);  // none after the refused block
    EXPECT_EQ(t2->error(), "the data was refused");
}

TEST_F(FetcherTest, LocalFiles) {
    testsupport::ScratchDir dir("webfetch-fetch");
    std::string path = dir.write("my world.wrl", "#VRML V2.0 utf8\n");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // the fetcher has to refuse it without getting stuck.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string url;
        bool ok;
        const char* error;  // part of the message
    };
    const Case cases[] = {
        {"plain path", path, true, ""},
        {"file URL", "file://" + dir.path() + "/my%20world.wrl#Entry", true, ""},
        {"localhost", "file://localhost" + dir.path() + "/my%20world.wrl", true, ""},
        {"missing", dir.file("gone.wrl"), false, "No such file"},
        {"directory", dir.path(), false, "not a regular file"},
        {"FIFO without writer", dir.file("pipe"), false, "not a regular file"},
        {"another host", "file://server" + path, false, "another host"},
        {"unsupported scheme", "ftp://127.0.0.1/x.wrl", false, "unsupported URL scheme 'ftp'"},
        {"empty", "", false, "empty URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        auto transfer = fetch(c.url, recorder);
        EXPECT_EQ(recorder.sequence(), c.ok ? kDone : "notify:2");
        // Searching for an empty string always succeeds, so this line checks nothing in the rows
        // that should work; their sequence shows the success.
        EXPECT_NE(transfer->error().find(c.error), std::string::npos) << transfer->error();
        if (!c.ok) continue;
        EXPECT_EQ(recorder.body, "#VRML V2.0 utf8\n");
        EXPECT_EQ(recorder.mimeType, "");
        EXPECT_EQ(recorder.length, 16);
        EXPECT_GT(transfer->lastModified(), 0);
        // There is no HTTP response behind a local file, so the status is 0 and no media type is
        // given.
        EXPECT_EQ(recorder.status, 0);
    }
}

TEST_F(FetcherTest, DataUrls) {
    Recorder typed, broken;
    fetch("data:text/plain;base64,YWJj", typed);
    EXPECT_EQ(typed.sequence(), kDone);
    EXPECT_EQ(typed.body, "abc");
    EXPECT_EQ(typed.mimeType, "text/plain");
    auto transfer = fetch("data:text/plain;charset=x,abc", broken);
    // The URL is parsed before a stream opens, so a malformed one leads to the notification alone,
    // with the parser's message as the error.
    EXPECT_EQ(broken.sequence(), "notify:2");
    EXPECT_EQ(transfer->error(), "malformed 'data:' protocol. Missing comma");
}

TEST_F(FetcherTest, RefusedConnectionFailsWithoutAStream) {
    int port;
    {
        // The server lives just long enough to give a port number. Once it is gone nothing listens
        // there, and the connection is refused at once.
        HttpServer gone;
        port = gone.port();
    }
    Recorder recorder;
    auto transfer = fetch("http://127.0.0.1:" + std::to_string(port) + "/x.wrl", recorder);
    EXPECT_EQ(recorder.sequence(), "notify:2");
    EXPECT_FALSE(transfer->error().empty());
}

TEST_F(FetcherTest, OptionsOutOfRangeAreRefused) {
    // Each refused set has one value out of range: a zero time-out, a negative size cap or no
    // workers at all.
    EXPECT_FALSE(fetcher.setOptions({.totalTimeout = 0ms}));
    EXPECT_FALSE(fetcher.setOptions({.maxBytes = -1}));
    EXPECT_FALSE(fetcher.setOptions({.maxConcurrent = 0}));
    // A refused set must leave the options in force unchanged.
    EXPECT_EQ(fetcher.options().totalTimeout, FetchOptions{}.totalTimeout);
    // Zero is in range for redirects, unlike for the other limits tried above.
    EXPECT_TRUE(fetcher.setOptions({.maxRedirects = 0}));
    EXPECT_EQ(fetcher.options().maxRedirects, 0);
    // A transfer needs a handler; without one start() returns null even for a valid URL.
    EXPECT_EQ(fetcher.start("data:,x", nullptr), nullptr);
}

}  // namespace

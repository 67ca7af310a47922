/*
 * URL lists are fetched from a local HTTP server and from a scratch folder, to check which entry
 * is taken, who is told of failures and how fetched images are shared. The lower-level tests
 * record each callback in a vector passed as user data, and the server's hit counts show what was
 * really requested. The image tests hold the references that the fetches return and must give each
 * one back.
 */
#include <imageload/YpImage.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvCachedData.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvImageData.h>
#include <webfetch/RequestManager.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>

#include <VrmlTestSupport.h>

#include <sys/time.h>

#include <string>
#include <vector>

using testsupport::HttpServer;

namespace {

struct Call {
    std::string url;
    bool request;
};

// Takes the first request it is offered.
int recordCB(void* data, const SbString& url, webfetch::Request* request) {
    static_cast<std::vector<Call>*>(data)->push_back({url.getString(), request != nullptr});
    // The result says whether the request was taken, and taking one ends the walk through the
    // list. The closing call, which has no request, returns 0.
    return request != nullptr;
}

void flagCB(void* data, int flag) { static_cast<std::vector<int>*>(data)->push_back(flag); }

// A 100 x 20 RGB image in PNG, as bytes.
std::string pngBytes(const testsupport::ScratchDir& dir, const std::string& name) {
    // The image takes 100 * 20 * 3 = 6000 bytes, all 200. The file stays in the folder after its
    // bytes are returned, and ImagesOfOneUrlAreSharedAndReReadOnceWhenTheFileChanges calls this
    // for the file alone.
    std::vector<unsigned char> pixels(100 * 20 * 3, 200);
    YpImage image(YpRenderBottomUp, pixels.data(), 100, 20, YpRGB, 1);
    EXPECT_EQ(image.writeImage(dir.file(name)), YpSuccess);
    return dir.read(name);
}

// Moves the file's time on, past the second the last read saw.
void touchLater(const std::string& path, int seconds) {
    struct timeval now {};
    gettimeofday(&now, nullptr);
    // The first entry is the access time and the second the modification time. Setting them ahead
    // of the clock spares the test a real wait.
    struct timeval times[2] = {now, now};
    times[0].tv_sec += seconds;
    times[1].tv_sec += seconds;
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

void setUrls(SoMFString& field, std::initializer_list<std::string> urls) {
    field.setNum(0);
    // getNum() is the index just past the end, so each URL is appended in the order given, which
    // is the order of the tries.
    for (const std::string& url : urls) field.set1Value(field.getNum(), SbString(url.c_str()));
}

class ZvFetchTest : public VrmlTest {
protected:
    // Fetching is a switch of the whole database and one test turns it off, so it is turned on
    // again even when that test stops early.
    void TearDown() override { ZvDB::enableFetching(1); }

    void fetch(std::initializer_list<std::string> urls, const std::string& base,
               std::vector<Call>& calls) {
        std::vector<SbString> list;
        for (const std::string& url : urls) list.emplace_back(url.c_str());
        ZvDB::fetch(static_cast<int>(list.size()), list.data(), SbString(base.c_str()), recordCB,
                    &calls);
    }

    testsupport::ScratchDir dir{"vrml-fetch"};
    HttpServer server;
};

TEST_F(ZvFetchTest, TheFirstUrlThatArrivesIsTakenAndFailuresAreAnnounced) {
    server.route("/tex.png", {.body = "image"});
    // A registered object of the failing URL hears flag 0.
    auto* missing = new ZvCachedData;
    missing->ref();
    // Setting the source registers the object under the full URL of the file that will fail, which
    // is how the fetch below finds it and calls flagCB.
    missing->setSource(SbString(server.url("/missing.png").c_str()), SbString(), nullptr);
    std::vector<int> flags;
    missing->addChangeCallback(flagCB, &flags);

    std::vector<Call> calls;
    // The empty entry is passed over, missing.png gets a 404 and sends flag 0, tex.png arrives and
    // is taken, and later.png is not asked for. The callback sees the URL as the list spells it,
    // not resolved against the base.
    fetch({"", "missing.png", "tex.png", "later.png"}, server.url("/w.wrl"), calls);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].url, "tex.png");
    EXPECT_TRUE(calls[0].request);
    EXPECT_EQ(flags, std::vector<int>{0});
    EXPECT_EQ(server.hits("/missing.png"), 1);
    EXPECT_EQ(server.hits("/tex.png"), 1);
    EXPECT_EQ(server.hits("/later.png"), 0);
    EXPECT_EQ(server.hits("/w.wrl"), 0);  // "" asks for nothing

    missing->unref();
    // Being registered does not keep the object alive: once the last reference is gone, the URL
    // finds nothing.
    EXPECT_EQ(ZvDB::getFetchedData(SbString(server.url("/missing.png").c_str())), nullptr);
}

TEST_F(ZvFetchTest, AnUnsuccessfulListEndsWithOneEmptyCall) {
    struct Case {
        const char* name;
        std::vector<std::string> urls;
        bool fetching;
    };
    // However the list fails, the callback gets one call with an empty URL and no request, so a
    // caller can tell that the fetch is over. In the last case tex.png is served, and the hit
    // count of 0 shows that switching fetching off stops the request itself.
    const Case cases[] = {
        {"empty list", {}, true},
        {"nothing there", {"missing.png", "ftp://127.0.0.1/x.png"}, true},
        {"fetching off", {"tex.png"}, false},
    };
    server.route("/tex.png", {.body = "image"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvDB::enableFetching(c.fetching);
        std::vector<SbString> list;
        for (const std::string& url : c.urls) list.emplace_back(url.c_str());
        std::vector<Call> calls;
        ZvDB::fetch(static_cast<int>(list.size()), list.data(),
                    SbString(server.url("/w.wrl").c_str()), recordCB, &calls);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].url, "");
        EXPECT_FALSE(calls[0].request);
    }
    EXPECT_EQ(server.hits("/tex.png"), 0);
}

TEST_F(ZvFetchTest, ImagesOfOneUrlAreSharedAndReReadOnceWhenTheFileChanges) {
    pngBytes(dir, "tex.png");
    const std::string base = dir.file("world.wrl");
    SoMFString urls;
    setUrls(urls, {"missing.png", "tex.png"});
    auto baseCB = [](void* data, ZvNode*) {
        return SbString(static_cast<std::string*>(data)->c_str());
    };
    std::string baseText = base;
    // The database keeps a pointer to the local baseText, so the callback has to be removed before
    // the test returns.
    ZvDB::setBaseURLCallback(baseCB, &baseText);

    // The first URL fails, so the sharing is found under the second one. Each fetch returns a
    // reference, even when it gives the same object again.
    ZvImageData* first = ZvImageData::fetch(nullptr, urls, nullptr);
    ZvImageData* second = ZvImageData::fetch(nullptr, urls, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->width, 100);
    EXPECT_EQ(first->height, 20);
    EXPECT_EQ(first->components, 3);
    // Each side goes to the nearest power of two, up or down: 100 is closer to 128 than to 64, and
    // 20 is closer to 16 than to 32.
    first->makePowerOf2();
    EXPECT_EQ(first->power2Width, 128);
    EXPECT_EQ(first->power2Height, 16);

    std::vector<int> flagsA, flagsB;
    first->addChangeCallback(flagCB, &flagsA);
    second->addChangeCallback(flagCB, &flagsB);
    touchLater(dir.file("tex.png"), 10);
    // This fetch sees the later file time and reads again into the same object. The fourth finds
    // it up to date, so each callback hears flag 1 once and not twice.
    ZvImageData* third = ZvImageData::fetch(nullptr, urls, nullptr);
    ZvImageData* fourth = ZvImageData::fetch(nullptr, urls, nullptr);
    EXPECT_EQ(third, first);
    EXPECT_EQ(fourth, first);
    EXPECT_EQ(flagsA, std::vector<int>{1});
    EXPECT_EQ(flagsB, std::vector<int>{1});
    EXPECT_EQ(first->power2Pixels, nullptr);  // a re-read drops the old copy
    // A callback is removed by its function and data together. The vectors are locals, so the
    // image must not keep pointers to them.
    first->removeChangeCallback(flagCB, &flagsA);
    second->removeChangeCallback(flagCB, &flagsB);

    // Data of another kind under the URL is not taken; a vanished file fails.
    SoMFString single;
    setUrls(single, {"tex.png"});
    EXPECT_EQ(ZvFetchedData::fetch(nullptr, single, nullptr, ZvCachedData::getClassTypeId()),
              nullptr);
    std::remove(dir.file("tex.png").c_str());
    EXPECT_EQ(first->refreshIfModified(nullptr), 0);
    EXPECT_EQ(ZvImageData::fetch(nullptr, single, nullptr), nullptr);

    ZvDB::setBaseURLCallback(nullptr, nullptr);
    // All four pointers name one object, and each unref gives back the reference of one fetch.
    for (ZvImageData* data : {first, second, third, fourth}) data->unref();
}

TEST_F(ZvFetchTest, ServedImagesLoadAndA404TriesTheNextUrl) {
    server.route("/tex.png",
                 {.body = pngBytes(dir, "tex.png"), .headers = {{"Content-Type", "image/png"}}});
    SoMFString urls;
    // No route is set for gone.png, so the server answers 404 and the list moves on. The image
    // then reports the URL that delivered it, not the first one tried.
    setUrls(urls, {server.url("/gone.png"), server.url("/tex.png")});
    ZvImageData* image = ZvImageData::fetch(nullptr, urls, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(server.hits("/gone.png"), 1);
    EXPECT_EQ(image->getURL(), SbString(server.url("/tex.png").c_str()));
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 20);
    image->makePowerOf2();
    EXPECT_EQ(image->power2Width, 128);
    EXPECT_EQ(image->power2Height, 16);
    image->unref();
}

}  // namespace

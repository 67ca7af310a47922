/*
 * Checks how ZvAudioClip fetches its url list and how ZvDataSource wraps a finished download. An
 * HttpServer counts the hits on each path, which shows what was asked for and how often. Reading a
 * clip fetches at once, while a later change of url is checked after runQueues. The last two tests
 * drive the request manager by hand: they create a request, fetch it, pass it to the code under
 * test and drop their reference.
 */
#include <scenecore/SoInput.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvDataSource.h>
#include <scenecore/ZvFileContext.h>
#include <webfetch/RequestManager.h>

#include <testsupport/HttpServer.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

using testsupport::HttpServer;

// The clip that readClip returns belongs to the top node held in `list`, so the pointer is good
// until the list is emptied.
class ZvAudioClipTest : public VrmlTest {
protected:
    // Reads the clip inside a top node (a clip is no child node).
    ZvAudioClip* readClip(const std::string& urls) {
        const std::string text =
            "#VRML V2.0 utf8\nTestVrmlNode { single AudioClip { url [ " + urls + " ] } }\n";
        // Messages are caught but not checked, since some tests name URLs that the server has no
        // route for.
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        // Exactly one node must be in the list afterwards, which is why a test empties it before
        // reading a second clip.
        if (ZvDB::readAll(&in, &context, list) == 0 || list.getLength() != 1) return nullptr;
        return static_cast<ZvAudioClip*>(static_cast<TestVrmlNode*>(list[0])->single.getValue());
    }
    // Adds the quotes of a VRML string, so results joined by spaces form a url list.
    std::string quoted(const std::string& path) { return "\"" + server.url(path) + "\""; }

    ZvFileContext context;
    SoNodeList list;
    HttpServer server;
};

TEST_F(ZvAudioClipTest, ReadingFetchesUntilAClipArrives) {
    server.route("/a.wav", {.body = "RIFF"});
    server.route("/b.wav", {.body = "RIFF"});
    ASSERT_NE(readClip(quoted("/missing.wav") + " " + quoted("/a.wav") + " " + quoted("/b.wav")),
              nullptr);
    EXPECT_EQ(server.hits("/missing.wav"), 1);
    EXPECT_EQ(server.hits("/a.wav"), 1);
    EXPECT_EQ(server.hits("/b.wav"), 0) << "the fetch stops at the first clip that opens";

    list.truncate(0);
    // With no URL that opens, the clip is still created and each address is tried once.
    ASSERT_NE(readClip(quoted("/gone1.wav") + " " + quoted("/gone2.wav")), nullptr);
    EXPECT_EQ(server.hits("/gone1.wav"), 1);
    EXPECT_EQ(server.hits("/gone2.wav"), 1);
}

TEST_F(ZvAudioClipTest, AChangedUrlIsFetchedAgain) {
    server.route("/a.wav", {.body = "RIFF"});
    server.route("/c.wav", {.body = "RIFF"});
    ZvAudioClip* clip = readClip(quoted("/a.wav"));
    ASSERT_NE(clip, nullptr);
    clip->url.setValue(server.url("/c.wav").c_str());
    runQueues();
    EXPECT_EQ(server.hits("/c.wav"), 1);
    // The queues run again so that a fetch wrongly started by this change would have a chance to
    // raise the count.
    clip->description.setValue("bell");
    runQueues();
    EXPECT_EQ(server.hits("/c.wav"), 1) << "other fields fetch nothing";
    EXPECT_EQ(server.hits("/a.wav"), 1);

    auto* copy = static_cast<ZvAudioClip*>(ZvDB::copyNode(clip, ZvDB::COPY_DEEP, FALSE));
    copy->ref();
    runQueues();
    // If copying counted as a change of url, the count would be 2 here.
    EXPECT_EQ(server.hits("/c.wav"), 1) << "a copy takes the fields only";
    EXPECT_EQ(copy->url[0], clip->url[0]);
    copy->unref();
}

TEST_F(ZvAudioClipTest, FetchCallbackAnswersWhetherTheFileOpens) {
    server.route("/a.wav", {.body = "RIFF"});
    webfetch::RequestManager* manager = ZvDB::getRequestManager();
    ASSERT_NE(manager, nullptr);
    auto* clip = new ZvAudioClip;
    clip->ref();
    EXPECT_EQ(ZvAudioClip::fetchCB(clip, SbString(), nullptr), 0) << "end of the list";

    webfetch::Request* request = manager->createFetchRequest(server.url("/a.wav").c_str(), "");
    ASSERT_NE(request, nullptr);
    // The same request answers 0 now and 1 below; the manager's fetch in between makes the
    // difference.
    EXPECT_EQ(ZvAudioClip::fetchCB(clip, SbString("a.wav"), request), 0) << "not fetched yet";
    ASSERT_EQ(manager->fetch(request), webfetch::REQUEST_DONE);
    EXPECT_EQ(ZvAudioClip::fetchCB(clip, SbString("a.wav"), request), 1);
    manager->unref(request);
    clip->unref();
}

TEST_F(ZvAudioClipTest, ADataSourceKeepsTheDownloadAndTransfersNothing) {
    server.route("/movie.mpg", {.body = "movie", .headers = {{"Content-Type", "video/mpeg"}}});
    webfetch::RequestManager* manager = ZvDB::getRequestManager();
    webfetch::Request* request = manager->createFetchRequest(server.url("/movie.mpg").c_str(), "");
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(manager->fetch(request), webfetch::REQUEST_DONE);
    auto* source = new ZvDataSource(request);
    // Drops the test's own reference, so the download now depends on the source alone.
    manager->unref(request);

    const std::string local = source->getLocalFileName();
    struct stat info {};
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(stat(local.c_str(), &info), 0) << "the source holds the request";
    EXPECT_EQ(source->getURL(), server.url("/movie.mpg"));
    EXPECT_EQ(source->getContentName(), "video/mpeg");
    EXPECT_EQ(source->getSourceType(), kMvSourcePull);
    EXPECT_EQ(source->dataAvailable(), 1);
    EXPECT_EQ(source->connect(), 1);
    // Seeking reports success but moves nothing: the position reads 0 afterwards, not 5.
    EXPECT_EQ(source->setPosition(5), 1);
    EXPECT_EQ(source->getPosition(), 0);

    char buffer[4] = {'x', 'x', 'x', 'x'};
    // Goes in as the room in the buffer, 4, and comes back as the number of bytes delivered, 0.
    // The `x` bytes show that the buffer was left alone.
    long length = sizeof buffer;
    EXPECT_EQ(source->read(buffer, &length), 1);
    EXPECT_EQ(std::memcmp(buffer, "xxxx", 4), 0);
    EXPECT_EQ(length, 0);

    delete source;
    // A nonzero result from stat means the file is gone. `local` is a copy of the name, so it
    // outlives the source.
    EXPECT_NE(stat(local.c_str(), &info), 0) << "the download goes with the last reference";

    // A null request is allowed and gives empty strings.
    ZvDataSource empty(nullptr);
    EXPECT_EQ(empty.getURL(), "");
    EXPECT_EQ(empty.getLocalFileName(), "");
}

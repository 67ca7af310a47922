/*
 * Checks that a download puts fetched content into a temporary file, and that this file goes when
 * the download fails or is destroyed. TMPDIR is pointed at a scratch directory for each test, so
 * counting its entries shows what was left behind. A local HTTP server supplies good, missing and
 * stalled content.
 */
#include <webfetch/Download.h>
#include <webfetch/TempFiles.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace std::chrono_literals;
using testsupport::HttpServer;
using webfetch::Download;
using webfetch::Fetcher;

namespace {

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("TMPDIR", temp.path().c_str(), 1); }
    void TearDown() override { unsetenv("TMPDIR"); }

    // Files in the temporary directory.
    size_t tempFiles() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(temp.path())) ++n;
        return n;
    }

    // Declared first and so destroyed last, after the fetcher and the server have gone.
    testsupport::ScratchDir temp{"webfetch-download"};
    HttpServer server;
    Fetcher fetcher;
};

TEST_F(DownloadTest, ContentLandsInAPrivateFileThatLivesWithTheDownload) {
    // 70000 bytes is more than one 64 KiB block, so the file has to be put together from several
    // writes.
    std::string image(70000, 'p');
    server.route("/tex.png", {.body = image, .headers = {{"Content-Type", "image/png"}}});
    std::string fileName;
    {
        Download download(fetcher, server.url("/tex.png"), "vrml");
        ASSERT_TRUE(download.wait(5s));
        ASSERT_TRUE(download.succeeded()) << download.error();
        fileName = download.fileName();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(fileName.rfind(temp.path() + "/vrml", 0), 0u) << fileName;
        EXPECT_EQ(download.mimeType(), "image/png");
        EXPECT_EQ(download.url(), server.url("/tex.png"));
        EXPECT_EQ(temp.read(std::filesystem::path(fileName).filename()), image);
        struct stat status {};
        ASSERT_EQ(stat(fileName.c_str(), &status), 0);
        // The mask keeps the permission bits; 0600 lets only the owner read and write.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_TRUE(webfetch::TempFiles::isListed(fileName));
    }
    // The end of the block destroyed the download, which has to remove both the file and its list
    // entry.
    EXPECT_FALSE(std::filesystem::exists(fileName));
    EXPECT_FALSE(webfetch::TempFiles::isListed(fileName));
}

TEST_F(DownloadTest, AFailedFetchLeavesNoFile) {
    server.route(
        "/missing.wrl",
        {.status = 404, .body = "<html>gone</html>", .headers = {{"Content-Type", "text/html"}}});
    // Two bytes sent 10 s apart keep the transfer unfinished while its file already exists.
    server.route("/stall", {.body = "ab", .chunkSize = 1, .chunkDelayMs = 10000});
    server.route("/bad-prefix", {.body = "x"});
    struct Case {
        const char* name;
        std::string url;
        const char* prefix;
        const char* error;
    };
    const Case cases[] = {
        {"HTTP 404", server.url("/missing.wrl"), "vrml", "HTTP status 404"},
        {"missing local file", temp.file("gone.wrl"), "vrml", "No such file"},
        {"bad prefix", server.url("/bad-prefix"), "../up", "bad prefix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Download download(fetcher, c.url, c.prefix);
        ASSERT_TRUE(download.wait(5s));
        EXPECT_FALSE(download.succeeded());
        EXPECT_EQ(download.fileName(), "");
        EXPECT_NE(download.error().find(c.error), std::string::npos) << download.error();
        // The download is still alive here, so the failure itself must have removed the file, not
        // the destructor.
        EXPECT_EQ(tempFiles(), 0u);
    }
    // Destroyed while its file fills: cancelled, and nothing left behind.
    {
        Download running(fetcher, server.url("/stall"), "vrml");
        // Waiting for the file makes sure that the destructor meets a transfer in progress and not
        // one that has yet to create anything.
        ASSERT_TRUE(testsupport::waitUntil([&] { return tempFiles() > 0; }, 5s));
        EXPECT_EQ(tempFiles(), 1u);
    }
    EXPECT_EQ(tempFiles(), 0u);
}

}  // namespace

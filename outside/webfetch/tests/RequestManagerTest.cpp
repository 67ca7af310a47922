/*
 * Checks the request manager from resolving a URL against its base, through creating and fetching
 * a request, to releasing it. Requests and the manager are reference-counted, and content fetched
 * from a server stays in a temporary file until its request's last reference goes. Local files are
 * answered with their own path and no copy. TMPDIR points at a scratch directory, so leftovers can
 * be counted.
 */
#include <webfetch/RequestManager.h>
#include <webfetch/TempFiles.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace std::chrono_literals;
using testsupport::HttpServer;
using webfetch::Request;
using webfetch::RequestManager;

namespace {

TEST(RequestManagerResolve, RelativeUrlsTakeTheBaseFolder) {
    struct Case {
        const char* name;
        const char* url;
        const char* base;
        const char* expected;
    };
    // The base loses its last segment, then the dots are applied: "../b/c/x.wrl" on "/a/d/w.wrl"
    // starts from "/a/d/", climbs to "/a/" and gives "/a/b/c/x.wrl". Climbs above the root are
    // dropped. A fragment alone keeps the base document and replaces its fragment, and plain paths
    // follow the same rules as URLs.
    const Case cases[] = {
        {"no base", "tex.png", "", "tex.png"},
        {"sibling on a server", "b.wrl", "http://h/a/x.wrl", "http://h/a/b.wrl"},
        {"climbing", "../b/c/x.wrl", "http://h/a/d/w.wrl", "http://h/a/b/c/x.wrl"},
        {"above the root", "../../x.wrl", "http://h/w.wrl", "http://h/x.wrl"},
        {"server root", "/x.png", "http://h:8080/a/w.wrl?q=1", "http://h:8080/x.png"},
        {"same scheme", "//other/x.png", "https://h/a/w.wrl", "https://other/x.png"},
        {"fragment only", "#Top", "http://h/a.wrl#Old", "http://h/a.wrl#Top"},
        {"fragment kept", "p.wrl#P", "http://h/a/w.wrl", "http://h/a/p.wrl#P"},
        {"file URL", "t.png", "file:///d/w.wrl", "file:///d/t.png"},
        {"plain path", "t.png", "/d/w.wrl", "/d/t.png"},
        {"plain relative path", "t.png", "w.wrl", "t.png"},
        {"absolute path", "/e/t.png", "/d/w.wrl", "/e/t.png"},
        {"absolute URL", "http://o/x", "/d/w.wrl", "http://o/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RequestManager::resolve(c.url, c.base), c.expected);
    }
}

class RequestManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TMPDIR", temp.path().c_str(), 1);
        // Created after TMPDIR is set, so the manager never sees another temporary directory.
        manager = new RequestManager;
        // The fixture's own reference, given back in TearDown before the scratch directories are
        // destroyed.
        manager->ref();
    }
    void TearDown() override {
        manager->unref();
        unsetenv("TMPDIR");
    }

    size_t tempFiles() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(temp.path())) ++n;
        return n;
    }

    testsupport::ScratchDir temp{"webfetch-requests"};
    // Kept apart from the temporary directory, so that source files do not count as leftovers.
    testsupport::ScratchDir files{"webfetch-request-files"};
    HttpServer server;
    RequestManager* manager = nullptr;
};

TEST_F(RequestManagerTest, OnlyFileAndWebSchemesMakeRequests) {
    struct Case {
        const char* name;
        std::string url;
        std::string base;
        bool made;
    };
    const Case cases[] = {
        {"empty", "", "", false},
        {"ftp", "ftp://127.0.0.1/x.wrl", "", false},
        {"data", "data:,hello", "", false},
        {"drive letter", "C:/x.wrl", "", false},
        {"local file from a served world", "file:///etc/hostname", server.url("/w.wrl"), false},
        {"local path from a served world", "/etc/hostname", "https://127.0.0.1/w.wrl", true},
        {"relative on a served world", "x.png", server.url("/w.wrl"), true},
        {"local path", "/etc/hostname", "", true},
        {"file URL", "file:///etc/hostname", "/d/w.wrl", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request* request = manager->createFetchRequest(c.url.c_str(), c.base.c_str());
        EXPECT_EQ(request != nullptr, c.made);
        // Runs for the refused rows too, so unref() has to accept a null request.
        manager->unref(request);
    }
}

TEST_F(RequestManagerTest, LocalFilesAnswerTheFileItself) {
    const std::string path = files.write("w.wrl", "#VRML V2.0 utf8\n");
    std::filesystem::create_directory(files.file("folder"));
    struct Case {
        const char* name;
        std::string url;
        std::string base;
        webfetch::RequestStatus status;
        std::string file;
    };
    // A fragment such as "#P" names something inside the file, so it is removed before the file is
    // looked up. A folder exists but still fails.
    const Case cases[] = {
        {"plain path", path, "", webfetch::REQUEST_DONE, path},
        {"relative to the base", "w.wrl", files.file("other.wrl"), webfetch::REQUEST_DONE, path},
        {"file URL with a name", "file://" + path + "#P", "", webfetch::REQUEST_DONE, path},
        {"path with a name", "w.wrl#P", files.file("x"), webfetch::REQUEST_DONE, path},
        {"missing", files.file("gone.wrl"), "", webfetch::REQUEST_FAILED, ""},
        {"folder", files.file("folder"), "", webfetch::REQUEST_FAILED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request* request = manager->createFetchRequest(c.url.c_str(), c.base.c_str());
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(manager->fetch(request), c.status);
        EXPECT_EQ(manager->getFetchFileName(request), c.file);
        manager->unref(request);
        // Checked for successes and failures alike: local files are not copied into the temporary
        // directory.
        EXPECT_EQ(tempFiles(), 0u);
    }
    // Releasing a request deletes only temporary files; the user's own file must survive all the
    // rounds above.
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(RequestManagerTest, ServedContentLivesUntilTheLastReference) {
    server.route("/tex.png", {.body = "pixels", .headers = {{"Content-Type", "image/png"}}});
    Request* request = manager->createFetchRequest("tex.png", server.url("/a.wrl").c_str());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(manager->getUrl(request), server.url("/tex.png"));
    ASSERT_EQ(manager->fetch(request), webfetch::REQUEST_DONE);
    // Kept in a string of its own because the name is still needed after the request is released.
    const std::string file = manager->getFetchFileName(request);
    EXPECT_EQ(file.rfind(temp.path() + "/vrml", 0), 0u) << file;
    EXPECT_EQ(manager->getMimeType(request), "image/png");
    EXPECT_EQ(temp.read(std::filesystem::path(file).filename()), "pixels");
    // With this second reference the first unref leaves the file in place, and the next one
    // removes it.
    manager->ref(request);
    manager->unref(request);
    EXPECT_TRUE(std::filesystem::exists(file));
    manager->unref(request);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Asking for the name and the type does not fetch the content again.
    EXPECT_EQ(server.hits("/tex.png"), 1);
}

TEST_F(RequestManagerTest, FailedTransfersEndAndLeaveNoFile) {
    // Starts from the manager's defaults and tightens two limits: 5000 bytes exceed the cap of
    // 1000, and a 20 s delay exceeds the 300 ms time-out.
    webfetch::FetchOptions limits = RequestManager::defaultOptions();
    limits.maxBytes = 1000;
    limits.totalTimeout = 300ms;
    ASSERT_TRUE(manager->setOptions(limits));
    server.route("/big", {.body = std::string(5000, 'x')});
    server.route("/stall", {.body = "ab", .delayMs = 20000});
    for (const char* path : {"/missing", "/big", "/stall"}) {
        SCOPED_TRACE(path);
        // The URL is absolute, so the base may be null.
        Request* request = manager->createFetchRequest(server.url(path).c_str(), nullptr);
        ASSERT_NE(request, nullptr);
        // Any status other than done passes, so the test does not depend on which failure is
        // reported.
        EXPECT_NE(manager->fetch(request), webfetch::REQUEST_DONE);
        EXPECT_EQ(manager->getFetchFileName(request), "");
        manager->unref(request);
        // The request is already released, so this covers what the transfer and the release left
        // together.
        EXPECT_EQ(tempFiles(), 0u);
    }
}

}  // namespace

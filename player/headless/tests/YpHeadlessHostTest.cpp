// The headless host over real transfers: worlds from an HTTP server on
// 127.0.0.1 and from files, URL lists with fallback, shared transfers, the
// refusal of local files to a world from the network, and playerload.

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSceneManager.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <testsupport/TestPaths.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using testsupport::HttpServer;

// G starts with one child, so childrenOfG() gives 1 for this world until a createVrmlFromURL
// result arrives.
const std::string kWorld = "#VRML V2.0 utf8\nDEF G Group { children Transform {} }\n";

class YpHeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is set before start(), so messages logged while the host starts are kept too.
        // It can run on the host's threads while a test reads the log, hence the lock here and in
        // logged(). The newline keeps two messages from joining into a text that neither
        // contained.
        host.setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        ASSERT_TRUE(host.start());
    }
    // Counts matches over the whole log since SetUp(), not since the previous call. A test that
    // expects the same message twice must therefore expect a growing number. The text may be just
    // a part of a logged line.
    int logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // True means that a world was accepted and arrived within 10 seconds. Tests that care whether
    // its text was understood ask worldParsed() as well.
    bool load(const std::string& url) { return host.loadWorld(url) && host.waitForWorld(10000); }
    // The children of the world's DEF G after a createVrmlFromURL, counted
    // on the manager thread, which adds them.
    int childrenOfG() {
        YpSceneManager* m = host.getSceneManager();
        int count = 0;
        // The lambda writes to a local by reference and the count is returned right after, so this
        // relies on the call not returning before the lambda has run. The world must contain a DEF
        // G whose children field is an MFNode, since neither the lookup nor the cast is checked.
        m->onManagerThread([&] {
            YpNode* g = m->getNamedNode("G");
            auto* f =
                static_cast<YpMFNode*>(ypGetFieldByName(g->getFieldBlock(), YpString("children")));
            count = f->getCount();
        });
        return count;
    }
    ::testing::AssertionResult waitFor(const std::function<bool()>& done) {
        // The condition is evaluated repeatedly for up to 10 seconds, so it must be free of side
        // effects. The AssertionResult lets a test stream the log after a failed wait.
        return testsupport::waitUntil(done, std::chrono::seconds(10));
    }
    // Asks for the first usable URL of the list to be delivered to G's children. The 1 checked at
    // the end says just that the request was accepted. The nodes come later on the manager thread,
    // so callers wait for them with waitFor().
    void fromUrls(std::vector<std::string> urls) {
        YpMFString list;
        for (size_t i = 0; i < urls.size(); ++i) {
            const YpString url(urls[i].c_str());
            // Writing one value at index i grows the list by one each time, which keeps the URLs
            // in the order in which they are to be tried.
            list.setValues(int(i), 1, &url);
        }
        YpSceneManager* m = host.getSceneManager();
        ASSERT_EQ(m->createVrmlFromURL(list, m->getNamedNode("G"), "children"), 1);
    }

    // Members are destroyed in reverse order: the host goes first, while the server, the mutex and
    // the log that its threads may still use exist.
    HttpServer server;
    std::mutex mutex;
    std::string log;  // outlives the host, which logs while it stops
    YpHeadlessHost host;
};

TEST_F(YpHeadlessHostTest, AGzipWorldWithoutTypeParses) {
    // The empty header list leaves out the Content-Type, so nothing in the headers announces a
    // VRML world.
    server.route("/w.wrl.gz", {200, HttpServer::gzip(kWorld), {}});
    ASSERT_TRUE(load(server.url("/w.wrl.gz")));
    EXPECT_TRUE(host.worldParsed()) << log;
    EXPECT_EQ(childrenOfG(), 1);
}

TEST_F(YpHeadlessHostTest, AWorldFromAFile) {
    testsupport::ScratchDir dir;
    const std::string path = dir.write("world.wrl", kWorld);
    ASSERT_TRUE(load(path));
    EXPECT_TRUE(host.worldParsed()) << log;
    // The caller owns the returned string and deletes it below.
    YpString* url = host.getSceneManager()->getWorldURL();
    EXPECT_EQ(std::string(url->getString()), "file://" + path);
    delete url;
}

TEST_F(YpHeadlessHostTest, AListFallsBackPastAnHtmlPage) {
    server.route("/w.wrl", {200, kWorld, {{"Content-Type", "model/vrml"}}});
    // The failing replies have a body of their own, an HTML page, so the host must move on
    // although data arrived.
    server.route("/missing.wrl", {404,
                                  "<html><head><title>Not Found</title></head></html>",
                                  {{"Content-Type", "text/html"}}});
    server.route("/gone.wrl", {404,
                               "<html><head><title>Not Found</title></head></html>",
                               {{"Content-Type", "text/html"}}});
    server.route(
        "/good.wrl",
        {200, "#VRML V2.0 utf8\nTransform {} Transform {}\n", {{"Content-Type", "model/vrml"}}});
    ASSERT_TRUE(load(server.url("/w.wrl")));
    fromUrls({"missing.wrl", "good.wrl"});
    // G had one child and good.wrl brings two. The expected count is 2 and not 3 because the
    // delivered nodes replace the children instead of being appended.
    ASSERT_TRUE(waitFor([&] { return childrenOfG() == 2; })) << log;
    // The list held the relative name "missing.wrl". The message shows it resolved against the
    // address of the loaded world.
    EXPECT_EQ(logged("Assuming URL is not found '" + server.url("/missing.wrl") + "'."), 1) << log;
    EXPECT_EQ(logged("Trying next URL in list."), 1);

    // Both entries fail now, so the list runs out and the final message is due once.
    fromUrls({"missing.wrl", "gone.wrl"});
    ASSERT_TRUE(waitFor([&] {
        return logged("Unable to fetch any of the specified URL files.") == 1;
    })) << log;
    // Waits a little for a second report or a late change of the children, which the two checks
    // below would then catch.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(childrenOfG(), 2);
    EXPECT_EQ(logged("Unable to fetch any of the specified URL files."), 1);
}

TEST_F(YpHeadlessHostTest, RequestsBeforeTheStreamOpensShareOneTransfer) {
    server.route("/w.wrl",
                 {200, "#VRML V2.0 utf8\nDEF G Group {}\n", {{"Content-Type", "model/vrml"}}});
    HttpServer::Response slow{
        200, "#VRML V2.0 utf8\nTransform {}\n", {{"Content-Type", "model/vrml"}}};
    // The delay keeps the first reply from starting before the second request is made, which is
    // the situation under test.
    slow.delayMs = 300;
    server.route("/slow.wrl", slow);
    ASSERT_TRUE(load(server.url("/w.wrl")));
    fromUrls({"slow.wrl"});
    fromUrls({"slow.wrl"});
    // One child is right even after two deliveries, since each one replaces G's children. The hit
    // count shows that the server was asked once.
    ASSERT_TRUE(waitFor([&] { return childrenOfG() == 1 && server.hits("/slow.wrl") == 1; }));
    // Both parties were answered: the second one from the replay.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.hits("/slow.wrl"), 1);
    // Sharing ends with the transfer: a request made after it is finished goes to the server
    // again, so the hits rise to 2.
    fromUrls({"slow.wrl"});
    ASSERT_TRUE(waitFor([&] { return server.hits("/slow.wrl") == 2; })) << log;
}

TEST_F(YpHeadlessHostTest, AWorldFromTheNetworkReadsNoLocalFile) {
    testsupport::ScratchDir dir;
    // The file exists and holds a valid Gear, so a failure to get it comes from the refusal and
    // not from a missing definition.
    const std::string local =
        dir.write("gear.wrl", "#VRML V2.0 utf8\nPROTO Gear [] { Group {} }\n");
    server.route("/w.wrl",
                 {200,
                  "#VRML V2.0 utf8\nEXTERNPROTO Gear [] [ \"file://" + local + "#Gear\" \"" +
                      local + "#Gear\" ]\nDEF G Group { children Gear {} }\n",
                  {{"Content-Type", "model/vrml"}}});
    ASSERT_TRUE(load(server.url("/w.wrl")));
    // The last URL's failure is reported by the fetch thread, after the world is up.
    ASSERT_TRUE(waitFor([&] {
        return logged("Unable to fetch any of the specified URL files.") == 1;
    })) << log;
    // The world names the file twice, as a file URL and as a bare path. A count of 1 means that
    // just the first form is reported under this address.
    EXPECT_EQ(logged("Assuming network error or URL is not found 'file://" + local + "#Gear'."), 1)
        << log;
}

// Runs playerload; its exit status, standard output in `out`.
int playerload(const std::string& arg, std::string& out) {
    // The quotes pass the argument through the shell unsplit, and an empty one still arrives as an
    // argument. It must not contain a single quote itself. Messages on standard error are dropped,
    // so `out` receives the written world alone.
    const std::string command =
        std::string(NIMBRA_BIN_DIR) + "/playerload '" + arg + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    // An exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // The output was read to its end first, so the child cannot be stuck on a full pipe while
    // pclose() waits for it. The result is a wait status: an exit with 1 has to be unpacked by
    // WEXITSTATUS, and an end by signal becomes -1.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayerloadTest, WritesTheWorldOrFails) {
    testsupport::ScratchDir dir;
    std::string out;
    EXPECT_EQ(playerload(dir.write("w.wrl", kWorld), out), 0);
    EXPECT_NE(out.find("DEF G Group"), std::string::npos) << out;
    // playerload() appends to its output, so text from the previous run would otherwise remain.
    out.clear();
    EXPECT_EQ(playerload(dir.write("page.wrl", "<html></html>" + std::string(40, ' ')), out), 1);
    EXPECT_EQ(playerload(dir.file("missing.wrl"), out), 1);
    EXPECT_EQ(playerload("", out), 1);
}

// Loading a local world and writing it draws, fetches over the network and
// plays nothing: neither GL's libraries (OSMesa brings LLVM) nor the render
// back-end, libcurl or libsndfile are mapped. The loader lists every library
// it maps, the ones opened at run time too.
TEST(PlayerloadTest, LoadingAndWritingMapsNoGraphicsNetworkOrSoundLibrary) {
    testsupport::ScratchDir dir;
    const std::string world =
        dir.write("w.wrl",
                  "#VRML V2.0 utf8\nShape { appearance Appearance { material Material {} }\n"
                  "  geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
                  "    coordIndex [ 0 1 2 -1 ] } }\nShape { geometry Box {} }\n");
    // LD_DEBUG makes the dynamic loader list its files on standard error. The order of the
    // redirections matters: standard error is first pointed at the pipe, then standard output is
    // discarded. The other way round, both would be discarded.
    const std::string command = "LD_DEBUG=files " + std::string(NIMBRA_BIN_DIR) + "/playerload '" +
                                world + "' 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string log;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) log.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << log;
    // Without this check a loader that printed nothing would let the absence checks below pass.
    ASSERT_NE(log.find("libplayercore.so"), std::string::npos) << "no list of libraries:\n" << log;
    for (const char* library : {"libOSMesa", "libLLVM", "libGL.so", "libGLX", "libGLU",
                                "librender_gl", "libcurl", "libsndfile"})
        EXPECT_EQ(log.find(library), std::string::npos) << library;
}

// A world written by playerload reads back as the same world: what the
// re-read world writes is the same text.
void expectFixedPoint(testsupport::ScratchDir& dir, const std::string& path,
                      const std::string& name) {
    // The two outputs are compared with each other, not with the source, whose layout and spelling
    // may differ from what playerload writes. A failed ASSERT leaves this helper only, so a caller
    // looping over files goes on to the next one.
    std::string first, second;
    ASSERT_EQ(playerload(path, first), 0) << name;
    ASSERT_EQ(playerload(dir.write(name + ".1.wrl", first), second), 0) << name << first;
    EXPECT_EQ(first, second) << name;
}

TEST(PlayerloadTest, WritesDeclarationsSharedNodesAndRoutesThatReadBack) {
    testsupport::ScratchDir dir;
    // Lies beside w.wrl because the EXTERNPROTO names it by a relative URL.
    dir.write("gear.wrl",
              "#VRML V2.0 utf8\nPROTO Gear [ field SFFloat size 1 ] {\n"
              "  Transform { scale 1 1 1 children Shape { geometry Sphere {} } } }\n");
    // TS is defined both inside Ball and at the top level, each with its own ROUTE, so the writer
    // has to keep the two name scopes apart.
    const std::string world =
        "#VRML V2.0 utf8\n"
        "PROTO Ball [ field SFFloat r 1 exposedField SFColor c 1 0 0 eventIn SFBool go ] {\n"
        "  DEF T Transform { children Shape {\n"
        "    appearance Appearance { material Material { diffuseColor IS c } }\n"
        "    geometry Sphere { radius IS r } } }\n"
        "  DEF S Script { eventIn SFBool go IS go field SFNode t USE T }\n"
        "  DEF TS TimeSensor {} ROUTE TS.isActive TO S.go }\n"
        "EXTERNPROTO Gear [ field SFFloat size ] \"gear.wrl#Gear\"\n"
        "DEF A Transform { children [ DEF B Ball { r 2 } DEF SHARED Shape { geometry Box {} } ] }\n"
        "Group { children [ USE SHARED Gear { size 3 } ] }\n"
        "DEF TS TimeSensor { loop TRUE }\n"
        "DEF PI PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0 1 1 1 ] }\n"
        "ROUTE TS.fraction_changed TO PI.set_fraction\n"
        "ROUTE PI.value_changed TO A.set_translation\n";
    std::string out;
    ASSERT_EQ(playerload(dir.write("w.wrl", world), out), 0);
    // The route to A.set_translation is expected as A.translation, the name of the exposedField,
    // while set_fraction is a plain eventIn and keeps its name.
    for (const char* text : {"PROTO Ball [", "diffuseColor IS c", "eventIn SFBool go IS go",
                             "ROUTE TS.isActive TO S.go",
                             // The loaded EXTERNPROTO is written as the PROTO it found.
                             "PROTO Gear [", "geometry Sphere", "USE SHARED",
                             "ROUTE TS.fraction_changed TO PI.set_fraction",
                             "ROUTE PI.value_changed TO A.translation"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    // The first and the last occurrence coincide, so the shared Shape is defined once. USE SHARED,
    // found above, stands for its second place.
    EXPECT_EQ(out.find("DEF SHARED"), out.rfind("DEF SHARED")) << out;
    expectFixedPoint(dir, dir.file("w.wrl"), "declared");
}

// playerload exits while the Inline's shapes still ask for their textures:
// every run, two at a time, ends with status 0 and the same output.
TEST(PlayerloadTest, ExitsCleanlyWhileAnInlineStillFetches) {
    testsupport::ScratchDir dir;
    std::string inlined = "#VRML V2.0 utf8\n";
    // Eight shapes of 400 points each give the Inline some work. Their textures, t0.png to t7.png,
    // are not in the folder, so each request for one has to fail.
    for (int s = 0; s < 8; ++s) {
        inlined += "Shape { appearance Appearance { texture ImageTexture { url \"t" +
                   std::to_string(s) +
                   ".png\" } }\n geometry IndexedFaceSet { coord Coordinate { point [";
        for (int i = 0; i < 400; ++i)
            inlined += " " + std::to_string(i) + " 0 " + std::to_string(s) + ",";
        inlined += " ] } coordIndex [";
        for (int i = 0; i + 2 < 640; i += 3)
            inlined += " " + std::to_string(i) + " " + std::to_string(i + 1) + " " +
                       std::to_string(i + 2) + " -1";
        inlined += " ] } }\n";
    }
    dir.write("in.wrl", inlined);
    const std::string world =
        dir.write("w.wrl", "#VRML V2.0 utf8\nPointLight {} Inline { url \"in.wrl\" }\n");
    const std::string command =
        std::string(NIMBRA_BIN_DIR) + "/playerload '" + world + "' 2>/dev/null";
    std::string first;
    constexpr int kRuns = 100;
    for (int i = 0; i < kRuns / 2; ++i) {
        // Both processes are started before either is read, so they overlap. The 50 rounds of two
        // make the 100 runs.
        std::FILE* pipes[2] = {popen(command.c_str(), "r"), popen(command.c_str(), "r")};
        for (std::FILE* pipe : pipes) {
            ASSERT_NE(pipe, nullptr);
            std::string out;
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            const int status = pclose(pipe);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "run " << i << ": " << status;
            // The first output becomes the reference for all later runs.
            if (first.empty()) first = out;
            ASSERT_EQ(out, first) << "run " << i;
        }
    }
    // Empty outputs would equal each other, so the reference must be shown to hold the outer
    // world.
    EXPECT_NE(first.find("PointLight"), std::string::npos) << first;
}

// An EXTERNPROTO whose definition never came is written as it was read,
// with its URLs and without invented defaults.
TEST(PlayerloadTest, AnUnfetchedExternProtoKeepsItsUrls) {
    testsupport::ScratchDir dir;
    std::string out;
    // The missing definition is not an error for playerload: the status is still 0.
    ASSERT_EQ(playerload(dir.write("w.wrl",
                                   "#VRML V2.0 utf8\n"
                                   "EXTERNPROTO Missing [ field SFColor c ] "
                                   "[ \"missing.wrl#Missing\" ]\nMissing { c 1 0 0 }\n"),
                         out),
              0);
    EXPECT_NE(out.find("EXTERNPROTO Missing"), std::string::npos) << out;
    EXPECT_NE(out.find("\"missing.wrl#Missing\""), std::string::npos) << out;
    EXPECT_NE(out.find("field SFColor c"), std::string::npos) << out;
    EXPECT_EQ(out.find("field SFColor c 0 0 0"), std::string::npos) << out;
    // "EXTERN" has six letters, so the first "PROTO Missing" must be the tail of "EXTERNPROTO
    // Missing". A PROTO written ahead of it would be found at another offset.
    EXPECT_EQ(out.find("PROTO Missing"), out.find("EXTERNPROTO Missing") + 6) << out;
    EXPECT_NE(out.find("Missing {\n  c 1 0 0\n}"), std::string::npos) << out;
    expectFixedPoint(dir, dir.file("w.wrl"), "missing");
}

TEST(PlayerloadTest, EverySampleWorldIsAFixedPoint) {
    testsupport::ScratchDir dir;
    int worlds = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(NIMBRA_DATA_DIR) + "/samples")) {
        if (entry.path().extension() != ".wrl") continue;
        ++worlds;
        // The stem names the rewritten copy in the scratch folder and identifies the sample in a
        // failure message.
        expectFixedPoint(dir, entry.path().string(), entry.path().stem().string());
    }
    // A folder without samples would otherwise pass without having tested anything.
    EXPECT_GT(worlds, 0);
}

}  // namespace

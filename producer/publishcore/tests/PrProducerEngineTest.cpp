/*
 * Runs the engine on files on disk, from reading worlds to checking the staged tree. Discover
 * reads the documents, adds the local files they refer to and reports problems as messages; each
 * document then gets an output name, and Collect writes it there, with a credit added to worlds.
 * The steps have to run in that order, since Collect needs both the references and the names.
 * Engine and test share one package and one message list, so results are read from there as well
 * as from the return values. A document that cannot be written stays in the Discovered state.
 */
#include "PublishTestSupport.h"

#include <publishcore/PrDocument.h>
#include <publishcore/PrMsgManager.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>
#include <publishcore/PrVrmlDocument.h>

#include <imageload/YpDecode.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvWorldInfo.h>
#include <testsupport/TestPaths.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class PrProducerEngineTest : public PublishTest {
protected:
    // Searches with the package's own position, so calling it inside a GetFirstDoc and GetNextDoc
    // loop would lose that loop's place. An unknown name gives null, and callers that use the
    // result directly must know that the document was added.
    PrDocument* doc(const std::string& input) {
        for (PrDocument* d = package.GetFirstDoc(); d; d = package.GetNextDoc())
            if (d->GetInputName() == input) return d;
        return nullptr;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const PrMsg& m : messages.GetMsgs()) result.push_back(m.GetText());
        return result;
    }
    // Writes a gzip-compressed copy of a world.
    std::string gzipWorld(const std::string& name, const std::string& body) {
        std::string text = "#VRML V2.0 utf8\n" + body;
        // The encoder takes a writable byte pointer, hence the non-const string, which also has to
        // stay alive until encodeFile is done.
        YpDecode encoder(reinterpret_cast<unsigned char*>(text.data()),
                         static_cast<int32_t>(text.size()));
        // Encoding does not create the target's folder, so it is made here first.
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        EXPECT_EQ(encoder.encodeFile(dir.file(name)), 1);
        return dir.file(name);
    }
    // The world read back through the scene reader: its result and nodes.
    int readBack(const std::string& path, SoNodeList& nodes) {
        ZvFileReader reader;
        ZvFileContext context;
        // The tests take a result of 1 as success. The nodes are fetched whatever the result is.
        const int result = reader.read(&context, path.c_str(), 31);
        reader.getNodes(nodes);
        return result;
    }
    static ZvWorldInfo* firstWorldInfo(SoNode* root) {
        ZvSearchAction search;
        search.setType(ZvWorldInfo::getClassTypeId());
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.setSearchingAll(TRUE);
        // WorldInfo nodes may sit in fields of other nodes and not just among the children of
        // groups, so the search goes into fields too.
        search.setTraversingNodesInFields(TRUE);
        search.apply(root);
        SoFullPathList& found = search.getPaths();
        // Gives null when the world has no WorldInfo. The pointer takes no reference of its own,
        // so the scene has to outlive its use.
        return found.getLength() > 0 ? static_cast<ZvWorldInfo*>(found[0]->getTail()) : nullptr;
    }
    // The player's loader on the file: its status, with its log in `log`.
    static int playerLoad(const std::string& path, std::string& log) {
        // The order of the redirections matters: stderr is pointed at the pipe first and stdout is
        // discarded after that. The other way round, both would be discarded and the log would
        // stay empty.
        const std::string command =
            std::string(NIMBRA_BIN_DIR) + "/playerload '" + path + "' 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return -1;
        // The pipe is read to its end before pclose, so a long log cannot block the player while
        // the test waits for it to exit.
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) log.append(buffer, n);
        const int status = ::pclose(pipe);
        // pclose gives a wait status, from which the exit code has to be unpacked. A player
        // stopped by a signal gives -1, as does a pipe that could not be opened.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    PrPackageManager package;
    PrMsgManager messages;
    // Works on the two members above, which therefore have to be declared, and so constructed,
    // before it.
    PrProducerEngine engine{package, messages};
};

TEST_F(PrProducerEngineTest, DiscoverFollowsLocalFilesAndReportsMissingOnes) {
    dir.write("site/img/a.gif", gifBytes());
    const std::string broken = world(
        "site/w.wrl",
        "Shape { appearance Appearance { texture ImageTexture { url \"img/a.gif\" } } }\n"
        "Shape { appearance Appearance { texture ImageTexture { url \"http://host/b.gif\" } } }\n"
        "Shape { appearance Appearance { texture ImageTexture { url \"missing.gif\" } } }\n");
    const std::string fine = world("site/fine.wrl", "Inline { url \"w.wrl\" }\n");
    package.SetStagingDir(dir.file("stage"));
    package.AddDoc(broken, true);
    package.AddDoc(fine, true);
    EXPECT_FALSE(engine.Discover());

    // Two worlds and the GIF. The remote URL and the missing file add no document, and the Inline
    // in fine.wrl points at a world that is already in the package.
    ASSERT_EQ(package.GetDocCount(), 3);
    PrDocument* image = doc(dir.file("site/img/a.gif"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->IsA(), PrDocumentType::Blackbox);
    EXPECT_EQ(image->GetState(), PrDocument::Discovered);
    // A missing file in the inlined world does not hold up the world that inlines it.
    EXPECT_EQ(doc(fine)->GetState(), PrDocument::Discovered);
    EXPECT_EQ(doc(fine)->GetSuggestedBasename(), "fine.wrl");

    // Both messages are filed under w.wrl. The first quotes the URL as the world has it, without a
    // line, and the second follows for the same document.
    ASSERT_EQ(messages.GetCount(), 2) << messages.GetMsgString();
    const PrMsg missing = messages.GetMsgs().front();
    EXPECT_EQ(missing.GetType(), PrMsg::MSG_ERROR);
    EXPECT_EQ(missing.GetText(), PrLibrary::formatString(121, "missing.gif"));
    EXPECT_EQ(missing.GetDocument(), broken);
    EXPECT_EQ(missing.GetLine(), -1);
    EXPECT_EQ(messages.GetMsgs().back().GetText(), PrLibrary::loadString(171));
    EXPECT_EQ(messages.GetMsgs().back().GetDocument(), broken);

    // A second pass handles only new documents.
    messages.Clear();
    // The earlier failure is not raised again: with nothing added since, the pass succeeds and
    // stays silent.
    EXPECT_TRUE(engine.Discover());
    EXPECT_EQ(messages.GetCount(), 0);
}

TEST_F(PrProducerEngineTest, InputsInsideTheStageAreListedOnce) {
    const std::string inside = world("stage/old.wrl", "Group {}\n");
    const std::string also = dir.write("stage/sub/x.gif", "x");
    package.SetStagingDir(dir.file("stage"));
    package.AddDoc(world("w.wrl", "Group {}\n"), true);
    package.AddDoc(inside, true);
    package.AddDoc(also, false);
    EXPECT_FALSE(engine.Discover());
    ASSERT_EQ(messages.GetCount(), 1);
    const PrMsg listing = messages.GetMsgs().front();
    // One message lists both inputs, each on its own line after five spaces and in the order they
    // were added. It is filed under the staging directory, since it concerns several documents.
    // The world outside the stage is not listed.
    EXPECT_EQ(listing.GetText(),
              PrLibrary::loadString(122) + "     " + inside + "\n     " + also + "\n");
    EXPECT_EQ(listing.GetDocument(), dir.file("stage"));
}

TEST_F(PrProducerEngineTest, CollectWritesAPlayableStagingTree) {
    dir.write("p/img/a.gif", gifBytes());
    dir.write("p/empty.txt", "");
    const std::string input =
        gzipWorld("p/w.wrl.gz",
                  "WorldInfo { title \"first\" info \"\" }\n"
                  "Shape { appearance Appearance { texture ImageTexture { url \"img/a.gif\" } }\n"
                  "  geometry Box {} }\n"
                  "Anchor { url \"empty.txt\" children Group { children WorldInfo { title "
                  "\"second\" } } }\n");
    package.SetStagingDir(dir.file("stage"));
    package.SetGzip(false);
    ASSERT_TRUE(package.addMapping(dir.file("p/img/"), "pics/"));
    package.AddDoc(input, true);
    ASSERT_TRUE(engine.Discover()) << messages.GetMsgString();
    package.setAllOutputNames();
    // The name drops .gz although the content will be compressed again.
    EXPECT_EQ(doc(input)->GetOutputName(), dir.file("stage/w.wrl"));
    ASSERT_TRUE(engine.Collect()) << messages.GetMsgString();
    for (PrDocument* d = package.GetFirstDoc(); d; d = package.GetNextDoc())
        EXPECT_EQ(d->GetState(), PrDocument::Collected);

    const std::string written = dir.read("stage/w.wrl");
    ASSERT_GE(written.size(), 2u);
    // The bytes 1f 8b open a gzip file. With gzip switched off, a world that came in compressed is
    // still written compressed. The casts matter where char is signed, since 0x8b would then
    // compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(written[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(written[1]), 0x8b);
    EXPECT_EQ(dir.read("stage/pics/a.gif"), gifBytes());
    EXPECT_TRUE(std::filesystem::exists(dir.file("stage/empty.txt")));
    // An empty file has to arrive as an empty file and must not be taken for a failed read.
    EXPECT_EQ(std::filesystem::file_size(dir.file("stage/empty.txt")), 0u);

    SoNodeList nodes;
    ASSERT_EQ(readBack(dir.file("stage/w.wrl"), nodes), 1);
    ASSERT_GT(nodes.getLength(), 0);
    ZvWorldInfo* info = firstWorldInfo(nodes[0]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(info->title.getValue().getString()), "first");
    // The credit takes the place of the single empty info string, so the count stays 1. The title
    // is kept.
    ASSERT_EQ(info->info.getNum(), 1);
    EXPECT_EQ(std::string(info->info[0].getString()), "Published with Test Studio 2.0.");
    std::string log;
    // Loads the staged file in a separate process, so nothing the test holds in memory can help it
    // along.
    EXPECT_EQ(playerLoad(dir.file("stage/w.wrl"), log), 0) << log;
    // The loader may stop a texture fetch at its exit; a missing file is
    // reported as not found.
    EXPECT_EQ(log.find("not found 'file://" + dir.file("stage/pics/a.gif")), std::string::npos)
        << log;
}

TEST_F(PrProducerEngineTest, CreditGoesToANewFirstWorldInfo) {
    const std::string input = world("w.wrl", "Group {}\nShape { geometry Box {} }\n");
    package.SetStagingDir(dir.file("stage"));
    package.SetGzip(false);
    package.AddDoc(input, true);
    ASSERT_TRUE(engine.Discover());
    package.setAllOutputNames();
    ASSERT_TRUE(engine.Collect()) << messages.GetMsgString();
    SoNodeList nodes;
    ASSERT_EQ(readBack(dir.file("stage/w.wrl"), nodes), 1);
    ASSERT_EQ(nodes.getLength(), 1);
    auto* group = static_cast<ZvGroup*>(nodes[0]);
    // The world had two top nodes and no WorldInfo. It reads back as one group with the new
    // WorldInfo in front of those two.
    ASSERT_EQ(group->getNumChildren(), 3);
    ASSERT_TRUE(group->getChild(0)->isOfType(ZvWorldInfo::getClassTypeId()));
    auto* info = static_cast<ZvWorldInfo*>(group->getChild(0));
    ASSERT_EQ(info->info.getNum(), 1);
    EXPECT_EQ(std::string(info->info[0].getString()),
              PrLibrary::formatString(128, "Test Studio 2.0"));
}

TEST_F(PrProducerEngineTest, FailedDocumentsCostOnlyThemselves) {
    const std::string good = world("in/good.wrl", "Group {}\n");
    const std::string full = world("in/full.wrl", "Group {}\n");
    const std::string image = dir.write("in/a.gif", gifBytes());
    dir.write("blocker", "a file where a folder should be");
    package.SetGzip(false);
    package.AddDoc(full, true);
    package.AddDoc(image, false);
    package.AddDoc(good, true);
    ASSERT_TRUE(engine.Discover());
    // Every write to the full device fails; the image's folder cannot be made.
    doc(full)->SetOutputName("/dev/full");
    doc(image)->SetOutputName(dir.file("blocker/sub/a.gif"));
    doc(good)->SetOutputName(dir.file("out/good.wrl"));
    EXPECT_FALSE(engine.Collect());

    EXPECT_EQ(doc(full)->GetState(), PrDocument::Discovered);
    EXPECT_EQ(doc(image)->GetState(), PrDocument::Discovered);
    // The good world was added last, so it is collected after both failures.
    EXPECT_EQ(doc(good)->GetState(), PrDocument::Collected);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/good.wrl")));
    // The failed write gives two messages, text 1 under the output path and then text 172 under
    // the input. The image fails before anything is written and gives text 172 alone.
    const std::vector<std::string> expected = {PrLibrary::loadString(1), PrLibrary::loadString(172),
                                               PrLibrary::loadString(172)};
    EXPECT_EQ(texts(), expected) << messages.GetMsgString();
    const std::list<PrMsg> all = messages.GetMsgs();
    auto it = all.begin();
    EXPECT_EQ(it->GetDocument(), "/dev/full");
    EXPECT_EQ((++it)->GetDocument(), full);
    EXPECT_EQ((++it)->GetDocument(), image);
}

TEST_F(PrProducerEngineTest, GzipOutputReplacesAnOldOutputAndLeavesNoTemporaryFile) {
    // Gzip is left at its default here, unlike in the tests above.
    const std::string input = world("in/w.wrl", "Group {}\n");
    dir.write("out/w.wrl", "old output");
    package.AddDoc(input, true);
    ASSERT_TRUE(engine.Discover());
    doc(input)->SetOutputName(dir.file("out/w.wrl"));
    ASSERT_TRUE(engine.Collect()) << messages.GetMsgString();
    SoNodeList nodes;
    EXPECT_EQ(readBack(dir.file("out/w.wrl"), nodes), 1);
    // A directory iterator lists hidden files as well, so a leftover under whatever name would
    // raise the count above 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("out")),
                            std::filesystem::directory_iterator()),
              1);

    // Encoding into a folder that is not there fails without leftovers.
    doc(input)->SetOutputName(dir.file("gone/w.wrl"));
    // Calls the document directly. engine.Collect made the missing output folder in the test
    // above, whereas this call fails and leaves the folder missing. The engine is passed along so
    // that the message has somewhere to go.
    EXPECT_FALSE(doc(input)->Collect(&engine));
    EXPECT_EQ(messages.GetMsgs().back().GetText(), PrLibrary::loadString(1));
    EXPECT_EQ(messages.GetMsgs().back().GetDocument(), dir.file("gone/w.wrl"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone")));
}

TEST_F(PrProducerEngineTest, SuggestedNamesEndInWrl) {
    struct Case {
        const char* input;
        const char* name;
    };
    // Compressed endings are replaced whatever their case. An unknown ending is kept and .wrl is
    // added after it, and the spare dot of "x..wrl" is dropped.
    const Case cases[] = {{"scene.wrl.gz", "scene.wrl"},
                          {"scene.WRZ", "scene.wrl"},
                          {"a.b", "a.b.wrl"},
                          {"x..wrl", "x.wrl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // This document belongs to no package. Discover gets the engine and a local list for the
        // references, and the name is asked for after it.
        PrVrmlDocument document(world(c.input, "Group {}\n"), true);
        std::list<std::string> references;
        ASSERT_TRUE(document.Discover(&engine, references));
        EXPECT_EQ(document.GetSuggestedBasename(), c.name);
    }
}

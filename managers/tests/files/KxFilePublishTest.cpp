/*
 * Runs KxFileMgr::publish() end to end against scratch directories, with shell scripts usually in
 * place of the external optimiser and queued answers in place of a user. The fixture points TMPDIR
 * at one directory, the optimiser lookup at a second, and publishes into pub/ under a third, so a
 * test can check the published world as well as what is left on disk. Prompts must be queued on
 * the harness before publish() is called. The tests cover which world is published after the
 * optimiser exits, and how a failed or cancelled publish is rolled back and reported.
 */
#include "FileMessages.h"

#include <gtest/gtest.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/StreamCapture.h>
#include <testsupport/TestPaths.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using plat::ui::testing::Harness;

class KxFilePublishTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // The value is copied because a later setenv may invalidate the pointer getenv returned.
        // hadTmp keeps an unset variable apart from an empty one, so TearDown can restore either
        // state.
        savedTmp = tmp != nullptr ? tmp : "";
        hadTmp = tmp != nullptr;
        setenv("TMPDIR", temp.path().c_str(), 1);
        setenv("NIMBRA_OPTIMIZER_DIR", bin.path().c_str(), 1);
        // A value inherited from the developer's shell would make publish() pick sceneslim instead
        // of the sceneslimw script that fakeOptimizer writes.
        unsetenv("TARNEL_CONSOLE");
        mkdir(pubDir().c_str(), 0755);

        root = new ZvGroup;
        // The fixture holds its own reference for the whole test; TearDown gives it back with
        // unref().
        root->ref();
        root->setName(SbName("DOC__PUBLISH_ROOT"));
        auto* child = new ZvGroup;
        // This name must be absent from the published world; the first test uses that to show that
        // names were shortened.
        child->setName(SbName("Furniture"));
        root->addChild(child);
        files.setPublishRoot(root);
        files.init();
        files.setCompressed(false);
        // A fatal failure here skips the test body but still runs TearDown, so this step comes
        // after root has been created and referenced.
        ASSERT_TRUE(files.setPublishFile(pubDir() + "world.wrl"));
    }
    void TearDown() override {
        root->unref();
        unsetenv("NIMBRA_OPTIMIZER_DIR");
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    std::string pubDir() const { return site.path() + "/pub/"; }
    // A stand-in optimiser: a shell script that runs `body` with the input
    // and output world as $1 and $2.
    void fakeOptimizer(const std::string& body) {
        // The exit status of the body becomes the script's own, which is how a test chooses the
        // optimiser's return code.
        const std::string path = bin.write("sceneslimw", "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
    }
    std::string published() const { return site.read("pub/world.wrl"); }
    // Joins the names with a space after each, so a directory holding just the world gives
    // "world.wrl " with the trailing space. readdir promises no order, so compare the result only
    // with zero or one name. Names starting with a dot are left out, and a directory that cannot
    // be opened gives an empty string.
    std::string entries(const std::string& dir) const {
        std::string names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* entry = readdir(d))
                if (entry->d_name[0] != '.') names += entry->d_name + std::string(" ");
            closedir(d);
        }
        return names;
    }

    // Three separate directories, so that a listing of temp shows what publishing left there
    // without the optimiser scripts or the published files mixed in.
    testsupport::ScratchDir temp{"kxpublish-tmp"};
    testsupport::ScratchDir bin{"kxpublish-bin"};
    testsupport::ScratchDir site{"kxpublish-site"};
    std::string savedTmp;
    bool hadTmp = false;
    FileMessages messages;
    Harness harness;
    // Declared after the messages and the harness, so it is constructed after them and destroyed
    // before them.
    KxFileMgr files{nullptr};
    ZvGroup* root = nullptr;
};

TEST_F(KxFilePublishTest, OptimiserExitDecidesWhichWorldIsPublished) {
    struct Case {
        const char* name;
        std::string script;  // empty: no optimiser at all
        bool optimised;
        std::string diagnostic;
    };
    // The "exit 0" script writes a complete marked world and must still be rejected, which shows
    // that the return code decides and not the presence of output. Exit codes reach the parent as
    // one unsigned byte, so -2 arrives as 256 - 2 = 254 and -3 as 253.
    const Case cases[] = {
        {"exit 1 is success", "cp \"$1\" \"$2\"; echo 'DEF OPTIMISED Group { }' >> \"$2\"; exit 1",
         true, ""},
        {"exit 0", "cp \"$1\" \"$2\"; echo 'DEF OPTIMISED Group { }' >> \"$2\"; exit 0", false,
         "Got return code 0 from spawing sceneslim, using unoptimized file\n"},
        {"exit -2", "exit 254", false,
         "Got return code 254 from spawing sceneslim, using unoptimized file\n"},
        {"exit -3", "exit 253", false,
         "Got return code 253 from spawing sceneslim, using unoptimized file\n"},
        {"no optimiser", "", false, "Could not find program sceneslimw, using unoptimized file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's script; otherwise the last case would still find an
        // optimiser.
        std::remove(bin.file("sceneslimw").c_str());
        if (!c.script.empty()) fakeOptimizer(c.script);
        // From the second case on, the world there is the one this
        // document published, so no question is asked.
        testsupport::StreamCapture err(stderr);
        // The result is kept until the captured text has been fetched, so that a failing assertion
        // can print the diagnostics.
        const bool ok = files.publish();
        const std::string diagnostics = err.text();
        ASSERT_TRUE(ok) << diagnostics;
        EXPECT_EQ(diagnostics.find(c.diagnostic) != std::string::npos, true) << diagnostics;
        const std::string world = published();
        // Only the script adds this marker, so it tells the optimiser's output from the fallback
        // file.
        EXPECT_EQ(world.find("OPTIMISED") != std::string::npos, c.optimised) << world;
        // Names were shortened before the optimiser saw the world.
        EXPECT_EQ(world.find("Furniture"), std::string::npos);
        // Nothing is left behind in the temporary directory.
        EXPECT_EQ(entries(temp.path()), "");
        EXPECT_EQ(entries(pubDir()), "world.wrl ");
    }
}

TEST_F(KxFilePublishTest, ConsoleSettingRunsTheConsoleOptimiser) {
    // This sceneslimw would only lead to the unoptimised fallback, so the CONSOLE marker can come
    // from nowhere but sceneslim.
    fakeOptimizer("exit 0");
    const std::string console =
        bin.write("sceneslim",
                  "#!/bin/sh\ncp \"$1\" \"$2\"; echo 'DEF CONSOLE Group { }' >> \"$2\"; exit 1\n");
    chmod(console.c_str(), 0755);
    setenv("TARNEL_CONSOLE", "", 1);
    testsupport::StreamCapture err(stderr);
    const bool ok = files.publish();
    // Cleared before the assertion, because a fatal assertion returns from the test at once.
    unsetenv("TARNEL_CONSOLE");
    err.text();
    ASSERT_TRUE(ok);
    EXPECT_NE(published().find("CONSOLE"), std::string::npos);
}

TEST_F(KxFilePublishTest, FailedActPutsThePublishDirectoryBack) {
    site.write("pub/world.wrl", "#VRML V2.0 utf8\n# the old world\n");
    const std::string image = site.write("media/photo.gif", "GIF89a");
    files.ref(image);
    // The image has to be a copied file: deleting its source could not make the act fail if
    // nothing were to be copied.
    ASSERT_TRUE(files.get(image)->isCopy());
    // The image goes away after it was found and before it is copied, so
    // its act fails after the main world's succeeded.
    fakeOptimizer("rm -f '" + image + "'; cp \"$1\" \"$2\"; exit 1");
    // Prompt 18 appears because a world this document did not publish is already there. Answering
    // yes lets publishing go on to the image, whose failure is reported by prompt 21.
    harness.prompts().expect({"file", 18}).answer(plat::ui::IDYES);
    harness.prompts().expect({"file", 21}).answer(plat::ui::IDOK);
    testsupport::StreamCapture err(stderr);
    EXPECT_FALSE(files.publish());
    err.text();
    EXPECT_EQ(published(), "#VRML V2.0 utf8\n# the old world\n");
    // Neither the new world nor a partial photo.gif may remain beside the restored file.
    EXPECT_EQ(entries(pubDir()), "world.wrl ");
    EXPECT_EQ(entries(temp.path()), "");
}

TEST_F(KxFilePublishTest, FailedPreparationKeepsTheOldWorld) {
    site.write("pub/world.wrl", "#VRML V2.0 utf8\n# the old world\n");
    // A foreign file under the image's published name, so the image raises the same question as
    // the world does.
    site.write("pub/photo.gif", "someone else's photo");
    files.ref(site.write("media/photo.gif", "GIF89a"));
    fakeOptimizer("cp \"$1\" \"$2\"; exit 1");
    // The main world is prepared (its old copy moved to the backup), then
    // the user stops at the image's question.
    harness.prompts().expect({"file", 18}).answer(plat::ui::IDYES);
    // The same prompt is queued twice: the first answer goes to the world and this one to the
    // image.
    harness.prompts().expect({"file", 18}).answer(plat::ui::IDCANCEL);
    testsupport::StreamCapture err(stderr);
    EXPECT_FALSE(files.publish());
    err.text();
    EXPECT_EQ(published(), "#VRML V2.0 utf8\n# the old world\n");
    EXPECT_EQ(site.read("pub/photo.gif"), "someone else's photo");
    EXPECT_EQ(entries(temp.path()), "");
}

TEST_F(KxFilePublishTest, FailuresNameTheFileAndFolderTheUserChose) {
    {
        // The world cannot be written where the user chose, as on a full
        // disk: its name leads into a folder that is not there.
        fakeOptimizer("cp \"$1\" \"$2\"; exit 1");
        // Writing through a dangling link tries to create its target, which fails without gone/
        // whatever rights the tests run with. Only prompt 21 is queued, so the link must not be
        // taken for an existing world.
        ASSERT_EQ(symlink((pubDir() + "gone/world.wrl").c_str(), (pubDir() + "world.wrl").c_str()),
                  0);
        harness.prompts().expect({"file", 21}).answer(plat::ui::IDOK);
        testsupport::StreamCapture err(stderr);
        EXPECT_FALSE(files.publish());
        err.text();
        ASSERT_EQ(harness.prompts().shown().size(), 1u);
        // The message has to give the path the user chose, not a temporary name or the target of
        // the link.
        EXPECT_EQ(harness.prompts().shown()[0].request.text,
                  "The file " + pubDir() + "world.wrl could not be published.");
        EXPECT_EQ(entries(temp.path()), "");
    }
    {
        // A folder that refuses to let its file go (a read-only file system,
        // which refuses the super-user too): the old file is kept.
        harness.prompts().clear();
        ASSERT_TRUE(files.setPublishFile("/proc/version"));
        // Yes is needed to get past the question about the existing file and reach the attempt to
        // replace it.
        harness.prompts().expect({"file", 18}).answer(plat::ui::IDYES);
        harness.prompts().expect({"file", 36}).answer(plat::ui::IDOK);
        testsupport::StreamCapture err(stderr);
        EXPECT_FALSE(files.publish());
        err.text();
        // The list was cleared above, so index 0 is the question and index 1 the refusal.
        ASSERT_EQ(harness.prompts().shown().size(), 2u);
        EXPECT_EQ(harness.prompts().shown()[1].request.text,
                  "The folder /proc/ does not let its files be replaced. Nothing was published.");
        EXPECT_EQ(entries(temp.path()), "");
    }
}

TEST_F(KxFilePublishTest, RefusalsBeforeAnythingIsTouched) {
    ASSERT_TRUE(files.setPublishFile(""));
    EXPECT_EQ(files.getPubDir(), "");
    harness.prompts().expect({"file", 13}).answer(plat::ui::IDOK);
    EXPECT_FALSE(files.publish());
    EXPECT_EQ(entries(temp.path()), "");

    // A location without a directory part changes nothing.
    EXPECT_FALSE(files.setPublishFile("world.wrl"));
    EXPECT_EQ(files.getPublishFile(), pubDir() + "world.wrl");
}

TEST_F(KxFilePublishTest, UniqueNamesAreMadeNotGuessed) {
    std::string first, second;
    ASSERT_TRUE(KxMainFile::generateUniqueWrl(first));
    ASSERT_TRUE(KxMainFile::generateUniqueWrl(second));
    EXPECT_NE(first, second);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind(temp.path() + "/velora_publish", 0), 0u);
    EXPECT_EQ(first.substr(first.size() - 4), ".wrl");
    struct stat status {};
    // The file already exists when the call returns, which reserves the name; the caller has to
    // remove it.
    EXPECT_EQ(stat(first.c_str(), &status), 0);
    std::remove(first.c_str());
    std::remove(second.c_str());

    // With an unusable TMPDIR the call fails and clears its argument, which still held the earlier
    // name, instead of trying another directory.
    setenv("TMPDIR", (temp.path() + "/missing").c_str(), 1);
    EXPECT_FALSE(KxMainFile::generateUniqueWrl(first));
    EXPECT_EQ(first, "");
}

TEST_F(KxFilePublishTest, RealOptimiserWorldLoadsInThePlayer) {
    // Replaces the directory set in SetUp with the one holding the built programs; TearDown unsets
    // it again.
    setenv("NIMBRA_OPTIMIZER_DIR", NIMBRA_BIN_DIR, 1);
    testsupport::StreamCapture err(stderr);
    const bool ok = files.publish();
    const std::string diagnostics = err.text();
    ASSERT_TRUE(ok) << diagnostics;
    // The fallback messages checked in the first test contain this word, so its absence means the
    // optimiser's result was accepted.
    EXPECT_EQ(diagnostics.find("unoptimized"), std::string::npos) << diagnostics;
    // Leak detection is turned off because a leak report would change the player's exit status,
    // the only thing checked here.
    const std::string load = std::string("ASAN_OPTIONS=detect_leaks=0 ") + NIMBRA_BIN_DIR +
                             "/playerload '" + pubDir() + "world.wrl' >/dev/null 2>&1";
    EXPECT_EQ(std::system(load.c_str()), 0) << load << "\n" << published();
}

}  // namespace

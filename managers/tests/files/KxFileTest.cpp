/*
 * Checks the records KxFileMgr keeps for the files of a document: the type taken from a path, the
 * children found by discovery, the choice between copying and linking, and the steps that publish
 * one file. ref() creates a record and get() looks it up by path, giving null once the record is
 * gone. A single file is published by discover(), prePublish() with a backup directory,
 * execPublish() and cleanupPublish(), with undoPublish() before the cleanup to take the change
 * back.
 */
#include "FileMessages.h"

#include <gtest/gtest.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvDB.h>
#include <testsupport/ScratchDir.h>

#include <sys/stat.h>
#include <utime.h>

#include <string>

namespace {

using plat::ui::testing::Harness;

class KxFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override { files.init(); }
    std::string path(const std::string& name) const { return site.file(name); }

    testsupport::ScratchDir site{"kxfile-records"};
    FileMessages messages;
    Harness harness;
    KxFileMgr files{nullptr};
};

TEST_F(KxFileTest, TypesFollowTheExtension) {
    struct Case {
        const char* file;
        const char* type;
        const char* subtype;
    };
    // The type comes from the path alone, so the files need not exist. Upper case is accepted,
    // .jpeg is not a known extension, and the dot in "/a.b/noext" belongs to a directory and must
    // not count.
    const Case cases[] = {
        {"/a/photo.JPG", "Image", "JPEG"},
        {"/a/clip.jpeg", "", ""},
        {"/a/song.mid", "Sound", "MIDI"},
        {"/a/world.wrl", "VRML world", ""},
        {"/a.b/noext", "", ""},
        {"/a/dot.", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        files.ref(c.file);
        KxFile* file = files.get(c.file);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::string(QbCharString(file->getType())), c.type);
        EXPECT_EQ(std::string(QbCharString(file->getSubtype())), c.subtype);
    }
}

TEST_F(KxFileTest, DiscoveryFollowsWhatAWorldRefersTo) {
    site.write("tex.png", "not really a picture");
    const std::string world = site.write("world.wrl",
                                         "#VRML V2.0 utf8\nShape { appearance Appearance { texture "
                                         "ImageTexture { url \"tex.png\" } } }\n"
                                         "Anchor { url \"http://example.com/next.wrl\" }\n");
    // The relative url is resolved against the world's own directory. The http link gets no
    // record, which leaves two: the world and its texture.
    files.ref(world);
    ASSERT_TRUE(files.discover());
    KxFile* texture = files.get(path("tex.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getTotalUses(), 1u);
    // getUses() stays 0 because the test never called ref() on the texture; its one total use
    // comes from the world.
    EXPECT_EQ(texture->getUses(), 0u);
    EXPECT_EQ(files.get(world)->getChildren().size(), 1u);
    EXPECT_EQ(files.getFiles().size(), 2u);
    EXPECT_TRUE(texture->isValid());

    // Unchanged: nothing is asked again, the children stay.
    ASSERT_TRUE(files.get(world)->discover());
    // The same pointer shows that the record was kept, not dropped and made again.
    EXPECT_EQ(files.get(path("tex.png")), texture);
    EXPECT_EQ(texture->getTotalUses(), 1u);

    // Linked, the world brings no children; the texture's record goes.
    ASSERT_TRUE(files.get(world)->setCopy(false));
    EXPECT_EQ(files.get(path("tex.png")), nullptr);
    // Gives back the use taken by ref(world) above; with no use left, the record goes.
    files.unref(world);
    EXPECT_TRUE(files.getFiles().empty());
}

TEST_F(KxFileTest, MovingThePublishLocationAsksAndSwitches) {
    // a.gif already lies in the future publish directory, so its published copy would land on the
    // file itself. That is why it has to change from copied to linked, while b.gif stays copied.
    files.ref(path("pub/a.gif"));
    files.ref(path("media/b.gif"));
    KxFile* inside = files.get(path("pub/a.gif"));
    ASSERT_TRUE(inside->isCopy());

    // Cancel: the location and the choices stay.
    harness.prompts().expect({"file", 22}).answer(plat::ui::IDCANCEL);
    EXPECT_FALSE(files.setPublishFile(path("pub/world.wrl")));
    EXPECT_EQ(files.getPubDir(), "");
    EXPECT_TRUE(inside->isCopy());

    // The cancelled attempt left nothing changed, so the same call asks again.
    harness.prompts().expect({"file", 22}).answer(plat::ui::IDOK);
    ASSERT_TRUE(files.setPublishFile(path("pub/world.wrl")));
    EXPECT_EQ(files.getPubDir(), path("pub/"));
    EXPECT_EQ(files.getPublishFile(), path("pub/world.wrl"));
    EXPECT_FALSE(inside->isCopy());
    EXPECT_TRUE(files.get(path("media/b.gif"))->isCopy());
}

TEST_F(KxFileTest, PublishedCopyChangedElsewhereIsAskedAbout) {
    site.write("media/b.gif", "GIF89a");
    files.ref(path("media/b.gif"));
    // The location is accepted before pub/ exists; the directory is needed only once the copy is
    // made.
    ASSERT_TRUE(files.setPublishFile(path("pub/world.wrl")));
    mkdir(path("pub").c_str(), 0755);
    KxFile* image = files.get(path("media/b.gif"));
    ASSERT_TRUE(image->discover());
    // The argument is the backup directory, with its closing slash. Nothing is published yet, so
    // there is nothing to back up.
    ASSERT_TRUE(image->prePublish(site.path() + "/"));
    ASSERT_TRUE(image->execPublish());
    ASSERT_TRUE(image->cleanupPublish());
    const std::string copy = image->getPublishFile();
    EXPECT_EQ(site.read("pub/b.gif"), "GIF89a");

    // Someone edits the published copy later: the user keeps it.
    site.write("pub/b.gif", "edited");
    // Moves the file time 100 seconds past the recorded publish time; an edit within the same
    // second could look unchanged.
    const utimbuf later{image->getPublishTime() + 100, image->getPublishTime() + 100};
    ASSERT_EQ(utime(copy.c_str(), &later), 0);
    // No keeps the edited copy, yet both following steps still succeed: declining is not a
    // failure.
    harness.prompts().expect({"file", 19}).answer(plat::ui::IDNO);
    ASSERT_TRUE(image->prePublish(site.path() + "/"));
    ASSERT_TRUE(image->execPublish());
    EXPECT_EQ(site.read("pub/b.gif"), "edited");

    // Replaced, then undone: the edited copy comes back from the backup.
    testsupport::ScratchDir backup("kxfile-backup");
    harness.prompts().expect({"file", 19}).answer(plat::ui::IDYES);
    ASSERT_TRUE(image->prePublish(backup.path() + "/"));
    // The backup is already in place after prePublish(), before execPublish() overwrites the
    // published copy.
    EXPECT_EQ(backup.read("b.gif"), "edited");
    ASSERT_TRUE(image->execPublish());
    EXPECT_EQ(site.read("pub/b.gif"), "GIF89a");
    ASSERT_TRUE(image->undoPublish());
    EXPECT_EQ(site.read("pub/b.gif"), "edited");
    ASSERT_TRUE(image->cleanupPublish());
    // Cleanup removes the backup, so undoPublish() has to come before it.
    EXPECT_EQ(backup.read("b.gif"), "");
}

}  // namespace

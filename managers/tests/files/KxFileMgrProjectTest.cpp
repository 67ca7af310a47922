/*
 * Checks that a project survives being written and read: the section of file records, the headers
 * and names in the written world, and what is left on disk when a write fails. The fixture builds
 * a small scene and a manager without a KxMetaMgr; the last test adds one, to see how saving
 * treats effects that are in the middle of an edit. A record's uses are counted by ref and unref,
 * stored in the section, and claimed again by the elements that are created after a read.
 */
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <gtest/gtest.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <dirent.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

class KxFileMgrProjectTest : public ::testing::Test {
protected:
    // The scene library has to be ready before the first node is made, and once for the whole
    // suite is enough.
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        // This text becomes the second comment line in the header of a saved project, which
        // WrittenWorldHeadersAndEmptyWorld compares.
        ZvDB::setSubHeaderString(SbString("Nimbra Velora V1.0\n"));
        files.setDataDir("/opt/velora/data");
        files.init();
    }
    void TearDown() override {
        // The hook is static, so it is cleared here as well, in case a failed assertion ended a
        // test before its own reset.
        KxFileMgr::setWriteFaultHook(nullptr);
        if (scene != nullptr) scene->unref();
    }
    // A small published part: a named group with a child group.
    ZvNode* publishPart() {
        auto* root = new ZvGroup;
        // Nodes start with no references. This one, given back in TearDown, keeps the scene alive
        // when a save refs and unrefs the root.
        root->ref();
        root->setName(SbName("DOC__PUBLISH_ROOT"));
        auto* child = new ZvGroup;
        child->setName(SbName("LongDescriptiveName"));
        root->addChild(child);
        scene = root;
        return root;
    }
    std::string section(KxFileMgr& mgr, const std::string& project) {
        std::ostringstream out;
        mgr.write(out, project);
        return out.str();
    }
    // Lists the names in a folder, each followed by a blank. Hidden names are left out, except
    // those with p as the second letter, so a left-over file named that way makes the comparison
    // fail.
    std::string fileNames(const std::string& folder) {
        std::string names;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* entry = readdir(d))
                if (entry->d_name[0] != '.' || entry->d_name[1] == 'p')
                    names += entry->d_name + std::string(" ");
            closedir(d);
        }
        return names;
    }

    KxFileMgr files{nullptr};
    ZvGroup* scene = nullptr;
    testsupport::ScratchDir dir{"kxfile-project"};
};

TEST_F(KxFileMgrProjectTest, EmptyDocumentSection) {
    EXPECT_TRUE(files.isCompressed());
    // The first line has the publish directory, the compression flag and the number of records. An
    // empty entry and its child count follow even when that number is 0.
    EXPECT_EQ(section(files, "/home/ann/site/world.vlr"), "'' 1 0\n'' '' 0 0 1 0 0 \n0 \n");
    // setVlrFile was not called; the project directory comes from the path given to write.
    EXPECT_EQ(files.getProjectDir(), "/home/ann/site/");
}

TEST_F(KxFileMgrProjectTest, SectionRoundTripsRecordsAndClaimsUses) {
    files.setVlrFile("/home/ann/site/world.vlr");
    files.ref("/home/ann/site/media/it's.gif");
    // The URL and the plain path name the same file, so this adds a second use to one record.
    files.ref("file:///home/ann/site/media/it's.gif");
    // A child use makes a record but does not count as a use, hence the 0 expected for it after
    // reading.
    files.refChild("/srv/shared/texture.png");
    ASSERT_NE(files.get("/home/ann/site/media/it's.gif"), nullptr);
    EXPECT_EQ(files.get("/home/ann/site/media/it's.gif")->getUses(), 2u);
    files.setCompressed(false);
    const std::string text = section(files, "/home/ann/site/world.vlr");
    EXPECT_NE(text.find("'<VLR Relative>/media/it''s.gif' "), std::string::npos) << text;
    EXPECT_EQ(text.substr(0, 7), "'' 0 2\n");

    KxFileMgr opened(nullptr);
    opened.setDataDir("/opt/velora/data");
    std::istringstream in(text);
    ASSERT_TRUE(opened.read(in, "/home/ann/site/world.vlr", 25, false));
    EXPECT_FALSE(opened.isCompressed());
    KxFile* image = opened.get("/home/ann/site/media/it's.gif");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getUses(), 2u);
    // Reading restores the count and also marks it as waiting to be claimed. Without that, the
    // elements created next would raise it from 2 to 4.
    EXPECT_EQ(image->getUsesToClaim(), 2u);
    ASSERT_NE(opened.get("/srv/shared/texture.png"), nullptr);
    EXPECT_EQ(opened.get("/srv/shared/texture.png")->getUses(), 0u);

    // The two elements created again claim the counted uses.
    opened.ref("/home/ann/site/media/it's.gif");
    opened.ref("/home/ann/site/media/it's.gif");
    EXPECT_EQ(image->getUses(), 2u);
    EXPECT_EQ(image->getUsesToClaim(), 0u);
    // Two uses were left and none to claim, so the second unref brings the count to 0 and removes
    // the record.
    opened.unref("/home/ann/site/media/it's.gif");
    opened.unref("/home/ann/site/media/it's.gif");
    EXPECT_EQ(opened.get("/home/ann/site/media/it's.gif"), nullptr);

    // Importing the same project into a document that uses the image adds
    // the counts to its one record.
    KxFileMgr importing(nullptr);
    importing.setVlrFile("/home/ann/site/world.vlr");
    importing.ref("/home/ann/site/media/it's.gif");
    std::istringstream again(text);
    ASSERT_TRUE(importing.read(again, "/home/ann/site/world.vlr", 25, true));
    EXPECT_EQ(importing.getFiles().size(), 2u);
    // One use from the open document and two from the imported section.
    EXPECT_EQ(importing.get("/home/ann/site/media/it's.gif")->getUses(), 3u);
    // An import keeps the document's own setting, although the section says 0.
    EXPECT_TRUE(importing.isCompressed());
}

TEST_F(KxFileMgrProjectTest, ReadRefusesBrokenSectionsAndSkipsOldString) {
    struct Case {
        const char* name;
        std::string text;
        long version;
        bool ok;
    };
    // Version 15 starts with a string that is read and dropped, so /pub/ must still end up as the
    // publish directory. The other rows each break off or go wrong at a later point. The last one
    // claims 999999999 children and supplies one, so reading has to stop when the text runs out
    // instead of relying on the count.
    const Case cases[] = {
        {"version 15 has one more string first", "'old' '/pub/' 1 0\n'' '' 0 0 1 0 0 \n0 \n", 15,
         true},
        {"unclosed publish directory", "'/pub/ 1 0\n", 25, false},
        {"missing counts", "'' x", 25, false},
        {"record cut short", "'' 1 1\n'' '' 0 0 1 0 0 \n0 \n'/a.gif' 'x", 25, false},
        {"more children than written", "'' 1 0\n'' '' 0 0 1 0 0 \n999999999 'a' \n", 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each row, so a half-read section cannot affect the next.
        KxFileMgr mgr(nullptr);
        std::istringstream in(c.text);
        EXPECT_EQ(mgr.read(in, "/home/ann/p.vlr", c.version, false), c.ok);
        if (c.ok) {
            EXPECT_EQ(mgr.getPubDir(), "/pub/");
        }
    }
}

TEST_F(KxFileMgrProjectTest, WrittenWorldHeadersAndEmptyWorld) {
    ZvNode* root = publishPart();
    const std::string path = dir.file("world.wrl");
    ASSERT_TRUE(files.saveToPath(path, root, KxFileMgr::WRITE_PROJECT, 0));
    const std::string text = dir.read("world.wrl");
    // The 56 characters are the whole project header, which has the version v25 and the sub-header
    // line. The export header below is 30 characters long and has neither.
    EXPECT_EQ(text.substr(0, 56), "#VRML V2.0 utf8 Nimbra Velora v25\n\n#Nimbra Velora V1.0\n\n")
        << text;
    EXPECT_NE(text.find("DEF LongDescriptiveName Group"), std::string::npos);
    EXPECT_EQ(files.getMainSize(), 0u);

    ASSERT_TRUE(files.saveToPath(path, root, KxFileMgr::WRITE_EXPORT, 0));
    EXPECT_EQ(dir.read("world.wrl").substr(0, 30), "#VRML V2.0 utf8 Nimbra Velora\n");

    // Compressed: shorter, names shortened, the size before compression kept.
    files.setPublishRoot(root);
    ASSERT_TRUE(files.openStdioFile(0, path));
    ASSERT_TRUE(files.writeDoc(0, 1));
    const std::string shortened = dir.read("world.wrl");
    // getMainSize was 0 after the uncompressed saves. Now it holds the size before compression,
    // which is why it exceeds the size of the file on disk.
    EXPECT_EQ(files.getMainSize(), files.getSizeOfFile());
    EXPECT_LT(shortened.size(), files.getMainSize());
    EXPECT_EQ(shortened.find("LongDescriptiveName"), std::string::npos);
    // The reference to names is consistent but short: DOC__PUBLISH_ROOT is written as f and
    // LongDescriptiveName as h.
    EXPECT_NE(shortened.find("DEF f Group {\nchildren DEF h Group {\n}\n}\n"), std::string::npos)
        << shortened;

    ASSERT_TRUE(files.openStdioFile(0, path));
    ASSERT_TRUE(files.writeDefault());
    const std::string empty = dir.read("world.wrl");
    EXPECT_EQ(empty.size(), 150u);
    EXPECT_EQ(empty.substr(0, 34), "#VRML V2.0 utf8\n\tDEF Root Group {\n");
    // The default world is read back to show that its text is valid and not just of the right
    // length.
    SoInput in;
    in.setBuffer(empty.data(), empty.size());
    ZvFileContext context;
    ZvNode* read = ZvDB::read(&in, &context);
    ASSERT_NE(read, nullptr);
    // The pair takes the count from 0 to 1 and back, which deletes the node that was read.
    read->ref();
    read->unref();
    EXPECT_FALSE(files.writeDefault());  // nothing open any more
}

TEST_F(KxFileMgrProjectTest, FailedSaveKeepsThePreviousProject) {
    ZvNode* root = publishPart();
    const std::string path = dir.write("project.vlr", "previous project\n");
    // Every write is refused from the first one on, so anything written straight into project.vlr
    // would have destroyed the old text.
    KxFileMgr::setWriteFaultHook([](std::size_t) { return false; });
    EXPECT_FALSE(files.saveToPath(path, root, KxFileMgr::WRITE_PROJECT, 0));
    EXPECT_EQ(dir.read("project.vlr"), "previous project\n");
    // No half-written file may stay beside the project either.
    EXPECT_EQ(fileNames(dir.path()), "project.vlr ");

    KxFileMgr::setWriteFaultHook(nullptr);
    EXPECT_FALSE(files.saveToPath(dir.file("no-such-dir/project.vlr"), root, 0, 0));
    ASSERT_TRUE(files.saveToPath(path, root, KxFileMgr::WRITE_PROJECT, 0));
    EXPECT_NE(dir.read("project.vlr"), "previous project\n");
    EXPECT_EQ(fileNames(dir.path()), "project.vlr ");
}

TEST_F(KxFileMgrProjectTest, SaveOntoAFullDeviceFails) {
    // /dev/full takes the open and fails every write with ENOSPC.
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr) << "/dev/full is needed for this test";
    // So small a text can sit in the stream's buffer without an error, so writeToFile must flush
    // before it reports. It leaves the stream open for the caller to close.
    EXPECT_FALSE(files.writeToFile(full, publishPart(), KxFileMgr::WRITE_PROJECT, 0));
    std::fclose(full);
}

TEST_F(KxFileMgrProjectTest, DatabasePrototypeHasOneStringField) {
    // The real file from the data directory is loaded, so a change to that prototype's fields
    // shows up here.
    const std::string path = std::string(NIMBRA_DATA_DIR) + "/protos/databaseProto.wrl";
    ZvProtoDef* def = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("database"));
    ASSERT_NE(def, nullptr) << path;
    const SoFieldData* fields = def->getFieldData();
    ASSERT_EQ(fields->getNumFields(), 1);
    EXPECT_NE(dynamic_cast<SoSFString*>(fields->getField(def, 0)), nullptr);
    def->unref();
}

// An effect that, while it edits, moves a node of the published part, as a
// light's clone switches the light off.
class EditingEffect : public KxEffect {
public:
    EditingEffect(KxMetaMgr* meta, ZvTransform* shown) : KxEffect(meta), xform(shown) {}
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return nullptr; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void attachEffectXform() override {
        // Attaching twice does nothing, so attaches counts real changes from detached to attached
        // only.
        if (attached != 0) return;
        attached = 1;
        ++attaches;
        // A value that is easy to find in the saved text if the edit leaks into it.
        xform->translation.setValue(9, 9, 9);
    }
    void detachEffectXform() override {
        if (attached == 0) return;
        attached = 0;
        xform->translation.setValue(0, 0, 0);
    }
    int getXformIsAttached() const override { return attached; }

    ZvTransform* xform;
    int attached = 0;
    int attaches = 0;
};

TEST_F(KxFileMgrProjectTest, SavingWritesAssetsAsTheyAreWithoutEditing) {
    ZvNode* root = publishPart();
    auto* lamp = new ZvTransform;
    lamp->setName(SbName("Lamp"));
    static_cast<ZvGroup*>(root)->addChild(lamp);
    KxMetaMgr meta;
    // Both managers are created on the same meta, which is how the save can reach the effects.
    auto* owned = new KxFileMgr(&meta);
    auto* effects = new KxEffectMgr(&meta);
    auto* editing = new EditingEffect(&meta, lamp);
    // It shares the lamp but is never attached, so a save that attached every effect afterwards
    // would raise its count above 0.
    auto* idle = new EditingEffect(&meta, lamp);
    effects->addEffect(editing, 1);
    effects->addEffect(idle, 1);
    editing->attachEffectXform();

    const std::string path = dir.file("edited.wrl");
    ASSERT_TRUE(owned->saveToPath(path, root, KxFileMgr::WRITE_PROJECT, 0));
    const std::string text = dir.read("edited.wrl");
    EXPECT_EQ(text.find("9 9 9"), std::string::npos) << text;
    EXPECT_NE(text.find("DEF Lamp Transform"), std::string::npos) << text;
    // Editing goes on after the save; the effect that was not editing
    // is left alone.
    EXPECT_EQ(editing->getXformIsAttached(), 1);
    // Once above and once after the save. The second attach can only count if the effect was
    // detached in between.
    EXPECT_EQ(editing->attaches, 2);
    EXPECT_EQ(lamp->translation.getValue(), SbVec3f(9, 9, 9));
    EXPECT_EQ(idle->attaches, 0);
    // The effects point at the lamp and at meta, so they go while both still exist.
    effects->deleteAllEffects();
}

}  // namespace

/*
 * Tests pasting from a copy file and copying a selection into one. The paste tests write a small
 * scene by hand, with a scene part and a text of records that refer to the same element numbers,
 * then check position, identity, accepted headers and undo. The copy tests write through the real
 * command using the database definition loaded from the data folder, and check what lands in the
 * file and how elements are ordered.
 */
#include <selection/KxCopySelectionCmd.h>
#include <selection/KxPasteElementsCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxProtoFile.h>
#include <gtest/gtest.h>
#include <linkgraph/KxLGWidget.h>
#include <managers/KxFileMgr.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/TestPaths.h>

#include <string>

namespace {

class KxPasteElementsCmdTest : public KxCmdTestDoc {
protected:
    // The static registers the type once per process although set-up runs for each test. The
    // creator must return a new group, since this is how a record's type name becomes an object.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        // The program registers element types at start-up; records are
        // read by type name.
        static const KxElementType pastedType = KxElementType::createType(
            KxBasicGroupAsset::getClassTypeId(), "KxPasteTestGroup",
            [](KxMetaMgr* m) -> KxElement* { return new KxTestGroup(m); });
        ASSERT_FALSE(pastedType.isBad());
    }

    // A copy file holding one group asset, number 7 in the file, placed at
    // (1, 2, 3).
    std::string copyFile(const std::string& header,
                         const std::string& records = "PasteTestGroup 7  -1 \n\t0\n0 ") {
        // The record's number 7 has to match the 7 in ASSETX7, ASSETSX7 and ASSET7, because the
        // record and its scene nodes are tied together by that number. The translation sits on the
        // outer transform, the one the paste shifts.
        return scratch.write(
            "copy.wrl", header +
                            "\nPROTO database [ field SFString text \"\" ] { Group {} }\n"
                            "PROTO G [ exposedField MFNode children [] ] "
                            "{ Group { children IS children } }\n"
                            "Group { children DEF ASSETX7 Transform { translation 1 2 3 "
                            "children DEF ASSETSX7 Transform { children DEF ASSET7 G {} } } }\n"
                            "Group { children DEF DOC__DATABASE_PROTO database { text \"" +
                            records + "\" } }\n");
    }

    // The count is the caller's running number of pastes and scales the shift; it does not make
    // one command paste several times. A count of 0 leaves the asset at the position in the file.
    KxPasteElementsCmd* paste(const std::string& path, unsigned long count) {
        auto* cmd = new KxPasteElementsCmd(QbString(""), &meta);
        cmd->setTempFileName(QbString(path.c_str()));
        cmd->setNumTimesPasted(count);
        return cmd;
    }
};

TEST_F(KxPasteElementsCmdTest, RepeatedPastesStepTangibleAssetsAndGetFreshIdentities) {
    const std::string path = copyFile("#VRML V2.0 utf8 Nimbra Velora v25");
    std::vector<KxAsset*> pasted;
    for (unsigned long n = 1; n <= 3; ++n) {
        KxPasteElementsCmd* cmd = paste(path, n);
        ASSERT_EQ(run(cmd), QbCmd::Executed) << n;
        ASSERT_EQ(cmd->getElementsToSelect().size(), 1u);
        auto* asset = static_cast<KxAsset*>(cmd->getElementsToSelect()[0]);
        EXPECT_EQ(top->getAssetList().back(), asset);
        const SbVec3f at = asset->getTransform()->translation.getValue();
        // The shift is measured from the position in the file, not from the previous paste. For n
        // = 2 it is 0.2777778, so (1, 2, 3) becomes about (1.278, 1.722, 3).
        const float step = static_cast<float>(n) * 0.1388889f;
        EXPECT_NEAR(at[0], 1 + step, 1e-5) << n;
        EXPECT_NEAR(at[1], 2 - step, 1e-5) << n;
        EXPECT_NEAR(at[2], 3, 1e-6) << n;
        EXPECT_TRUE(asset->isDefaultName());
        // All three pastes read number 7 from the same file, so ids and default name numbers must
        // be assigned afresh or they would collide.
        for (KxAsset* before : pasted) {
            EXPECT_NE(asset->getId()->getIdNum(), before->getId()->getIdNum());
            EXPECT_NE(asset->getDefaultNameIndex(), before->getDefaultNameIndex());
        }
        pasted.push_back(asset);
    }
    EXPECT_EQ(top->getSize(), 3);

    // Undo takes the last paste out; redo brings back the same object.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(top->getSize(), 2);
    EXPECT_EQ(redo(), QbCmd::Executed);
    ASSERT_EQ(top->getSize(), 3);
    // The same pointer as before, so the command has to keep the object alive while it is undone.
    EXPECT_EQ(top->get(2), pasted[2]);
}

TEST_F(KxPasteElementsCmdTest, HeaderVersionDecidesWhetherToPaste) {
    struct Row {
        const char* header;
        QbCmd::Result result;
    };
    // Version 25 is accepted and 26 refused as too new, and a version that is negative or not a
    // number is refused as well. The accepted rows include headers from which no version can be
    // read.
    const Row rows[] = {
        {"#VRML V2.0 utf8 Nimbra Velora v25", QbCmd::Executed},
        {"#VRML V2.0 utf8 Nimbra Vel Ora v25", QbCmd::Executed},
        // Unrecognised headers read as the newest version.
        {"#VRML V2.0 utf8", QbCmd::Executed},
        {"#VRML V2.0 utf8 Nimbra Velora v", QbCmd::Executed},
        {"#VRML V2.0 utf8 Nimbra Velora v26", QbCmd::Failed},
        {"#VRML V2.0 utf8 Nimbra Velora v-3", QbCmd::Failed},
        {"#VRML V2.0 utf8 Nimbra Velora vX", QbCmd::Failed},
    };
    for (const Row& row : rows) {
        // Taken anew in each round because successful pastes pile up in the same document. A
        // refused file must leave the size as it was.
        const long members = top->getSize();
        EXPECT_EQ(run(paste(copyFile(row.header), 0)), row.result) << row.header;
        EXPECT_EQ(top->getSize(), members + (row.result == QbCmd::Executed ? 1 : 0)) << row.header;
    }
    EXPECT_EQ(run(paste(scratch.file("absent.wrl"), 0)), QbCmd::Failed);
}

TEST_F(KxPasteElementsCmdTest, BadRecordStopsButUndoRemovesWhatWasAdded) {
    // The second record is cut half-way: the first stays pasted and undo
    // takes it out again.
    const std::string path = copyFile("#VRML V2.0 utf8 Nimbra Velora v25",
                                      "PasteTestGroup 7  -1 \n\t0\n0 PasteTestGroup 8");
    const long members = top->getSize();
    // The command still counts as executed, since the first record was added; reporting a failure
    // would leave that asset in the document with no step to remove it.
    EXPECT_EQ(run(paste(path, 0)), QbCmd::Executed);
    EXPECT_EQ(top->getSize(), members + 1);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(top->getSize(), members);
}

}  // namespace

namespace {

// A wiring-view widget that only has a place.
class CopyOrderWidget : public KxLGWidget {
public:
    // The place is set directly, because position is what the copy order is judged by.
    CopyOrderWidget(KxElement* owner, const char* kind, int x, int y)
        : KxLGWidget(owner, QbString(kind)), kindName(kind) {
        location = plat::ui::Point{x, y};
    }
    void destroyMe() override {}
    void write(QbString&) override {}
    bool read(QbString&, int) override { return true; }
    QbString getTypeName() const override { return QbString(kindName); }
    long handleClickDown(plat::ui::Point&) override { return 0; }
    long handleClickUp(plat::ui::Point&) override { return 0; }
    void handleClickCode(int32_t) override {}
    // Holds the pointer without copying the text, so the string must outlive the widget; the tests
    // pass literals.
    const char* kindName;
};

class KxCopySelectionCmdTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        files.init();
        // The copy command needs this definition to write the record text as a database node.
        const std::string path = std::string(NIMBRA_DATA_DIR) + "/protos/databaseProto.wrl";
        database = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("database"));
        ASSERT_NE(database, nullptr);
    }
    void TearDown() override {
        // The pointer is null if set-up stopped before the definition loaded, and tear-down still
        // runs then. Otherwise this gives back the reference held by the fixture.
        if (database != nullptr) database->unref();
        KxCmdTestDoc::TearDown();
    }
    KxCopySelectionCmd* copy(const std::string& path) {
        auto* cmd = new KxCopySelectionCmd(QbString(""), &meta);
        cmd->setTempFileName(QbString(path.c_str()));
        cmd->setDatabaseProto(database);
        return cmd;
    }
    // Moves on by one character after each hit, so overlapping matches count too: "aa" occurs
    // twice in "aaa".
    static size_t count(const std::string& text, const std::string& word) {
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }
    KxFileMgr files{&meta};
    ZvProtoDef* database = nullptr;
};

TEST_F(KxCopySelectionCmdTest, EffectOnASelectedAssetIsWrittenOnceAndNothingIsRecorded) {
    KxTestLeaf* asset = leaf();
    KxTestEffect* onAsset = effect(asset);
    // The effect is reachable twice, by its own selection and through its selected asset, but a
    // second record for it would make the paste create it twice.
    select({asset, onAsset});
    const std::string path = scratch.file("clip.wrl");
    EXPECT_EQ(run(copy(path)), QbCmd::ExecutedNoRecord);
    EXPECT_NE(undo(), QbCmd::Unexecuted) << "copying leaves no undo step";
    const std::string text = scratch.read("clip.wrl");
    EXPECT_NE(text.find("DEF DOC__DATABASE_PROTO"), std::string::npos) << text;
    EXPECT_EQ(count(text, "Effect "), 1u) << text;

    // A file that cannot be made fails and changes nothing.
    EXPECT_EQ(run(copy(scratch.file("no/such/dir/clip.wrl"))), QbCmd::Failed);
}

TEST_F(KxCopySelectionCmdTest, RowsComeBeforeSequencesAndBareElementsLast) {
    KxTestLeaf* bare = leaf();
    KxTestLeaf* rowLow = leaf();
    KxTestLeaf* rowHigh = leaf();
    auto place = [](KxElement* element, const char* name, int x, int y) {
        element->putGenericData(QbString(name), new CopyOrderWidget(element, name, x, y));
    };
    place(rowLow, "Row", 0, 40);
    place(rowHigh, "Row", 0, 10);
    // Row places are compared by height: y = 10 comes before y = 40 at the same x. Swapping the
    // arguments must flip the sign, or sorting with this function would be unreliable.
    EXPECT_LT(KxCopySelectionCmd::compareForCopy(rowHigh, rowLow), 0);
    EXPECT_GT(KxCopySelectionCmd::compareForCopy(rowLow, rowHigh), 0);
    // The bare leaf has no widget and therefore no place, so it sorts after anything that has one.
    // Compared with itself it must give 0.
    EXPECT_LT(KxCopySelectionCmd::compareForCopy(rowLow, bare), 0);
    EXPECT_GT(KxCopySelectionCmd::compareForCopy(bare, rowLow), 0);
    EXPECT_EQ(KxCopySelectionCmd::compareForCopy(bare, bare), 0);
}

}  // namespace

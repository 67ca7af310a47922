/*
 * Imports project files into a document that already exists and checks the result, the message
 * shown, the members added and how undo behaves. The fixture builds its input itself: database()
 * writes the records, projectFile() wraps them in a VRML scene under a chosen header, and import()
 * runs the command and reports the message number. A test that expects a message has to announce
 * it to the prompt harness before importing. One test reads a stored project file instead.
 */
#include <document/KxImportTarnelCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <gtest/gtest.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>
#include <testsupport/TestPaths.h>

#include <sstream>
#include <string>

namespace {

class KxImportTarnelCmdTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::Register(QbString("tarnel"));
        KxErrorMgr::startup();
        files.init();
        // The program registers element types at start-up; records are
        // read by type name.
        KxTopGroupAsset::getClassTypeId();
        // Static, so the type is created once per process although SetUp runs before every test.
        static const KxElementType memberType = KxElementType::createType(
            KxBasicGroupAsset::getClassTypeId(), "KxImpTestGroup",
            [](KxMetaMgr* m) -> KxElement* { return new KxTestGroup(m); });
        ASSERT_FALSE(memberType.isBad());
    }
    void TearDown() override {
        // Shut down in the reverse of the order in SetUp, before the base class takes the document
        // away.
        KxErrorMgr::shutdown();
        KxCmdTestDoc::TearDown();
    }

    // The managers' sections of this document, then the records of an
    // imported top group holding one group, whose scene parts the project
    // file below carries under the numbers 1 and 2.
    std::string database() {
        std::ostringstream stream;
        files.write(stream, scratch.file("source.wrl"));
        QbString text(stream.str().c_str());
        assets.write(text);
        std::string sections;
        props.saveDocProperties(sections);
        text += sections.c_str();
        text += kTopRecord;
        return static_cast<const char*>(QbCharString(text));
    }

    // Records name their types without the leading Kx: the ImpTestGroup here is the KxImpTestGroup
    // registered in SetUp.
    static constexpr const char* kTopRecord =
        "TopGroupAsset 1  -1 \n\t0\n1 ImpTestGroup 2  -1 \n\t0\n0 ";

    // Writes a scene file whose first line is the header. The numbers in the DEF names match those
    // in the records, and the database text travels as one quoted string.
    std::string projectFile(const std::string& header, const std::string& databaseText) {
        std::string quoted;
        for (char c : databaseText) {
            // Quotes and backslashes would end or alter a VRML string, so each gets a backslash in
            // front: a"b becomes a\"b.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return scratch.write("import.wrl",
                             header +
                                 "\nPROTO database [ field SFString text \"\" ] { Group {} }\n"
                                 "PROTO G [ exposedField MFNode children [] ] "
                                 "{ Group { children IS children } }\n"
                                 "Group { children DEF ASSET1 G { children [ DEF ASSETX2 "
                                 "Transform { children DEF ASSETSX2 Transform { children DEF "
                                 "ASSET2 G {} } } ] } }\n"
                                 "Group { children DEF DOC__DATABASE_PROTO database { text \"" +
                                 quoted + "\" } }\n");
    }

    // The result, with the message of "tarnel" it posted in `message` (0
    // for none).
    QbCmd::Result import(const std::string& path, unsigned long& message) {
        // The harness keeps earlier prompts, so only growth past this count shows that this import
        // posted a message.
        const size_t before = harness.prompts().shown().size();
        auto* cmd = new KxImportTarnelCmd(QbString(""), &meta);
        cmd->setFilename(QbString(path.c_str()));
        // Kept so that a test can ask the command which elements to select. The tests read it only
        // after an import that returned Executed.
        last = cmd;
        const QbCmd::Result result = run(cmd);
        const auto& shown = harness.prompts().shown();
        message = shown.size() > before ? std::stoul(shown.back().request.source.name) : 0;
        return result;
    }

    KxFileMgr files{&meta};
    KxDocPropertiesMgr props{&meta};
    plat::ui::testing::Harness harness;
    KxImportTarnelCmd* last = nullptr;
};

TEST_F(KxImportTarnelCmdTest, HeaderDecidesWhetherTheFileIsImported) {
    const std::string db = database();
    struct Row {
        const char* header;
        const std::string& text;
        QbCmd::Result result;
        unsigned long message;
    };
    // Version 25 is accepted under both spellings of the program's name. Version 26 is refused
    // with its own message, 100, while a header with no name or no usable number gives 34.
    const Row rows[] = {
        {"#VRML V2.0 utf8 Nimbra Velora v25", db, QbCmd::Executed, 0},
        {"#VRML V2.0 utf8 Nimbra Vel Ora v25", db, QbCmd::Executed, 0},
        {"#VRML V2.0 utf8 Nimbra Velora v26", db, QbCmd::Failed, 100},
        {"#VRML V2.0 utf8", db, QbCmd::Failed, 34},
        {"#VRML V2.0 utf8 Nimbra Velora v", db, QbCmd::Failed, 34},
        {"#VRML V2.0 utf8 Nimbra Velora v-3", db, QbCmd::Failed, 34},
        {"#VRML V2.0 utf8 Nimbra Velora vX", db, QbCmd::Failed, 34},
    };
    for (const Row& row : rows) {
        // Counted again for each row, because members added by earlier rows stay in the document.
        const long members = top->getSize();
        if (row.message != 0) harness.prompts().expect({"tarnel", static_cast<int>(row.message)});
        unsigned long message = 0;
        EXPECT_EQ(import(projectFile(row.header, row.text), message), row.result) << row.header;
        EXPECT_EQ(message, row.message) << row.header;
        EXPECT_EQ(top->getSize(), members + (row.result == QbCmd::Executed ? 1 : 0)) << row.header;
    }
}

TEST_F(KxImportTarnelCmdTest, MissingFileAndPlainSceneAreRefused) {
    harness.prompts().expect({"tarnel", 30});
    unsigned long message = 0;
    EXPECT_EQ(import(scratch.file("absent.wrl"), message), QbCmd::Failed);
    EXPECT_EQ(message, 30u);
    // A readable VRML file without the program's header gets a different message from the absent
    // file above.
    harness.prompts().expect({"tarnel", 34});
    EXPECT_EQ(import(scratch.write("plain.wrl", "#VRML V2.0 utf8\nGroup {}\n"), message),
              QbCmd::Failed);
    EXPECT_EQ(message, 34u);
}

TEST_F(KxImportTarnelCmdTest, ImportedMembersGetNewIdsAndUndoRedoKeepThem) {
    // Puts a member into the document first, so that the import has an id and a name index it must
    // not reuse.
    KxBasicGroupAsset* source = group({});
    const std::string db = database();
    unsigned long message = 0;
    ASSERT_EQ(import(projectFile("#VRML V2.0 utf8 Nimbra Velora v25", db), message),
              QbCmd::Executed);
    ASSERT_EQ(top->getSize(), 2);
    KxAsset* imported = top->get(1);
    EXPECT_NE(imported, source);
    EXPECT_NE(imported->getId()->getIdNum(), source->getId()->getIdNum());
    EXPECT_NE(imported->getDefaultNameIndex(), source->getDefaultNameIndex());
    ASSERT_EQ(last->getElementsToSelect().size(), 1u);
    EXPECT_EQ(last->getElementsToSelect()[0], imported);

    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(top->getSize(), 1);
    EXPECT_EQ(redo(), QbCmd::Executed);
    ASSERT_EQ(top->getSize(), 2);
    // The same object comes back: redo puts the imported member in again and doesn't create
    // another.
    EXPECT_EQ(top->get(1), imported);
}

// A project saved by an old release, under the older header: its records
// carry no default-name index, so it reads only as the version it names.
TEST_F(KxImportTarnelCmdTest, OldHeaderVersionFiveImportsWithFreshNamesAtEveryDepth) {
    const long members = top->getSize();
    unsigned long message = 0;
    ASSERT_EQ(import(std::string(NIMBRA_TEST_DIR) + "/files/version5.vlr", message),
              QbCmd::Executed);
    EXPECT_EQ(message, 0u);
    ASSERT_EQ(top->getSize(), members + 1);
    // The size before the import is also the index of the member appended by it.
    auto* outer = dynamic_cast<KxBasicGroupAsset*>(top->get(members));
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->getSize(), 1);
    KxAsset* inner = outer->get(0);
    ASSERT_EQ(last->getElementsToSelect().size(), 1u);
    EXPECT_EQ(last->getElementsToSelect()[0], outer);
    // The file has no name indices; both come from this document's counters.
    EXPECT_GE(outer->getDefaultNameIndex(), 0);
    EXPECT_GE(inner->getDefaultNameIndex(), 0);
    EXPECT_NE(outer->getDefaultNameIndex(), inner->getDefaultNameIndex());
}

TEST_F(KxImportTarnelCmdTest, DatabaseCutHalfWayLeavesTheDocumentAsBefore) {
    const std::string db = database();
    // The top group's record read whole adds its member before the cut
    // record after it fails.
    const std::string top_record(kTopRecord);
    // The record has 51 characters, so 25 are kept: the top group's own part and the 1 after it,
    // with nothing of the nested group.
    const std::string cut = db + top_record.substr(0, top_record.size() / 2);
    const long members = top->getSize();
    // Counting the top group's members alone would miss assets that a failed import left elsewhere
    // in the document.
    const size_t allAssets = assets.getAllAssets().size();
    harness.prompts().expect({"tarnel", 35});
    unsigned long message = 0;
    EXPECT_EQ(import(projectFile("#VRML V2.0 utf8 Nimbra Velora v25", cut), message),
              QbCmd::Failed);
    EXPECT_EQ(message, 35u);
    EXPECT_EQ(top->getSize(), members);
    EXPECT_EQ(assets.getAllAssets().size(), allAssets);
}

}  // namespace

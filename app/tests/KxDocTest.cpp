#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbName.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvViewpoint.h>
#include <testsupport/ScratchDir.h>

#include <string>
#include <vector>

namespace {

class KxDocTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        QbTaskRegistrar tasks;
        tasks.runTasks(QB_TASK_STARTUP);
        KxAppImplementation::registerHeaders();
    }
    void TearDown() override {
        KxFileMgr::setWriteFaultHook(nullptr);
        ShellFixture::TearDown();
    }
    // A saved new project with its first line replaced by `header`.
    std::string projectWithHeader(const std::string& name, const std::string& header) {
        KxDoc* doc = app.newDocument();
        EXPECT_NE(doc, nullptr);
        const std::string path = dir.file(name);
        EXPECT_TRUE(doc->onSaveDocument(path));
        app.closeDocument(doc);
        std::string text = dir.read(name);
        text.replace(0, text.find('\n'), header);
        return dir.write(name, text);
    }

    testsupport::ScratchDir dir{"velora-doc"};
};

TEST_F(KxDocTest, NewDocumentHasTheSceneTable) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->getTitle(), "Untitled");
    ZvGroup* root = doc->getRoot();
    ASSERT_EQ(root->getNumChildren(), 3);
    EXPECT_EQ(root->getChild(0), doc->getToolGroup());
    EXPECT_EQ(root->getChild(1), doc->getPickerGroup());
    EXPECT_EQ(root->getChild(2), doc->getPageGroup());
    // The page outline, outside what the project stores.
    EXPECT_EQ(doc->getPageGroup()->getNumChildren(), 1);
    ASSERT_EQ(doc->getPickerGroup()->getNumChildren(), 1);
    ZvGroup* content = doc->getDocumentRoot();
    EXPECT_EQ(doc->getPickerGroup()->getChild(0), content);
    ASSERT_EQ(content->getNumChildren(), 2);
    EXPECT_EQ(content->getChild(0), doc->getPublishRoot());
    EXPECT_EQ(content->getChild(1), doc->getNeedAssetGroup());
    EXPECT_EQ(doc->getPublishRoot()->getName(), SbName("DOC__PUBLISH_ROOT"));
    EXPECT_EQ(doc->getNeedAssetGroup()->getName(), SbName("DOC__NEED_ASSET"));

    ZvGroup* publish = doc->getPublishRoot();
    ASSERT_EQ(publish->getNumChildren(), 4);
    EXPECT_EQ(publish->getChild(0), doc->getDefaultViewpoint());
    EXPECT_EQ(publish->getChild(1), doc->getDefaultNavigationInfo());
    EXPECT_EQ(publish->getChild(2), doc->getDefaultBackground());
    // The top-level group asset's node; no lights without the light class.
    KxTopGroupAsset* top = doc->getAssetMgr()->getTopLevelGroup();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(publish->getChild(3), top->getProto());
    EXPECT_EQ(top->getSize(), 0);

    EXPECT_EQ(doc->getDefaultViewpoint()->position.getValue(), SbVec3f(0, 0, 5));
    EXPECT_EQ(doc->getDefaultNavigationInfo()->headlight.getValue(), FALSE);
    ASSERT_EQ(doc->getDefaultNavigationInfo()->type.getNum(), 1);
    EXPECT_EQ(doc->getDefaultNavigationInfo()->type[0], SbString("NONE"));
    EXPECT_EQ(doc->getDefaultBackground()->skyColor[0], SbColor(0.75f, 0.75f, 0.75f));
    EXPECT_EQ(doc->getDatabaseNode(), nullptr);
}

TEST_F(KxDocTest, SaveAndReopenRoundTrips) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(true);
    const std::string path = dir.file("world.vlr");
    ASSERT_TRUE(doc->onSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->getTitle(), "world.vlr");
    // The database node lives only while the file is written.
    EXPECT_EQ(doc->getDatabaseNode(), nullptr);
    EXPECT_EQ(doc->getDocumentRoot()->getNumChildren(), 2);
    const std::string text = dir.read("world.vlr");
    EXPECT_EQ(text.substr(0, text.find('\n')), "#VRML V2.0 utf8 Nimbra Velora v25");

    KxDoc* reopened = app.openDocumentFile(path);
    ASSERT_NE(reopened, nullptr) << testing::PrintToString(shownMessages());
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(reopened->getDatabaseNode(), nullptr);
    EXPECT_NE(reopened->getAssetMgr()->getTopLevelGroup(), nullptr);
    EXPECT_EQ(reopened->getDefaultViewpoint()->position.getValue(), SbVec3f(0, 0, 5));
    EXPECT_EQ(reopened->getDocumentRoot()->getChild(0), reopened->getPublishRoot());
}

// Members name their group's instance in "parent" inside the group's own
// record; the project's scene must still read back.
TEST_F(KxDocTest, GroupOfAssetsReadsBack) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    KxAssetMgr* assets = doc->getAssetMgr();
    auto* group = new KxTopGroupAsset(doc->getMetaMgr());
    group->genVrml();
    ASSERT_NE(group->getProto(), nullptr);
    ASSERT_TRUE(assets->addAsset(group, 0, 0));
    for (int i = 0; i < 2; ++i) {
        auto* member = new KxTopGroupAsset(doc->getMetaMgr());
        member->genVrml();
        group->append(member);
        ASSERT_TRUE(assets->addAsset(member, 1, 0));
    }
    const std::string path = dir.file("groups.vlr");
    ASSERT_TRUE(doc->onSaveDocument(path));
    EXPECT_NE(dir.read("groups.vlr").find("parent\tUSE"), std::string::npos);
    app.closeDocument(doc);

    // The scene, with each member naming its group, reads back.
    KxDoc reader;
    EXPECT_EQ(reader.readProjectFile(path), 25);
    EXPECT_TRUE(shownMessages().empty()) << testing::PrintToString(shownMessages());
}

TEST_F(KxDocTest, OpenTellsVersionsAndRefusesWhatItCannotRead) {
    struct Case {
        const char* name;
        std::string path;
        int version;          // from readProjectFile
        const char* message;  // from opening; null: the header alone is checked
    };
    const Case cases[] = {
        // The body is today's, so only the version the header gives is checked.
        {"old name, version 3", projectWithHeader("v3.vlr", "#VRML V2.0 utf8 Nimbra Vel Ora v3"), 3,
         nullptr},
        {"today's version", projectWithHeader("v25.vlr", "#VRML V2.0 utf8 Nimbra Velora v25"), 25,
         ""},
        {"version 26", projectWithHeader("v26.vlr", "#VRML V2.0 utf8 Nimbra Velora v26"),
         KxDoc::kTooNew, "100"},
        {"plain VRML", dir.write("plain.wrl", "#VRML V2.0 utf8\nGroup { }\n"), KxDoc::kNotProject,
         "34"},
        {"missing file", dir.file("none.vlr"), KxDoc::kNotProject, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            KxDoc probe;
            EXPECT_EQ(probe.readProjectFile(c.path), c.version);
        }
        if (c.message == nullptr) continue;
        harness.prompts().clear();
        if (c.message[0] != '\0') expectMessage(std::stoi(c.message));
        const std::size_t before = app.getDocuments().size();
        KxDoc* doc = app.openDocumentFile(c.path);
        if (c.message[0] == '\0') {
            EXPECT_NE(doc, nullptr);
            EXPECT_TRUE(shownMessages().empty());
            app.closeDocument(doc);
        } else {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
            // The failed document is closed, not left open and emptied.
            EXPECT_EQ(app.getDocuments().size(), before);
        }
    }
}

TEST_F(KxDocTest, FailedSaveKeepsThePreviousProjectAndReports) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    const std::string path = dir.write("world.vlr", "previous project\n");
    doc->SetModifiedFlag(true);
    KxFileMgr::setWriteFaultHook([](std::size_t) { return false; });
    harness.prompts().clear();
    expectMessage(61696);
    EXPECT_FALSE(doc->onSaveDocument(path));
    EXPECT_EQ(dir.read("world.vlr"), "previous project\n");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"61696"});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->getDatabaseNode(), nullptr);
}

TEST_F(KxDocTest, InactiveDocumentKeepsItsSelection) {
    KxDoc* first = app.newDocument();
    ASSERT_NE(first, nullptr);
    auto* selection = dynamic_cast<KxSelectionMgr*>(first->getMetaMgr()->getSelectionMgr());
    ASSERT_NE(selection, nullptr);
    KxTopGroupAsset* top = first->getAssetMgr()->getTopLevelGroup();
    selection->beginChangeSelection();
    selection->select(top, false);
    selection->endChangeSelection();
    ASSERT_EQ(selection->numSelectedElems(), 1u);

    first->activate(false);
    EXPECT_EQ(selection->numSelectedElems(), 0u);
    KxDoc* second = app.newDocument();
    ASSERT_NE(second, nullptr);
    second->activate(true);  // nothing kept: nothing happens
    first->activate(true);
    ASSERT_EQ(selection->numSelectedElems(), 1u);
    EXPECT_EQ(selection->getSelectedElement(0), top);
}

TEST_F(KxDocTest, EleventhDocumentIsRefused) {
    for (int i = 0; i < KxAppImplementation::kMaxDocuments; ++i)
        ASSERT_NE(app.newDocument(), nullptr);
    harness.prompts().clear();
    expectMessage(61628);
    expectMessage(61628);
    EXPECT_EQ(app.newDocument(), nullptr);
    EXPECT_EQ(app.openDocumentFile(dir.file("any.vlr")), nullptr);
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"61628", "61628"}));
    EXPECT_EQ(app.getDocuments().size(), 10u);
}

TEST_F(KxDocTest, OpeningReplacesTheUntitledStartDocumentOnlyWhenClean) {
    const std::string path = projectWithHeader("w.vlr", "#VRML V2.0 utf8 Nimbra Velora v25");
    ASSERT_NE(app.newDocument(), nullptr);
    ASSERT_NE(app.openDocumentFile(path), nullptr);
    EXPECT_EQ(app.getDocuments().size(), 1u);

    app.closeDocument(app.getDocuments().front().get());
    app.newDocument()->SetModifiedFlag(true);
    ASSERT_NE(app.openDocumentFile(path), nullptr);
    EXPECT_EQ(app.getDocuments().size(), 2u);
}

}  // namespace

// Undo and redo items: their text names the step and they are enabled only
// when there is one.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxClipboardCommands.h>
#include <app/KxDeleteSlots.h>
#include <app/KxDoc.h>
#include <framework/KxAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvProtoDef.h>
#include <testsupport/ScratchDir.h>

namespace {

// A step whose effect can be counted: executing adds one and undoing takes it away, so the counter
// tells whether the step is in force.
class AssetDocFakeStep : public KxCmd {
public:
    explicit AssetDocFakeStep(KxMetaMgr* meta, int* counter)
        : KxCmd(QbString("AssetDocFakeStep"), meta), value(counter) {
        // The shown name comes from string 61474 of the "tarnel" resources, which SetUp registers.
        // The menu texts below show it as "Duplicate".
        setLocalName(QbString("tarnel"), 61474);
    }
    QbCmd* clone() const override { return new AssetDocFakeStep(*this); }
    Result doExecute() override {
        ++*value;
        return Executed;
    }
    Result doUnexecute() override {
        --*value;
        return Unexecuted;
    }
    int* value;
};

// Behaves as the plain leaf but reports a type named "KxLightAsset", derived from the asset type.
// That type is all that sets the two apart in the deletion test.
class AssetDocFakeLight : public ShellFakeLeaf {
public:
    explicit AssetDocFakeLight(KxMetaMgr* mgr) : ShellFakeLeaf(mgr) {}
    static KxElement* create(KxMetaMgr* mgr) { return new AssetDocFakeLight(mgr); }
    static KxElementType type() {
        // A static local, so the type is created once, on the first call, and later calls return
        // the same one.
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxLightAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};

// Counts deletions and removes nothing, so the same light and leaf can be deleted again and again
// in one test. Undoing leaves the count as it is.
class AssetDocFakeDelete : public KxCmd {
public:
    AssetDocFakeDelete(KxMetaMgr* meta, int* counter)
        : KxCmd(QbString("AssetDocFakeDelete"), meta), count(counter) {}
    QbCmd* clone() const override { return new AssetDocFakeDelete(*this); }
    Result doExecute() override {
        ++*count;
        return Executed;
    }
    Result doUnexecute() override { return Unexecuted; }
    int* count;
};

class KxAssetDocCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // A test may leave a lambda here that refers to its own local variables, so the slots are
        // emptied before the next test.
        kxClipboardCommandSlots() = {};
        kxRemoveDeleteSlots();
        ShellFakeLeaf::unloadClass();
        harness.prompts().verify();
        ShellFixture::TearDown();
    }
    // Returns the whole state, so that a test can check both the text and whether the item is
    // enabled.
    plat::ui::CommandState state(int id) {
        plat::ui::CommandState s(id);
        doc->commands().update(s);
        return s;
    }
    KxDoc* doc = nullptr;
};

TEST_F(KxAssetDocCommandsTest, UndoAndRedoNameTheStepAndRunIt) {
    EXPECT_FALSE(state(57643).enabled());
    EXPECT_EQ(state(57643).text(), "Can't Undo");
    EXPECT_EQ(state(57644).text(), "Can't Redo");

    int value = 0;
    // The step runs through the document's command manager, which is what makes it undoable there.
    // The value goes to 1 here, back to 0 on undo and to 1 again on redo.
    ASSERT_EQ(KxCmdMgr::executeFor(doc->getMetaMgr(), new AssetDocFakeStep(nullptr, &value)),
              QbCmd::Executed);
    EXPECT_TRUE(state(57643).enabled());
    EXPECT_EQ(state(57643).text(), "&Undo Duplicate\tCtrl+Z");
    EXPECT_FALSE(state(57644).enabled());

    ASSERT_TRUE(doc->commands().run(57643));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(state(57644).text(), "&Redo Duplicate\tCtrl+Y");
    ASSERT_TRUE(doc->commands().run(57644));
    EXPECT_EQ(value, 1);
    // Redoing the only undone step leaves nothing more to redo.
    EXPECT_FALSE(state(57644).enabled());
}

// A light deleted with other elements asks first; Cancel keeps everything.
TEST_F(KxAssetDocCommandsTest, DeletingLightsWithOtherElementsAsksFirst) {
    testsupport::ScratchDir dir;
    ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
    // Called for its effect: it registers the light type before the first light is made.
    AssetDocFakeLight::type();
    auto* light = new AssetDocFakeLight(doc->getMetaMgr());
    auto* leaf = new ShellFakeLeaf(doc->getMetaMgr());
    // The casts give both list entries one type, which the loop's braced list needs.
    for (KxAsset* asset : {static_cast<KxAsset*>(light), static_cast<KxAsset*>(leaf)}) {
        asset->genVrml();
        ASSERT_TRUE(doc->getAssetMgr()->addAsset(asset, 0, 0));
    }
    int deletes = 0;
    auto* selection = static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    selection->select({*light->getId(), *leaf->getId()});
    // A selection alone is not enough: the item stays off until the makeDelete slot is filled.
    EXPECT_FALSE(state(15041).enabled()) << "no delete command loaded";
    kxClipboardCommandSlots().makeDelete = [&](KxMetaMgr* meta) {
        return new AssetDocFakeDelete(meta, &deletes);
    };
    EXPECT_TRUE(state(15041).enabled());

    // The answer is set up before the command runs, because the question is asked during the run.
    expectMessage(61475).answer(plat::ui::IDCANCEL);
    doc->commands().run(15041);
    EXPECT_EQ(deletes, 0);
    expectMessage(61475).answer(plat::ui::IDOK);
    doc->commands().run(15041);
    EXPECT_EQ(deletes, 1);
    // Lights alone, or other elements alone, go without a question.
    for (KxAsset* only : {static_cast<KxAsset*>(light), static_cast<KxAsset*>(leaf)}) {
        selection->select({*only->getId()});
        doc->commands().run(15041);
    }
    // One deletion from the confirmed question plus one each for the light and the leaf alone; the
    // cancelled run added none.
    EXPECT_EQ(deletes, 3);
    // The two questions are the cancelled and the confirmed one, so the single deletions asked
    // nothing.
    EXPECT_EQ(shownMessages().size(), 2u);
    selection->select(std::vector<KxElementId>{});
    EXPECT_FALSE(state(15041).enabled());
}

// The Delete item runs the editing library's delete: one undo step, named
// for it, that brings the asset back.
TEST_F(KxAssetDocCommandsTest, DeleteRunsTheLibrarysDeleteAsOneStep) {
    testsupport::ScratchDir dir;
    ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
    ASSERT_TRUE(KxResourceMgr::Register(QbString("selection")));
    auto* leaf = new ShellFakeLeaf(doc->getMetaMgr());
    leaf->genVrml();
    ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
    // A copy, so the lookups after the deletion do not have to go through the asset.
    const KxElementId id = *leaf->getId();
    static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr())->select({id});
    // Installs the real delete in place of the counting fake, so the asset does leave the
    // document.
    kxInstallDeleteSlots();

    ASSERT_TRUE(doc->commands().run(15041));
    EXPECT_EQ(doc->getAssetMgr()->findAsset(&id), nullptr);
    EXPECT_EQ(state(57643).text(), "&Undo Delete\tCtrl+Z");
    ASSERT_TRUE(doc->commands().run(57643));
    // Undo brings back the very same object and not a copy, so pointers to it hold again.
    EXPECT_EQ(doc->getAssetMgr()->findAsset(&id), leaf);
    EXPECT_EQ(state(57644).text(), "&Redo Delete\tCtrl+Y");
}

}  // namespace

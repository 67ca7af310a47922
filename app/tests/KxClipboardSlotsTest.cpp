// The shell's clipboard items on the editing library's own copy and paste
// commands: a selected asset copied and pasted comes back as a second one.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxClipboardCommands.h>
#include <app/KxClipboardSlots.h>
#include <app/KxDoc.h>
#include <app/KxInsertionFixup.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGFactories.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>

namespace {

// The box under a type the copy file names and the paste makes again.
class ClipSlotLeaf : public ShellFakeLeaf {
public:
    explicit ClipSlotLeaf(KxMetaMgr* mgr) : ShellFakeLeaf(mgr) {}
    static KxElementType type() {
        static const KxElementType t = KxElementType::createType(
            KxAsset::getClassTypeId(), "KxClipSlotLeaf",
            [](KxMetaMgr* m) -> KxElement* { return new ClipSlotLeaf(m); });
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
};

class KxClipboardSlotsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* module : {"tarnel", "selection", "document"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module)));
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        ASSERT_FALSE(ClipSlotLeaf::type().isBad());
        // The program's start-up registers the wiring rows the copy carries.
        KxLGRegisterContainerTypes();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        kxRemoveClipboardSlots();
        ShellFakeLeaf::unloadClass();
        ShellFixture::TearDown();
    }

    testsupport::ScratchDir dir;
    KxDoc* doc = nullptr;
};

TEST_F(KxClipboardSlotsTest, CopyThenPasteDuplicatesTheSelectedAsset) {
    EXPECT_FALSE(kxClipboardCommandSlots().makeCopy);
    kxInstallClipboardSlots();
    EXPECT_TRUE(kxClipboardCommandSlots().makeCopy);
    EXPECT_TRUE(kxClipboardCommandSlots().makePaste);
    EXPECT_TRUE(kxInsertionSlots().makeImportProject);

    auto* leaf = new ClipSlotLeaf(doc->getMetaMgr());
    leaf->genVrml();
    ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
    leaf->getTransform()->translation.setValue(1, 2, 3);
    auto* selection = static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    selection->select({*leaf->getId()});
    KxTopGroupAsset* top = doc->getAssetMgr()->getTopLevelGroup();
    ASSERT_NE(top, nullptr);
    const long before = top->getSize();

    ASSERT_TRUE(doc->commands().run(57634));  // Copy
    ASSERT_TRUE(harness.clipboard().has(kx_clipboard::kElementFormat));
    ASSERT_TRUE(doc->commands().run(57637));  // Paste
    ASSERT_EQ(top->getSize(), before + 1);
    KxAsset* pasted = top->get(before);
    ASSERT_NE(dynamic_cast<ClipSlotLeaf*>(pasted), nullptr);
    EXPECT_NE(pasted, leaf);
    EXPECT_NE(pasted->getId()->getIdNum(), leaf->getId()->getIdNum());
    // Placed one step apart from the copied one, and selected in its place.
    const SbVec3f at = pasted->getTransform()->translation.getValue();
    EXPECT_NEAR(at[0], 1 + 0.1388889f, 1e-5);
    EXPECT_NEAR(at[1], 2 - 0.1388889f, 1e-5);
    ASSERT_EQ(selection->numSelectedElems(), 1u);
    EXPECT_EQ(selection->getSelectedElement(0), pasted);

    // The paste and its selection are one undo step.
    ASSERT_TRUE(doc->commands().run(57643));
    EXPECT_EQ(top->getSize(), before);
    EXPECT_EQ(doc->getAssetMgr()->findAsset(leaf->getId()), leaf);
}

}  // namespace

// The handle tool base on a document with a box asset: the path, matrix
// and box of the selection.

#include "ShellFakeLeaf.h"
#include "ToolDocFixture.h"

#include <framework/KxMetaMgr.h>
#include <handletool/KxHandleTool.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <gtest/gtest.h>

namespace {

class KxHandleToolTest : public ToolDocFixture {
protected:
    // The fake leaf's class must be loaded before a box can be made, and the box is given its
    // geometry before it joins the document. Its offset of (1, 2, 0) is what the bounds test
    // measures.
    void SetUp() override {
        ToolDocFixture::SetUp();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        box = new ShellFakeLeaf(doc->getMetaMgr());
        box->genVrml();
        ASSERT_TRUE(doc->getAssetMgr()->addAsset(box, 0, 0));
        box->getTransform()->translation.setValue(1, 2, 0);
        tool = new KxHandleTool;
        // The fixture holds its own reference, so that a temporary ref and unref elsewhere cannot
        // delete the tool during a test.
        tool->ref();
        tool->setMetaMgr(doc->getMetaMgr());
    }
    void TearDown() override {
        tool->unref();
        // The order matters: the shell goes while the leaf's class is still loaded, so objects it
        // releases can still run that class's code.
        shell.reset();
        ShellFakeLeaf::unloadClass();
        ToolDocFixture::TearDown();
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }

    ShellFakeLeaf* box = nullptr;
    KxHandleTool* tool = nullptr;
    const SbViewportRegion region{SbVec2s(100, 100)};
};

TEST_F(KxHandleToolTest, NothingSelectedGivesNoPathAndEmptyAnswers) {
    EXPECT_EQ(tool->getPathToSelection(), nullptr);
    EXPECT_EQ(tool->getSelectedAsset(), nullptr);
    EXPECT_FALSE(tool->selectionOkForManip());
    EXPECT_EQ(tool->getSelectionLocalToWorld(region), SbMatrix::identity());
    const SbBox3f none = tool->getSelectionBoundingBox(region);
    EXPECT_EQ(none.getMin(), SbVec3f(0, 0, 0));
    EXPECT_EQ(none.getMax(), SbVec3f(0, 0, 0));
    EXPECT_EQ(tool->getSelectionBoundingBoxCenter(region), SbVec3f(0, 0, 0));
    KxSelectableElement* element = box;
    KxEffect* effect = nullptr;
    // Both arguments are passed as variables to see what the call does to them: for a plain asset
    // it returns 0 and leaves the element pointing at the box.
    EXPECT_EQ(KxHandleTool::GetAssetFromEffect(element, effect), 0);
    EXPECT_EQ(element, box);
}

TEST_F(KxHandleToolTest, TheSelectedAssetsPathMatrixAndBox) {
    selection()->select(box, false);
    SoPath* path = tool->getPathToSelection();
    ASSERT_NE(path, nullptr);
    // The full length also counts hidden nodes, so this looks at the true end of the path, which
    // is the asset's proto.
    EXPECT_EQ(path->getNode(path->getFullLength() - 1), box->getProto());
    EXPECT_EQ(tool->getSelectedAsset(), box);
    EXPECT_TRUE(tool->selectionOkForManip());
    // The asset stays selected; being intangible is enough to refuse manipulation.
    box->setTangible(false);
    EXPECT_FALSE(tool->selectionOkForManip());
    // The box of the unit cube, moved by the asset's own transform.
    const SbBox3f bounds = tool->getSelectionBoundingBox(region);
    // The cube reaches 1 from its centre on each side, so the offset gives a lowest x of 1 - 1 = 0
    // and a highest y of 2 + 1 = 3.
    EXPECT_NEAR(bounds.getMin()[0], 0, 1e-4);
    EXPECT_NEAR(bounds.getMax()[1], 3, 1e-4);
    const SbVec3f centre = tool->getSelectionBoundingBoxCenter(region);
    EXPECT_NEAR(centre[0], 1, 1e-4);
    EXPECT_NEAR(centre[1], 2, 1e-4);
}

}  // namespace

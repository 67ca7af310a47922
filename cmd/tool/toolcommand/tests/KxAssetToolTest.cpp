// The asset tool base in a document window: draw planes from clicks through
// the editing viewer, the asset transform, and keeping the asset's id.

#include "ShellFakeLeaf.h"
#include "ToolDocFixture.h"

#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/ZvGroup.h>
#include <toolcommand/KxAssetTool.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <gtest/gtest.h>

namespace {

// Takes every press and keeps what the base made of it.
class ProbeAssetTool : public KxAssetTool {
public:
    void handleEvent(SoHandleEventAction* action) override {
        if (!SoMouseButtonEvent::isButtonPressEvent(action->getEvent(),
                                                    SoMouseButtonEvent::BUTTON1))
            return;
        fromPick = getDrawPlaneFromMousePick(action);
        SoPath* path =
            action->getPickedPoint() != nullptr ? action->getPickedPoint()->getPath() : nullptr;
        picked = pickedAsset(path, KxAsset::getClassTypeId(), true);
        tolerance = computePickTolerance(action, 10);
        action->setHandled();
    }
    using KxAssetTool::computeAssetTransform;
    using KxAssetTool::drawPlane;
    using KxAssetTool::updateAssetId;
    using KxAssetTool::yAxis;
    bool fromPick = false;
    KxAsset* picked = nullptr;
    float tolerance = 0;
};

// A box whose feedback is not flat: planes on it lift towards the viewer.
class RaisedLeaf : public ShellFakeLeaf {
public:
    explicit RaisedLeaf(KxMetaMgr* mgr) : ShellFakeLeaf(mgr) { setPlanarFeedback(false); }
};

class KxAssetToolTest : public ToolDocFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        KxToolEvents::reset();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        box = new RaisedLeaf(doc->getMetaMgr());
        box->genVrml();
        ASSERT_TRUE(doc->getAssetMgr()->addAsset(box, 0, 0));
        viewer->resize(200, 200);
        tool = new ProbeAssetTool;
        tool->setMetaMgr(doc->getMetaMgr());
        doc->getToolGroup()->insertChild(tool, 0);
    }
    void TearDown() override {
        shell.reset();
        ShellFakeLeaf::unloadClass();
        ToolDocFixture::TearDown();
    }
    void press(const SbVec3f& world) {
        const SbVec2f at = viewer->projectToScreen(world);
        plat::ui::MouseEvent e;
        e.action = plat::ui::MouseAction::LeftDown;
        e.at = {int(at[0] * 200), int((1 - at[1]) * 200)};
        viewer->userMouse(e);
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }

    RaisedLeaf* box = nullptr;
    ProbeAssetTool* tool = nullptr;
};

TEST_F(KxAssetToolTest, DrawPlanesFromClicks) {
    // Empty space: the view plane through the basis origin, no transform in
    // the front view.
    press(SbVec3f(3, 3, 0));
    EXPECT_FALSE(tool->fromPick);
    ASSERT_NE(tool->getPlane(), nullptr);
    EXPECT_EQ(tool->getPlane()->getNormal(), SbVec3f(0, 0, -1));
    EXPECT_FALSE(tool->getHasTransform());
    EXPECT_EQ(tool->picked, nullptr);
    // The box's front face: the plane faces the viewer just in front of it.
    press(SbVec3f(0.2f, 0.1f, 1));
    EXPECT_TRUE(tool->fromPick);
    EXPECT_EQ(tool->picked, box);
    EXPECT_EQ(tool->getPlane()->getNormal(), SbVec3f(0, 0, 1));
    EXPECT_NEAR(tool->getPlane()->getDistanceFromOrigin(), 1.002f, 1e-4);
    EXPECT_FALSE(tool->getHasTransform());
    // Ten pixels on the plane of a 200-pixel view.
    const float unitsPerPixel = (viewer->projectPointToLine(SbVec2f(1, 0.5f)).getPosition() -
                                 viewer->projectPointToLine(SbVec2f(0, 0.5f)).getPosition())
                                    .length() /
                                200;
    EXPECT_GT(tool->tolerance, 0.0f);
    EXPECT_LT(tool->tolerance, 10 * 200 * unitsPerPixel);
}

TEST_F(KxAssetToolTest, ASlantedPlaneNeedsATransformIntoItsFrame) {
    tool->drawPlane = std::make_unique<SbPlane>(SbVec3f(1, 0, 0), SbVec3f(0, 0, 0));
    tool->yAxis.setValue(0, 1, 0);
    tool->computeAssetTransform();
    ASSERT_TRUE(tool->getHasTransform());
    SbVec3f z, y;
    tool->getAssetTransform().multDirMatrix(SbVec3f(0, 0, 1), z);
    tool->getAssetTransform().multDirMatrix(SbVec3f(0, 1, 0), y);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(z[i], SbVec3f(1, 0, 0)[i], 1e-5);
        EXPECT_NEAR(y[i], SbVec3f(0, 1, 0)[i], 1e-5);
    }
}

TEST_F(KxAssetToolTest, UpdateAssetIdSelectsOnceAndKeepsTheId) {
    EXPECT_FALSE(tool->getAssetId()->isValid());
    EXPECT_FALSE(tool->updateAssetId(nullptr));
    ASSERT_TRUE(tool->updateAssetId(box));
    EXPECT_TRUE(selection()->elementIsSelected(box));
    EXPECT_EQ(*tool->getAssetId(), *box->getId());
    // Already the only selection: no further command.
    const uint32_t steps = doc->getCmdMgr()->getNumExecuted();
    ASSERT_TRUE(tool->updateAssetId(box));
    EXPECT_EQ(doc->getCmdMgr()->getNumExecuted(), steps);
}

}  // namespace

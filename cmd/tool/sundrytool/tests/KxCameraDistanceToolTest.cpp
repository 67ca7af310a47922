// The perspective tool in a document window: a vertical drag moves the
// editing camera and the page's default viewpoint nearer or farther while
// the page keeps its size on screen; one undo step per drag.

#include "SundryToolFixture.h"

#include <managers/KxDocPropertiesMgr.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvViewpoint.h>
#include <sundrytool/KxCameraDistanceTool.h>

#include <gmock/gmock.h>

namespace {

using plat::ui::MouseAction;

class KxPerspectiveToolTest : public SundryToolFixture {
protected:
    // The expected numbers below rest on this state: a page of 200 by 150 and a viewpoint 5 units
    // from the origin along z.
    void SetUp() override {
        SundryToolFixture::SetUp();
        doc->getDocPropertiesMgr()->setDimensions(200, 150);
        KxSetToolCommand::setTool(QbString("Perspective"));
        ASSERT_EQ(current(), "Perspective");
        ASSERT_EQ(toolsOfType<KxPerspectiveTool>(), 1);
        viewpoint = doc->getDefaultViewpoint();
        ASSERT_NE(viewpoint, nullptr);
        ASSERT_NEAR(viewpoint->position.getValue()[2], 5.0f, 1e-6);
    }
    SbVec3f camera() {
        SbVec3f at;
        viewer->getCameraPosition(at);
        return at;
    }
    // The field of view kept in the view basis, which the tests compare separately from the
    // viewer's current one. The other outputs are not needed.
    float basisFieldOfView() {
        SbVec3f up, direction, origin;
        float fov = 0;
        int id = 0;
        viewer->getViewBasis(up, direction, origin, fov, id);
        return fov;
    }
    // Half the visible height at the point looked at.
    static float halfHeight(float fov, float distance) { return std::tan(fov / 2) * distance; }
    // The first two numbers are the angles the page fills, in degrees, and the third is the
    // distance at 72 to the unit. At 5 units that is 360, and 2 * atan(100 / 360) gives 31 across
    // and 2 * atan(75 / 360) gives 24 down.
    std::string shown(const char* across, const char* down, const char* distance) {
        return across + text(5) + down + text(7) + distance + text(6);
    }

    ZvViewpoint* viewpoint = nullptr;
    const plat::ui::Point press{200, 300};
};

TEST_F(KxPerspectiveToolTest, A72PixelDragMovesBothCamerasFiveUnitsFarther) {
    const float viewerFov = viewer->getFieldOfView(), pointFov = viewpoint->fieldOfView.getValue();
    // Read before the drag, because the drag changes the field of view that the index is looked up
    // from.
    const int zoomIndex = doc->getZoomIndex(viewerFov);
    const uint32_t steps = undoSteps();
    mouse(MouseAction::LeftDown, press);
    EXPECT_EQ(status.back(), shown(" 31", " 24", "360"));
    // Up the window is towards growing y of the events.
    mouse(MouseAction::Move, {press.x, press.y - 30});
    mouse(MouseAction::Move, {press.x, press.y - 72});
    // The 72 pixels add 5 units to the starting 5. The earlier stop at 30 pixels must not add
    // anything to the total.
    expectVec(camera(), SbVec3f(0, 0, 10), 1e-3f);
    expectVec(viewpoint->position.getValue(), SbVec3f(0, 0, 10), 1e-3f);
    // Twice the distance needs half the tangent of the half angle, so that the same height stays
    // visible at the origin.
    EXPECT_NEAR(halfHeight(viewer->getFieldOfView(), 10), halfHeight(viewerFov, 5), 1e-4);
    EXPECT_NEAR(halfHeight(viewpoint->fieldOfView.getValue(), 10), halfHeight(pointFov, 5), 1e-4);
    EXPECT_EQ(status.back(), shown(" 16", " 12", "720"));

    mouse(MouseAction::LeftUp, {press.x, press.y - 72});
    EXPECT_EQ(status.back(), std::string(16, ' '));
    // After the release the basis must hold the field of view the document now gives for the zoom
    // index used before the drag.
    EXPECT_NEAR(basisFieldOfView(), doc->getZoomFieldOfView(zoomIndex), 1e-6);
    EXPECT_EQ(undoSteps(), steps + 1);
    // Undo takes the editing camera back; the viewpoint was set directly.
    undo();
    expectVec(camera(), SbVec3f(0, 0, 5), 1e-3f);
}

TEST_F(KxPerspectiveToolTest, AClickOrASidewaysDragChangesNoCamera) {
    const float fov = viewer->getFieldOfView(), basis = basisFieldOfView();
    const uint32_t steps = undoSteps();
    click(press);
    expectVec(camera(), SbVec3f(0, 0, 5), 1e-5f);
    // Compared exactly: a click must not write even a recalculated value that is nearly the same.
    EXPECT_EQ(basisFieldOfView(), basis);
    EXPECT_EQ(viewer->getFieldOfView(), fov);
    EXPECT_EQ(undoSteps(), steps);

    mouse(MouseAction::LeftDown, press);
    // The press has already written to the status, so only messages after this point count against
    // the sideways move.
    const size_t shownBefore = status.size();
    mouse(MouseAction::Move, {press.x + 80, press.y});
    EXPECT_EQ(status.size(), shownBefore);
    expectVec(camera(), SbVec3f(0, 0, 5), 1e-5f);
    expectVec(viewpoint->position.getValue(), SbVec3f(0, 0, 5), 1e-5f);
    mouse(MouseAction::LeftUp, {press.x + 80, press.y});
}

TEST_F(KxPerspectiveToolTest, TheCamerasComeNoNearerThanATenth) {
    mouse(MouseAction::LeftDown, press);
    // At 5 units for 72 pixels, 90 pixels towards the page would be 6.25 units, more than the 5
    // there are, so the limit of 0.1 applies.
    mouse(MouseAction::Move, {press.x, press.y + 90});
    expectVec(camera(), SbVec3f(0, 0, 0.1f), 1e-4f);
    expectVec(viewpoint->position.getValue(), SbVec3f(0, 0, 0.1f), 1e-4f);
    const float widest = viewer->getFieldOfView();
    // Five pixels beyond the limit must not widen the view further, so the angle has to follow the
    // limited distance and not the pointer.
    mouse(MouseAction::Move, {press.x, press.y + 95});
    EXPECT_FLOAT_EQ(viewer->getFieldOfView(), widest);
    mouse(MouseAction::LeftUp, {press.x, press.y + 95});
}

TEST_F(KxPerspectiveToolTest, WithoutADocumentItDoesNothingAndBeeps) {
    // The tool never gets a manager, which is how it comes to be without a document.
    auto* tool = new KxPerspectiveTool;
    auto* root = new SoSeparator;
    // The root owns the tool, so this reference keeps both alive until the unref at the end, after
    // the tool has been questioned.
    root->ref();
    root->addChild(tool);
    SoMouseButtonEvent button;
    button.setButton(SoMouseButtonEvent::BUTTON1);
    button.setState(SoButtonEvent::DOWN);
    SoHandleEventAction action{SbViewportRegion(SbVec2s(100, 100))};
    action.setEvent(&button);
    action.apply(root);
    // The press counts as handled although no drag starts, so it goes no further.
    EXPECT_TRUE(action.isHandled());
    EXPECT_FALSE(tool->isDragging());
    // Exactly one beep, of kind 0.
    EXPECT_THAT(harness.prompts().beeps(), testing::ElementsAre(0u));
    EXPECT_TRUE(status.empty());
    root->unref();
}

}  // namespace

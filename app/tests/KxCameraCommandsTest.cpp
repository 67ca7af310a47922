/*
 * Drives the camera menu commands by number through the shell and checks the viewer's field of
 * view, basis and scroll bars, along with the enabled and checked state of the items. The fixture
 * gives each test a square view and a camera at a known distance, because the zoom levels are
 * worked out from both. Undo steps are counted around commands to show which of them really
 * changed something.
 */
#include "DocCommandFixture.h"

#include <scenecore/ZvViewpoint.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class KxCameraCommandsTest : public DocCommandFixture {
protected:
    void SetUp() override {
        DocCommandFixture::SetUp();
        viewer->resize(720, 720);
        doc->getDefaultViewpoint()->position.setValue(0, 0, 5);
    }
    int basis() const { return viewer->getBasisId(); }
};

TEST_F(KxCameraCommandsTest, ZoomLevelsFollowTheViewSizeAndStopAtTheEnds) {
    KxShellApp& s = *shell;
    // At distance 5 a field of 90 degrees spans 2 * 5 * tan(45) = 10 units, so level 8 shows 72 of
    // the 720 pixels to a unit.
    EXPECT_NEAR(doc->getZoomFieldOfView(8), std::numbers::pi / 2, 1e-5);

    // Moves off level 8 first, so that the next command has a change to record. The ids follow the
    // levels: 16170 is level 0, 16178 level 8 and 16186 level 16.
    s.command(16173);
    const uint32_t before = undoSteps();
    EXPECT_TRUE(s.command(16178));
    EXPECT_NEAR(viewer->getFieldOfView(), std::numbers::pi / 2, 1e-5);
    EXPECT_EQ(s.commandState(16178).checked(), 1);
    EXPECT_EQ(s.commandState(16177).checked(), 0);
    EXPECT_EQ(undoSteps(), before + 1);
    // The same level again moves nothing and leaves no step.
    s.command(16178);
    EXPECT_EQ(undoSteps(), before + 1);

    s.command(16276);
    EXPECT_NEAR(viewer->getFieldOfView(), doc->getZoomFieldOfView(7), 1e-6);
    s.command(16170);
    EXPECT_FALSE(s.commandState(16276).enabled());
    EXPECT_TRUE(s.commandState(16277).enabled());
    // At level 0 the step down is disabled, and running it anyway must leave the level where it
    // is. The same holds for the step up at level 16.
    s.command(16276);
    EXPECT_NEAR(viewer->getFieldOfView(), doc->getZoomFieldOfView(0), 1e-6);
    s.command(16186);
    EXPECT_FALSE(s.commandState(16277).enabled());
    s.command(16277);
    EXPECT_NEAR(viewer->getFieldOfView(), doc->getZoomFieldOfView(16), 1e-6);
    s.command(16276);
    EXPECT_NEAR(viewer->getFieldOfView(), doc->getZoomFieldOfView(15), 1e-6);
}

TEST_F(KxCameraCommandsTest, ACameraOnThePageKeepsItsFieldOfView) {
    shell->command(16178);
    const float shown = viewer->getFieldOfView();
    // With the camera at distance 0 no field of view can be worked out from the distance, so the
    // current one is expected back.
    doc->getDefaultViewpoint()->position.setValue(0, 0, 0);
    EXPECT_FLOAT_EQ(doc->getZoomFieldOfView(3), shown);
    shell->command(16173);
    EXPECT_FLOAT_EQ(viewer->getFieldOfView(), shown);
    EXPECT_FALSE(std::isnan(viewer->getFieldOfView()));
}

TEST_F(KxCameraCommandsTest, NextAndPreviousViewCycleFrontBackLeftRightTopBottom) {
    KxShellApp& s = *shell;
    s.command(16106);
    ASSERT_EQ(basis(), 2);
    EXPECT_EQ(s.commandState(16106).checked(), 1);
    EXPECT_EQ(s.commandState(16291).checked(), 1);
    std::vector<int> forward, backward;
    for (int i = 0; i < 6; ++i) {
        s.command(16289);
        forward.push_back(basis());
    }
    for (int i = 0; i < 6; ++i) {
        s.command(16290);
        backward.push_back(basis());
    }
    // The basis ids are not in cycle order. Six steps from 2 end at 2 again, so the backward run
    // starts from the same place and gives the reverse sequence.
    EXPECT_EQ(forward, (std::vector<int>{7, 5, 4, 3, 6, 2}));
    EXPECT_EQ(backward, (std::vector<int>{6, 3, 4, 5, 7, 2}));

    s.command(16108);
    EXPECT_EQ(basis(), 3);
    EXPECT_EQ(s.commandState(16108).checked(), 1);
    EXPECT_EQ(s.commandState(16291).checked(), 0);
    SbVec3f up, direction, origin;
    float fov = 0;
    int id = 0;
    viewer->getViewBasis(up, direction, origin, fov, id);
    EXPECT_TRUE(up.equals(SbVec3f(0, 0, -1), 1e-6f));
    EXPECT_TRUE(direction.equals(SbVec3f(0, -1, 0), 1e-6f));
}

TEST_F(KxCameraCommandsTest, TheScrollBarItemTogglesAndShowsTheViewersScrollBars) {
    KxShellApp& s = *shell;
    // The starting state is read rather than assumed, so the test holds whichever way the viewer
    // starts.
    const bool shown = viewer->scrollBarsShown();
    EXPECT_EQ(s.commandState(16163).checked(), shown ? 1 : 0);
    s.command(16163);
    EXPECT_EQ(viewer->scrollBarsShown(), !shown);
    EXPECT_EQ(s.commandState(16163).checked(), shown ? 0 : 1);
    s.command(16163);
    EXPECT_EQ(viewer->scrollBarsShown(), shown);
}

TEST_F(KxCameraCommandsTest, AStandardViewInAFreeBasisWithNothingSelectedDoesNothing) {
    KxShellApp& s = *shell;
    // The last argument is the basis id; 9 lies outside the six ids that the view cycle passes
    // through.
    viewer->setViewBasis(SbVec3f(0, 1, 0), SbVec3f(0, 0, -1), SbVec3f(0, 0, 0),
                         viewer->getFieldOfView(), 9);
    const uint32_t before = undoSteps();
    for (int id : {16291, 16285, 16103}) s.command(id);
    EXPECT_EQ(basis(), 9);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_FALSE(s.commandState(16103).enabled());
    EXPECT_EQ(s.commandState(16108).checked(), 1);
}

}  // namespace

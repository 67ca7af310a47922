#include "DocCommandFixture.h"

#include <scenecore/SbRotation.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using KxToolCommandsTest = DocCommandFixture;

TEST_F(KxToolCommandsTest, ToolButtonsShowTheCurrentToolAndFollowTheToolManager) {
    KxShellApp& s = *shell;
    EXPECT_TRUE(s.command(16135));
    EXPECT_EQ(current(), "Rectangle");
    EXPECT_EQ(KxToolMgr::getPrimaryToolName(), QbString("Rectangle"));
    EXPECT_EQ(s.commandState(16135).checked(), 1);
    EXPECT_EQ(s.commandState(16141).checked(), 0);
    EXPECT_TRUE(s.commandState(16141).enabled());

    // An effect that disables Rotate greys it; Scale stays.
    KxToolMgr::enableTool(QbString("Rotate"), 0);
    EXPECT_FALSE(s.commandState(16138).enabled());
    EXPECT_TRUE(s.commandState(16139).enabled());
    KxToolMgr::enableTool(QbString("Rotate"), 1);
    EXPECT_TRUE(s.commandState(16138).enabled());

    // A tool whose library is absent is disabled and never switches.
    registry_.unregisterCmd(switchName("Cone"));
    EXPECT_FALSE(s.commandState(15019).enabled());
    s.command(15019);
    EXPECT_EQ(current(), "Rectangle");
}

TEST_F(KxToolCommandsTest, SpaceControlAndAltChooseTemporaryToolsAndGiveThemBack) {
    using namespace KxToolCommands;
    shell->command(16135);  // Rectangle is the user's tool
    doc->keyDown(kSpace);
    EXPECT_EQ(current(), "Pan");
    EXPECT_TRUE(doc->isWatchingSelection());
    doc->keyDown(kControl);
    EXPECT_EQ(current(), "Zoom");
    EXPECT_EQ(KxToolMgr::getPrimaryToolName(), QbString("Rectangle"));
    doc->keyUp(kControl);
    EXPECT_EQ(current(), "Pan");
    doc->keyUp(kSpace);
    EXPECT_EQ(current(), "Rectangle");
    EXPECT_FALSE(doc->isWatchingSelection());

    // Control alone gives the selection tool; Space with Alt gives Look.
    doc->keyDown(kControl);
    EXPECT_EQ(current(), "Selection");
    doc->keyUp(kControl);
    EXPECT_EQ(current(), "Rectangle");
    doc->keyDown(kSpace);
    doc->keyDown(kAlt);
    EXPECT_EQ(current(), "Look");
    doc->keyUp(kAlt);
    EXPECT_EQ(current(), "Pan");
    doc->keyUp(kSpace);
    EXPECT_EQ(current(), "Rectangle");

    // Alt alone leaves a tool other than Pan and Look alone...
    doc->keyDown(kAlt);
    EXPECT_EQ(current(), "Rectangle");
    doc->keyUp(kAlt);
    // ...and toggles between them.
    shell->command(16115);
    doc->keyDown(kAlt);
    EXPECT_EQ(current(), "Look");
    doc->keyUp(kAlt);
    EXPECT_EQ(current(), "Pan");
    EXPECT_EQ(KxToolMgr::getPrimaryToolName(), QbString("Pan"));
}

TEST_F(KxToolCommandsTest, SpaceWhileTypingAndKeysDuringADragChangeNothing) {
    using namespace KxToolCommands;
    doc->setTypingMode(true);
    doc->keyDown(kSpace);
    EXPECT_EQ(current(), "Selection");
    doc->keyUp(kSpace);
    doc->setTypingMode(false);

    viewer->resize(200, 200);
    viewer->setMode(KxTarnelViewer::MODE_PAN);
    viewer->buttonPress(SbVec2s(10, 10), false);
    ASSERT_TRUE(viewer->isButtonDown());
    doc->keyDown(kSpace);
    doc->keyDown(kControl);
    EXPECT_EQ(current(), "Selection");
    doc->keyUp(kControl);
    doc->keyUp(kSpace);
    viewer->buttonRelease(SbVec2s(10, 10), false);
    EXPECT_EQ(current(), "Selection");
}

TEST_F(KxToolCommandsTest, QuickRepeatsOfPanSquareTheCameraAndOfZoomSetOneHundredPercent) {
    viewer->resize(720, 720);
    const SbRotation skewed(SbVec3f(0, 1, 0), 0.3f);
    viewer->setCameraOrientation(skewed);
    auto squared = [this] {
        SbRotation r;
        viewer->getCameraOrientation(r);
        return r.equals(SbRotation::identity(), 1e-5f);
    };
    KxShellApp& s = *shell;
    // Equal message times never count as a repeat.
    s.command(16115);
    s.command(16115);
    EXPECT_FALSE(squared());
    harness.advance(600);  // slower than the double-click time
    s.command(16115);
    EXPECT_FALSE(squared());
    const uint32_t before = undoSteps();
    harness.advance(100);
    s.command(16115);
    EXPECT_TRUE(squared());
    EXPECT_EQ(undoSteps(), before + 1);

    viewer->setFieldOfView(doc->getZoomFieldOfView(3));
    s.command(16169);
    EXPECT_NEAR(viewer->getFieldOfView(), doc->getZoomFieldOfView(3), 1e-6);
    harness.advance(100);
    s.command(16169);
    EXPECT_NEAR(viewer->getFieldOfView(), doc->getZoomFieldOfView(8), 1e-6);
    EXPECT_EQ(current(), "Zoom");
}

}  // namespace

/*
 * Checks that an in-place frame builds its own parts, lends its tool bar to a container window and
 * passes help commands on. The frame is created first, and the container's bars are then requested
 * from it. The help test needs neither step, since it runs the commands straight from the frame's
 * command table.
 */
#include "ShellFixture.h"

#include <app/CInPlaceFrame.h>
#include <platformui/Frame.h>

#include <vector>

namespace {

using InPlaceFrameTest = ShellFixture;

// The frame's own parts: a visible resize bar, the drop target, and the
// tool bar of resource 109 put into the container's frame.
TEST_F(InPlaceFrameTest, CreatesItsBarsInTheContainer) {
    CInPlaceFrame frame;
    ASSERT_EQ(frame.onCreateFrame(), 0);
    ASSERT_NE(frame.getResizeBar(), nullptr);
    EXPECT_EQ(frame.getResizeBar()->id(), CInPlaceFrame::kResizeBarId);
    EXPECT_TRUE(frame.getResizeBar()->visible());
    EXPECT_TRUE(frame.isDropTargetRegistered());
    EXPECT_EQ(frame.onCreateFrame(), 0);  // no second resize bar

    plat::ui::MainWindow container;
    // Counted beforehand so that the check holds whatever tool bars a new window already has.
    const std::size_t before = container.toolBars().size();
    ASSERT_TRUE(frame.onCreateControlBars(container, nullptr));
    ASSERT_EQ(container.toolBars().size(), before + 1);
    plat::ui::ToolBar* bar = container.toolBar(CInPlaceFrame::kToolBarId);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, frame.getToolBar());
    EXPECT_TRUE(bar->visible());
    std::vector<plat::ui::ControlId> ids;
    for (const auto& item : bar->buttons()) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<plat::ui::ControlId>{57635, 57634, 57637, 0, 57664}));
}

TEST_F(InPlaceFrameTest, HelpCommandsReachTheHelpHandler) {
    CInPlaceFrame frame;
    std::vector<int> asked;
    frame.help = [&asked](int id) { asked.push_back(id); };
    for (int id : {57667, 57670, 57671, 57669}) EXPECT_TRUE(frame.commands().run(id));
    EXPECT_FALSE(frame.commands().handles(57600));
    // The handler gets the command id itself, once per run and in the order of the calls.
    EXPECT_EQ(asked, (std::vector<int>{57667, 57670, 57671, 57669}));
}

}  // namespace

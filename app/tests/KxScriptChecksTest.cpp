/*
 * Checks the helpers that open menus and press tool bar buttons on the shell's main window, and
 * the fault text they give on refusal.
 */
#include "DocCommandFixture.h"

#include <app/KxMainFrame.h>
#include <app/KxScriptChecks.h>
#include <platformui/Frame.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using KxScriptChecksTest = DocCommandFixture;

TEST_F(KxScriptChecksTest, MenusOpenAndToolBarButtonsPress) {
    KxMainFrame& frame = *shell->getMainFrame();
    std::string fault;
    const int menus = static_cast<int>(frame.menuBar().items.size());
    ASSERT_GT(menus, 0);
    for (int i = 0; i < menus; ++i) EXPECT_TRUE(KxScriptChecks::openMenu(frame, i, fault)) << fault;
    // Indexes run from 0 to menus - 1, so the count itself is the first one out of range.
    EXPECT_FALSE(KxScriptChecks::openMenu(frame, menus, fault));
    EXPECT_EQ(fault, "no menu " + std::to_string(menus));

    EXPECT_TRUE(KxScriptChecks::pressToolButton(frame, 16159, fault)) << fault;
    EXPECT_FALSE(KxScriptChecks::pressToolButton(frame, 57635, fault)) << "nothing to cut";
    EXPECT_EQ(fault, "button 57635 is disabled");
    EXPECT_FALSE(KxScriptChecks::pressToolButton(frame, 1, fault));
    EXPECT_EQ(fault, "no tool bar button 1");

    // A tool's button must show its check once pressed.
    frame.addToolBar(std::make_unique<plat::ui::ToolBar>(
        9999, std::vector<plat::ui::MenuItem>{{plat::ui::MenuItem::Item, 16169, "Zoom", {}}}));
    // Success here means more than an enabled button: the press must also have made Zoom the
    // current tool, as the next line confirms.
    EXPECT_TRUE(KxScriptChecks::pressToolButton(frame, 16169, fault)) << fault;
    EXPECT_EQ(current(), "Zoom");
}

}  // namespace

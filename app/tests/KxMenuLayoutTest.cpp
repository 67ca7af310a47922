// The menus, tool bars, context menus and keys of the "tarnel" module: every
// command the program answers is reachable from one of them, and the items a
// designer meets first read and enable as the update rules say.

#include "ShellFixture.h"

#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxMainFrame.h>
#include <app/KxMainView.h>
#include <app/KxShellApp.h>
#include <platform/Registry.h>
#include <platformui/Frame.h>
#include <platformui/Resources.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<int, int>;

// Menu 107's bars, the in-place frame's bar and the context menus of the
// 3D view and the wiring view.
constexpr int kToolBars[] = {107, 119, 118, 103, 106, 117, 116, 109};
constexpr int kContextMenus[] = {102, 105, 108, 111, 112, 113, 115, 119, 121, 123};
// Ranges this wide are families filled at run time (effects, clip art): one
// item of the family reaches it.
constexpr int kFamilyWidth = 24;

void collect(const plat::ui::MenuItem& menu, std::set<int>& ids) {
    for (const plat::ui::MenuItem& item : menu.items) {
        if (item.kind == plat::ui::MenuItem::Item) ids.insert(item.id);
        collect(item, ids);
    }
}

const plat::ui::MenuItem* findItem(const plat::ui::MenuItem& menu, int id) {
    for (const plat::ui::MenuItem& item : menu.items) {
        if (item.kind == plat::ui::MenuItem::Item && item.id == id) return &item;
        if (const plat::ui::MenuItem* found = findItem(item, id)) return found;
    }
    return nullptr;
}

class KxMenuLayoutTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        ASSERT_TRUE(shell->initInstance());
        module = plat::ui::ResourceStore::instance().load("tarnel", "ENU");
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        shell.reset();
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    std::set<int> reachable() const {
        std::set<int> ids;
        // The frame's menu bar as shown, with its families filled in, and as
        // the module has it, with the placeholders of empty families.
        collect(shell->getMainFrame()->menuBar(), ids);
        collect(*module->menu(107), ids);
        for (int bar : kToolBars) {
            const plat::ui::MenuItem* tools = module->toolbar(bar);
            EXPECT_NE(tools, nullptr) << "tool bar " << bar;
            if (tools) collect(*tools, ids);
        }
        for (int menu : kContextMenus) {
            const plat::ui::MenuItem* m = module->menu(menu);
            EXPECT_NE(m, nullptr) << "context menu " << menu;
            if (m) collect(*m, ids);
        }
        return ids;
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"velora-menus"};
    std::unique_ptr<KxShellApp> shell;
    std::shared_ptr<const plat::ui::ResourceModule> module;
};

TEST_F(KxMenuLayoutTest, EveryCommandIsReachableFromAMenuABarOrAContextMenu) {
    KxDoc* doc = shell->getActiveDocument();
    ASSERT_NE(doc, nullptr);
    std::vector<Range> commands;
    for (const KxDocCommandRow& row : KxDocCommandTable::rows())
        if (row.handler) commands.push_back({row.first, row.last});
    KxMainFrame& frame = *shell->getMainFrame();
    std::vector<const plat::ui::CommandMap*> maps{&frame.commands(), &shell->commands()};
    if (KxChildFrame* child = frame.getActiveChild()) maps.push_back(&child->commands());
    if (KxMainView* view = KxMainView::of(doc)) maps.push_back(&view->commands());
    for (const plat::ui::CommandMap* map : maps)
        for (Range r : map->handledRanges()) commands.push_back(r);

    const std::set<int> ids = reachable();
    std::string missing;
    for (Range r : commands) {
        if (r.second - r.first >= kFamilyWidth) {
            // An empty family shows its placeholder, the id before it.
            auto at = ids.lower_bound(r.first - 1);
            if (at == ids.end() || *at > r.second)
                missing += " " + std::to_string(r.first) + "-" + std::to_string(r.second);
            continue;
        }
        for (int id = r.first; id <= r.second; ++id)
            if (!ids.count(id)) missing += " " + std::to_string(id);
    }
    EXPECT_TRUE(missing.empty()) << "not in any menu, bar or context menu:" << missing;
}

TEST_F(KxMenuLayoutTest, NoBarButtonHidesItsOwnBar) {
    // The View menu's bar commands and the bars they show or hide.
    const std::pair<int, int> toggles[] = {{16162, 119}, {16165, 103}, {16164, 116},
                                           {16282, 118}, {117, 117},   {40006, 106}};
    for (auto [command, bar] : toggles) {
        const plat::ui::MenuItem* tools = module->toolbar(bar);
        ASSERT_NE(tools, nullptr);
        EXPECT_EQ(findItem(*tools, command), nullptr) << "bar " << bar << " hides itself";
    }
}

// Every button has its tip and an image no other button of its bar has.
TEST_F(KxMenuLayoutTest, BarButtonsHaveTipsAndImagesOfTheirOwn) {
    for (int bar : kToolBars) {
        SCOPED_TRACE(bar);
        const plat::ui::MenuItem* tools = module->toolbar(bar);
        ASSERT_NE(tools, nullptr);
        std::set<std::vector<plat::ui::Colour>> images;
        int buttons = 0;
        for (const plat::ui::MenuItem& b : tools->items) {
            if (b.kind != plat::ui::MenuItem::Item) continue;
            ++buttons;
            EXPECT_FALSE(b.text.empty()) << b.id;
            images.insert(plat::ui::placeholderToolImage(b.id).pixels());
        }
        EXPECT_EQ(int(images.size()), buttons);
    }
}

TEST_F(KxMenuLayoutTest, ItemsReadAndEnableAsTheirUpdatesSay) {
    struct Case {
        int id;
        const char* text;  // as the menu shows it, or the update's text
        bool enabled;
    };
    // A new project: nothing to undo or redo, nothing selected.
    const Case fresh[] = {
        {57600, "&New\tCtrl+N", true},
        {57601, "&Open...\tCtrl+O", true},
        {57604, "Save &As...\tCtrl+Shift+S", true},
        {57643, "Can't Undo", false},
        {57644, "Can't Redo", false},
        {57635, "Cu&t\tCtrl+X", false},
        {57634, "&Copy\tCtrl+C", false},
        {15041, "&Delete\tDel", false},
        {57642, "Select &All\tCtrl+A", true},
        {15070, "&Export World...", true},
        {57664, "&About Nimbra Velora...\tF1", true},
        {57665, "E&xit\tCtrl+Q", true},
    };
    const plat::ui::MenuItem& bar = *module->menu(107);
    for (const Case& c : fresh) {
        SCOPED_TRACE(c.id);
        const plat::ui::MenuItem* item = findItem(bar, c.id);
        ASSERT_NE(item, nullptr);
        const plat::ui::CommandState state = shell->commandState(c.id);
        EXPECT_EQ(state.text().value_or(item->text), c.text);
        EXPECT_EQ(state.enabled(), c.enabled);
    }
    // Check marks only where an update sets one: the bars and views, not
    // File's or Edit's commands.
    for (int id : {57602, 57603, 57604, 15078, 57616, 57643, 57635, 57634, 57637})
        EXPECT_FALSE(shell->commandState(id).checkable()) << id;
    for (int id : {16162, 16164, 15002, 16156, 40002})
        EXPECT_TRUE(shell->commandState(id).checkable()) << id;
    std::vector<std::string> tops;
    for (const plat::ui::MenuItem& top : bar.items) tops.push_back(top.text);
    EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Edit", "&View", "&Insert", "Effe&cts",
                                              "&Tools", "&Help"}));
}

}  // namespace

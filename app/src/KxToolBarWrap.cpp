/*
 * Lays out a tool bar in rows: a free function marks which buttons end a row and which are hidden,
 * and the tool bar keeps those marks in step with its items. After a new layout it asks its
 * parent, when that is a main window, to place the bars again.
 */
#include <app/KxToolBarWrap.h>

#include <platformui/Frame.h>

bool wrapButtons(std::vector<KxToolButtonState>& buttons, int perRow) {
    if (perRow < 1) return false;
    int k = 1;
    bool rowBeganWithSeparator = false;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        KxToolButtonState& s = buttons[i];
        // A separator inside a row takes a slot like a button: with perRow 3, the items A,
        // separator, B, C end the first row at B.
        s.wrap = k == perRow;
        if (k != 1 || !s.separator) {
            s.hidden = false;
            k = k == perRow ? 1 : k + 1;
            rowBeganWithSeparator = false;
        } else if (rowBeganWithSeparator) {
            s.hidden = true;
        } else {
            // It ends the row in the previous button's place, so it shows,
            // whatever an earlier layout left on it.
            if (i > 0) buttons[i - 1].wrap = false;
            s.wrap = true;
            s.hidden = false;
            rowBeganWithSeparator = true;
        }
    }
    return true;
}

KxToolBar::KxToolBar(plat::ui::ControlId id, std::vector<plat::ui::MenuItem> items)
    : ToolBar(id, std::move(items)) {
    for (const plat::ui::MenuItem& item : buttons()) {
        KxToolButtonState state;
        state.separator = item.kind == plat::ui::MenuItem::Separator;
        layout.push_back(state);
    }
}

void KxToolBar::wrapButtons(int perRow) {
    if (!::wrapButtons(layout, perRow)) return;
    invalidate();
    if (auto* frame = dynamic_cast<plat::ui::MainWindow*>(parent())) frame->layoutBars();
}

#pragma once
// Arranging a tool bar's buttons in rows of a given length. A separator that
// would begin a row ends the previous row in its place, and further
// separators at the start of a row are hidden.

#include <platformui/Frame.h>

#include <vector>

struct KxToolButtonState {
    bool separator = false;
    bool wrap = false;  // the row ends after this button
    bool hidden = false;
};

// Rows of `perRow` buttons; a length below 1 changes nothing and answers false.
bool wrapButtons(std::vector<KxToolButtonState>& buttons, int perRow);

// The main frame's tool bar that can arrange its buttons in rows.
class KxToolBar : public plat::ui::ToolBar {
public:
    KxToolBar(plat::ui::ControlId id, std::vector<plat::ui::MenuItem> buttons);
    // Rows of `perRow`; the frame places its bars again.
    void wrapButtons(int perRow);
    const std::vector<KxToolButtonState>& buttonLayout() const { return layout; }

private:
    std::vector<KxToolButtonState> layout;
};

#pragma once
// Arranging a tool bar's buttons in rows of a given length. A separator that
// would begin a row ends the previous row in its place, and further
// separators at the start of a row are hidden.

#include <vector>

struct KxToolButtonState {
    bool separator = false;
    bool wrap = false;  // the row ends after this button
    bool hidden = false;
};

// Rows of `perRow` buttons; a length below 1 changes nothing and answers false.
bool wrapButtons(std::vector<KxToolButtonState>& buttons, int perRow);

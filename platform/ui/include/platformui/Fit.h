#pragma once
// Fitting a layout's cells to the controls a backend draws: the tables were
// drawn for smaller controls, so a backend whose control outgrows its cell
// places it by these rules instead of clipping it or letting it overlap.

#include <platformui/Types.h>

#include <vector>

namespace plat::ui {

// The single-line control height of the layouts, in dialog units: the
// height of most of their edit fields. A backend picks its vertical base so
// that this height holds its text entry.
constexpr int kLineHeightDlu = 12;

// The vertical dialog base unit that gives a control `lineHeight` pixels
// high kLineHeightDlu units, rounded up so the control is never lower.
int verticalBaseFor(int lineHeight);

struct FitCell {
    Rect cell;                 // from the layout, in pixels
    Size best;                 // the control's least size; 0 where any size will do
    bool exactHeight = false;  // combo boxes: the cell's height is the drop-down's
    bool visible = true;       // hidden controls keep their cells and yield no room
};

// Where each control goes: at least its best size. A control too narrow for
// its cell keeps its right edge and takes the room from the control on its
// left in the same row, down to that one's best width, and grows to the right
// by what is still missing. A control too low grows downwards. What grew
// pushes the controls after it in its row, then those below it in its column,
// along by as much, keeping the layout's gaps.
std::vector<Rect> fitCells(const std::vector<FitCell>& cells);

// The client size that holds `placed`: at least `table`, and past the
// right-most and lowest control by the layout's own left and top margin.
Size fitExtent(Size table, const std::vector<FitCell>& cells, const std::vector<Rect>& placed);

}  // namespace plat::ui

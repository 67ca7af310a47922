#pragma once
// A splitter grid that hides one row and one column and shows them again.
// Pane ids follow the grid rule 0xE900 + 16 * row + column over the shown
// grid; a hidden pane answers to the id just past the grid as it was before
// hiding, and showing gives it back its place and its former size.

#include <platformui/Frame.h>

#include <functional>

class KxSplitterWnd : public plat::ui::SplitterGrid {
public:
    KxSplitterWnd(plat::ui::ControlId id, int rows, int columns)
        : SplitterGrid(id, rows, columns) {}

    // Out-of-range indices, or a second row or column, change nothing.
    void hideColumn(int column);
    void hideRow(int row);
    void hideRowAndColumn(int row, int column);
    // Nothing when nothing is hidden.
    void showHidden();

    int hiddenColumn() const { return hiddenCol; }
    int hiddenRow() const { return hiddenRw; }
    // The id the pane of cell (row, column) answers to now.
    plat::ui::ControlId cellId(int row, int column) const;

    // Told when the user has moved a bar, after the fractions follow it;
    // bars moved by code tell nobody.
    void setOwnerFrame(std::function<void()> barMoved) { ownerFrame = std::move(barMoved); }
    void userDragBar(plat::ui::Orientation bar, int at) override;

private:
    std::function<void()> ownerFrame;
    int hiddenCol = -1, hiddenRw = -1;
    int savedWidth = 0, savedHeight = 0;
};

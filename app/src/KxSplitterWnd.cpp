/*
 * Hides at most one row and one column of a splitter grid and brings them back at their old sizes.
 * hiddenRw and hiddenCol hold the hidden indexes, with -1 for none. hideRow and hideColumn pass
 * the other index unchanged, which hideRowAndColumn takes as nothing to do on that side.
 */
#include <app/KxSplitterWnd.h>

void KxSplitterWnd::hideColumn(int column) { hideRowAndColumn(hiddenRw, column); }

void KxSplitterWnd::hideRow(int row) { hideRowAndColumn(row, hiddenCol); }

void KxSplitterWnd::hideRowAndColumn(int row, int column) {
    const bool newColumn = column != hiddenCol;
    const bool newRow = row != hiddenRw;
    // Both indexes are checked before anything is changed, so a refused row leaves the column
    // alone too.
    if (newColumn && (hiddenCol >= 0 || column < 0 || column >= columns())) return;
    if (newRow && (hiddenRw >= 0 || row < 0 || row >= rows())) return;
    if (newColumn) {
        savedWidth = columnInfo(column).current;
        hiddenCol = column;
        showColumn(column, false);
    }
    if (newRow) {
        savedHeight = rowInfo(row).current;
        hiddenRw = row;
        showRow(row, false);
    }
}

void KxSplitterWnd::showHidden() {
    if (hiddenCol >= 0) {
        const int c = hiddenCol;
        hiddenCol = -1;
        // A fraction set while hidden outranks the width it had.
        if (columnInfo(c).share < 0) setColumnSize(c, savedWidth, columnInfo(c).minimum);
        showColumn(c, true);
    }
    if (hiddenRw >= 0) {
        const int r = hiddenRw;
        hiddenRw = -1;
        if (rowInfo(r).share < 0) setRowSize(r, savedHeight, rowInfo(r).minimum);
        showRow(r, true);
    }
}

plat::ui::ControlId KxSplitterWnd::cellId(int row, int column) const {
    // Hidden cells go just past the grid as it was before hiding; the
    // others close up.
    if (column == hiddenCol) return paneId(row, columns());
    if (row == hiddenRw) return paneId(rows(), column);
    const int r = hiddenRw >= 0 && row > hiddenRw ? row - 1 : row;
    // With column 1 hidden, column 2 takes the place of column 1 and column 0 keeps its own.
    const int c = hiddenCol >= 0 && column > hiddenCol ? column - 1 : column;
    return paneId(r, c);
}

void KxSplitterWnd::userDragBar(plat::ui::Orientation bar, int at) {
    SplitterGrid::userDragBar(bar, at);
    if (ownerFrame) ownerFrame();
}

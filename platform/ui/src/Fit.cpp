#include <platformui/Fit.h>

#include <algorithm>
#include <climits>

namespace plat::ui {

int verticalBaseFor(int lineHeight) {
    return std::max(1, (std::max(lineHeight, 1) * 8 + kLineHeightDlu - 1) / kLineHeightDlu);
}

namespace {

bool sameRow(const Rect& a, const Rect& b) { return a.top < b.bottom && b.top < a.bottom; }

// The nearest visible cell wholly left of `i` in its row, or -1.
int leftBuddy(const std::vector<FitCell>& cells, size_t i) {
    int found = -1;
    for (size_t j = 0; j < cells.size(); ++j) {
        const Rect& c = cells[j].cell;
        if (j == i || !cells[j].visible || !sameRow(c, cells[i].cell) ||
            c.right > cells[i].cell.left)
            continue;
        if (found < 0 || c.right > cells[size_t(found)].cell.right) found = int(j);
    }
    return found;
}

// Moves each control that one before it (to its left, or above it), grown or
// pushed past its own cell, now reaches, by what it reaches plus the cells' gap.
void push(const std::vector<FitCell>& cells, std::vector<Rect>& placed, bool across) {
    auto lead = [across](const Rect& r) { return across ? r.left : r.top; };
    auto trail = [across](const Rect& r) { return across ? r.right : r.bottom; };
    auto beside = [across](const Rect& a, const Rect& b) {
        return across ? sameRow(a, b) : a.left < b.right && b.left < a.right;
    };
    std::vector<size_t> order;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].visible) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lead(placed[a]) < lead(placed[b]); });
    for (size_t a = 0; a < order.size(); ++a) {
        for (size_t b = a + 1; b < order.size(); ++b) {
            const Rect &ca = cells[order[a]].cell, &cb = cells[order[b]].cell;
            Rect& pa = placed[order[a]];
            Rect& pb = placed[order[b]];
            // Only what the layout put wholly after it; a combo box's cell
            // reaches down over its drop-down list, so it pushes nothing down.
            // and only by one that passed its own cell.
            if (!beside(pa, pb) || trail(ca) > lead(cb) || trail(pa) <= trail(ca)) continue;
            int shift = trail(pa) + (lead(cb) - trail(ca)) - lead(pb);
            if (shift <= 0) continue;
            (across ? pb.left : pb.top) += shift;
            (across ? pb.right : pb.bottom) += shift;
        }
    }
}

}  // namespace

std::vector<Rect> fitCells(const std::vector<FitCell>& cells) {
    std::vector<Rect> placed;
    placed.reserve(cells.size());
    for (const FitCell& c : cells) placed.push_back(c.cell);
    for (size_t i = 0; i < cells.size(); ++i) {
        const FitCell& c = cells[i];
        if (!c.visible) continue;
        Rect& r = placed[i];
        if (c.exactHeight && c.best.height > 0)
            r.bottom = r.top + c.best.height;
        else if (r.height() < c.best.height)
            r.bottom = r.top + c.best.height;
        int missing = c.best.width - r.width();
        if (missing <= 0) continue;
        if (int j = leftBuddy(cells, i); j >= 0) {
            Rect& buddy = placed[size_t(j)];
            int spare = std::max(0, buddy.width() - cells[size_t(j)].best.width);
            int take = std::min(missing, spare);
            buddy.right -= take;
            r.left -= take;
            missing -= take;
        }
        r.right += missing;
    }
    // What grew pushes the controls after it along its row, and then below it
    // down its column, keeping the layout's gaps, so none lands on another.
    push(cells, placed, true);
    push(cells, placed, false);
    return placed;
}

Size fitExtent(Size table, const std::vector<FitCell>& cells, const std::vector<Rect>& placed) {
    int marginX = INT_MAX, marginY = INT_MAX, cellRight = INT_MIN, cellBottom = INT_MIN;
    int right = 0, bottom = 0;
    for (size_t i = 0; i < cells.size() && i < placed.size(); ++i) {
        if (!cells[i].visible) continue;
        marginX = std::min(marginX, std::max(0, cells[i].cell.left));
        marginY = std::min(marginY, std::max(0, cells[i].cell.top));
        cellRight = std::max(cellRight, cells[i].cell.right);
        cellBottom = std::max(cellBottom, cells[i].cell.bottom);
        right = std::max(right, placed[i].right);
        bottom = std::max(bottom, placed[i].bottom);
    }
    if (marginX == INT_MAX) return table;
    // The margin the layout leaves past its last control; where the layout
    // itself overflows, its first margin. Only the cells shown count, so a
    // dialog holding just its bottom row is not grown by the row's height.
    if (cellRight < table.width) marginX = table.width - cellRight;
    if (cellBottom < table.height) marginY = table.height - cellBottom;
    Size need = table;
    // Grown only where a control passes the table's edge: a layout that fits
    // keeps its own size.
    if (right > table.width) need.width = right + marginX;
    if (bottom > table.height) need.height = bottom + marginY;
    return need;
}

}  // namespace plat::ui

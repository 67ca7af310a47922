/*
 * Keeps an ordered list of header columns and paints them as a row of bevelled cells. A column's
 * position is not stored: hit testing and drawing both add up the widths from the left. The sort
 * marks live in a separate map keyed by column index, which drawing looks up for each cell.
 */
#include <app/KxHeaderCtrl.h>

namespace plui = plat::ui;

// An index outside 0 to count() appends: with three columns, both -1 and 7 become 3. Callers get
// back the index really used.
int KxHeaderCtrl::insert(int index, Column column) {
    if (index < 0 || index > count()) index = count();
    columns.insert(columns.begin() + index, std::move(column));
    return index;
}

const KxHeaderCtrl::Column* KxHeaderCtrl::column(int index) const {
    return index >= 0 && index < count() ? &columns[size_t(index)] : nullptr;
}

KxHeaderCtrl::Column* KxHeaderCtrl::column(int index) {
    return index >= 0 && index < count() ? &columns[size_t(index)] : nullptr;
}

int KxHeaderCtrl::getImage(int index) const {
    auto found = images.find(index);
    return found != images.end() ? found->second : -1;
}

void KxHeaderCtrl::setImage(int index, int image) { images[index] = image; }

// Takes x relative to the first column's left edge, without the offset used in drawing. Each range
// excludes its right edge: with widths 50 and 30, x = 50 gives 1 and x = 80 gives -1.
int KxHeaderCtrl::columnAt(int x) const {
    int left = 0;
    for (int i = 0; i < count(); ++i) {
        const int right = left + columns[size_t(i)].width;
        if (x >= left && x < right) return i;
        left = right;
    }
    return -1;
}

void KxHeaderCtrl::draw(plui::Canvas& canvas, plui::Rect area, int offset,
                        plui::FontId font) const {
    canvas.buttonFace(area, false);
    const int margin = 2 * canvas.textExtent(font, " ").width;
    int left = area.left + offset;
    for (int i = 0; i < count(); ++i) {
        const Column& c = columns[size_t(i)];
        plui::Rect cell{left, area.top, left + c.width, area.bottom};
        left = cell.right;
        canvas.bevel(cell, plui::rgb(255, 255, 255), plui::rgb(128, 128, 128));
        const int image = getImage(i);
        plui::Rect textRect{cell.left + margin, cell.top, cell.right - margin, cell.bottom};
        // The sort mark: a small triangle drawn as lines, up for ascending.
        if (image >= 0 && textRect.right - 12 > textRect.left) {
            const int x = textRect.right - 10, mid = (cell.top + cell.bottom) / 2;
            for (int row = 0; row < 4; ++row) {
                // Image 0 puts the narrow row at the top, running from mid - 2 down to mid + 1;
                // any other non-negative image fills the same rows upside down.
                const int y = image == 0 ? mid - 2 + row : mid + 1 - row;
                canvas.line({x + 3 - row, y}, {x + 4 + row, y}, plui::Pen{});
            }
            textRect.right -= 12;
        }
        if (textRect.left >= textRect.right) continue;
        unsigned flags = plui::textflag::VCentre | plui::textflag::Ellipsis;
        if (c.alignment == 2) flags |= plui::textflag::Centre;
        if (c.alignment == 1) flags |= plui::textflag::Right;
        canvas.textBox(font, textRect, c.text, 0, flags);
    }
}

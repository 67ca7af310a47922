#pragma once
// The header of the tree-list control: column texts, widths and alignments,
// and per column an optional image (the sort direction) drawn beside the text.

#include <platformui/Canvas.h>

#include <map>
#include <string>
#include <vector>

class KxHeaderCtrl {
public:
    struct Column {
        std::string text;
        int width = 0;
        int alignment = 0;  // 0 left, 1 right, 2 centre
    };

    int insert(int index, Column column);
    int count() const { return int(columns.size()); }
    // Null for a column out of range.
    const Column* column(int index) const;
    Column* column(int index);

    // The column's image, -1 when it has none.
    int getImage(int column) const;
    void setImage(int column, int image);
    void clearImages() { images.clear(); }

    // Draws the header across `area`, columns moved by `offset`.
    void draw(plat::ui::Canvas& canvas, plat::ui::Rect area, int offset,
              plat::ui::FontId font) const;
    // The column under x (in header coordinates), -1 for none.
    int columnAt(int x) const;

private:
    std::vector<Column> columns;
    std::map<int, int> images;
};

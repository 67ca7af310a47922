/*
 * Keeps and draws a tree whose rows have several columns under a header. Nodes live in one vector
 * and are named by their index; each holds the indices of its children, so sorting reorders only
 * those lists. visibleRows flattens the expanded part of the tree into rows, and both hitTest and
 * onPaint use it, so a click lands on the row that was drawn. Clicks on the header sort the whole
 * tree, while clicks on a row select it and may switch its copy or link state or expand it.
 */
#include <app/KxTreeListCtrl.h>

#include <platformui/Canvas.h>

#include <strings.h>
#include <algorithm>
#include <cctype>

namespace plui = plat::ui;

namespace {
constexpr int kTreeHeaderHeight = 20;
const std::vector<KxTreeListCtrl::Item> kTreeNoChildren;

// The digits from the first digit on, and the text before them.
void treeSplitNumber(const std::string& text, std::string& prefix, std::string& digits) {
    size_t first = 0;
    while (first < text.size() && !std::isdigit(static_cast<unsigned char>(text[first]))) ++first;
    size_t end = first;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Text after the first digit run is dropped: "Part 12b" gives "Part " and "12". Without digits
    // the whole text is the prefix.
    prefix = text.substr(0, first);
    digits = text.substr(first, end - first);
}

// Compares two digit runs as numbers of any length (no overflow).
int treeCompareNumbers(std::string a, std::string b) {
    const auto strip = [](std::string& s) {
        const size_t nonZero = s.find_first_not_of('0');
        s.erase(0, nonZero == std::string::npos ? s.size() : nonZero);
    };
    strip(a);
    strip(b);
    // With leading zeros gone, the longer run is the larger number: "010" becomes "10" and beats
    // "9". A run of zeros becomes empty, so it equals an empty run.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// Drops the last character (a whole UTF-8 sequence).
void treeDropLast(std::string& text) {
    if (text.empty()) return;
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.erase(at);
}
}  // namespace

// ---- item ----

std::string KxTreeListItem::getText(int column) const {
    // All columns share one string split by the separator; a column beyond the last one reads as
    // empty.
    if (column < 0) return {};
    size_t start = 0;
    for (int i = 0; i < column; ++i) {
        const size_t at = texts.find(separator, start);
        if (at == std::string::npos) return {};
        start = at + 1;
    }
    const size_t end = texts.find(separator, start);
    return texts.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void KxTreeListItem::setText(int column, const std::string& text) {
    if (column < 0) return;
    const int segments = int(std::count(texts.begin(), texts.end(), separator)) + 1;
    // Missing columns are padded first, so the search below finds each separator it needs. Setting
    // column 2 of "a" adds two separators, then fills the third segment. The new text must not
    // contain the separator itself, or later columns would shift.
    for (int i = segments; i <= column; ++i) texts += separator;
    size_t start = 0;
    for (int i = 0; i < column; ++i) start = texts.find(separator, start) + 1;
    const size_t end = texts.find(separator, start);
    texts.replace(start, end == std::string::npos ? std::string::npos : end - start, text);
}

// ---- pure rules ----

namespace kx_tree_list {

int compare(const std::string& a, const std::string& b, bool ascending) {
    std::string prefixA, digitsA, prefixB, digitsB;
    treeSplitNumber(a, prefixA, digitsA);
    treeSplitNumber(b, prefixB, digitsB);
    int result = 0;
    const bool numbered = !digitsA.empty() || !digitsB.empty();
    // The same prefix with different numbers compares by value, so "Item 9" comes before "Item
    // 10". Equal numbers fall through to the whole text, which lets "Item 2a" and "Item 2b"
    // differ.
    if (numbered && prefixA == prefixB && treeCompareNumbers(digitsA, digitsB) != 0)
        result = treeCompareNumbers(digitsA, digitsB);
    else
        result = strcasecmp(a.c_str(), b.c_str());
    result = result < 0 ? -1 : result > 0 ? 1 : 0;
    return ascending ? result : -result;
}

std::string fitText(const std::string& text, int cellWidth,
                    const std::function<int(const std::string&)>& measure) {
    std::string shown = text;
    bool shortened = false;
    // With 10 pixels per character and a cell of 58, up to 50 pixels fit: "abcdefg" is cut to
    // "abcde", then one more character gives way to the dots, giving "abcd...". If nothing fits,
    // only the dots remain.
    while (!shown.empty() && measure(shown) > cellWidth - 8) {
        treeDropLast(shown);
        shortened = true;
    }
    if (!shortened) return shown;
    treeDropLast(shown);
    return shown + "...";
}

int imageOfCopyLink(unsigned long state) {
    switch (state) {
        case 0: return 1;
        case 1: return 0;
        case 2: return 3;
        default: return 2;
    }
}

// Image 0 marks a column sorted ascending and 1 one sorted descending, so repeated clicks on a
// column alternate.
bool sortsAscending(int image) { return image == -1 || image == 1; }

}  // namespace kx_tree_list

// ---- control ----

KxTreeListCtrl::KxTreeListCtrl(plui::ControlId id) : CanvasWindow(id) {
    // The root is a node like the others, which lets the top-level items be kept in its list of
    // children.
    items.emplace_back();  // the root
    setTabStop(true);
}

KxTreeListCtrl::~KxTreeListCtrl() = default;

int KxTreeListCtrl::insertColumn(int index, const std::string& text, int alignment, int width) {
    KxHeaderCtrl::Column column;
    column.text = text;
    column.alignment = alignment == 1 || alignment == 2 ? alignment : 0;
    column.width = width == -1 ? 100 : std::max(width, 0);
    const int at = header.insert(index, column);
    // The first column starts out marked as ascending, so the first click on it sorts descending.
    if (header.count() == 1) header.setImage(0, 0);
    invalidate();
    return at;
}

int KxTreeListCtrl::getColumnWidth(int column) const {
    const KxHeaderCtrl::Column* c = header.column(column);
    return c != nullptr ? c->width : 0;
}

int KxTreeListCtrl::getColumnAlignment(int column) const {
    const KxHeaderCtrl::Column* c = header.column(column);
    return c != nullptr ? c->alignment : 0;
}

KxTreeListCtrl::Item KxTreeListCtrl::insertItem(const std::string& text, int image,
                                                int selectedImage, Item parent) {
    if (parent != kRoot && !valid(parent)) return -1;
    Node node;
    node.data.setText(0, text);
    node.image = image;
    node.selectedImage = selectedImage;
    node.parent = parent;
    items.push_back(std::move(node));
    const Item item = Item(items.size()) - 1;
    // The parent is looked up after push_back, which may move the nodes in memory; item indices
    // stay valid, references to nodes do not.
    items[size_t(parent)].kids.push_back(item);
    invalidate();
    return item;
}

void KxTreeListCtrl::setItemText(Item item, int column, const std::string& text) {
    if (valid(item)) items[size_t(item)].data.setText(column, text);
}

std::string KxTreeListCtrl::getItemText(Item item, int column) const {
    return valid(item) ? items[size_t(item)].data.getText(column) : std::string();
}

void KxTreeListCtrl::setItemUserData(Item item, intptr_t value) {
    if (valid(item)) items[size_t(item)].data.userData = value;
}

intptr_t KxTreeListCtrl::getItemUserData(Item item) const {
    return valid(item) ? items[size_t(item)].data.userData : 0;
}

int KxTreeListCtrl::getItemImage(Item item) const {
    return valid(item) ? items[size_t(item)].image : -1;
}

void KxTreeListCtrl::setItemImage(Item item, int image) {
    if (!valid(item)) return;
    items[size_t(item)].image = image;
    // Both pictures change, because a selected row is drawn with selectedImage and would otherwise
    // keep the old colour.
    items[size_t(item)].selectedImage = image;
    invalidate();
}

void KxTreeListCtrl::setExpanded(Item item, bool on) {
    if (valid(item)) items[size_t(item)].expanded = on;
    invalidate();
}

const std::vector<KxTreeListCtrl::Item>& KxTreeListCtrl::children(Item parent) const {
    // An unknown parent gets a shared empty list, so there is always something to refer to. For a
    // known parent, the reference may not outlive the next insertion.
    return parent == kRoot || valid(parent) ? items[size_t(parent)].kids : kTreeNoChildren;
}

void KxTreeListCtrl::sortChildren(Item parent, int column, bool ascending) {
    if (parent != kRoot && !valid(parent)) return;
    std::vector<Item>& kids = items[size_t(parent)].kids;
    // The sort is stable, so rows with equal text keep the order of an earlier sort on another
    // column.
    std::stable_sort(kids.begin(), kids.end(), [&](Item a, Item b) {
        return kx_tree_list::compare(getItemText(a, column), getItemText(b, column), ascending) < 0;
    });
}

void KxTreeListCtrl::sortAll(Item parent, int column, bool ascending) {
    sortChildren(parent, column, ascending);
    // The parent must be the root or a valid item, since this loop indexes with it directly.
    for (Item kid : items[size_t(parent)].kids)
        if (!items[size_t(kid)].kids.empty()) sortAll(kid, column, ascending);
}

void KxTreeListCtrl::sortByColumn(int column) {
    if (header.column(column) == nullptr) return;
    // Read before the images are cleared, since the column's present mark decides the new
    // direction.
    const bool ascending = kx_tree_list::sortsAscending(header.getImage(column));
    header.clearImages();
    header.setImage(column, ascending ? 0 : 1);
    sortAll(kRoot, column, ascending);
    invalidate();
}

void KxTreeListCtrl::visibleRows(Item parent, int depth,
                                 std::vector<std::pair<Item, int>>& out) const {
    // Parents come before their children, and the children of a collapsed item are skipped whole.
    for (Item kid : items[size_t(parent)].kids) {
        out.emplace_back(kid, depth);
        if (items[size_t(kid)].expanded) visibleRows(kid, depth + 1, out);
    }
}

KxTreeListCtrl::Item KxTreeListCtrl::hitTest(plui::Point at, bool* onIcon) const {
    if (onIcon != nullptr) *onIcon = false;
    if (at.y < kTreeHeaderHeight) return -1;
    std::vector<std::pair<Item, int>> rows;
    visibleRows(kRoot, 0, rows);
    // Points above the first row have already returned, so the difference cannot be negative when
    // converted to size_t.
    const size_t row = size_t((at.y - kTreeHeaderHeight) / kRowHeight);
    if (row >= rows.size()) return -1;
    const int iconLeft = (rows[row].second + 1) * kIndent;
    if (onIcon != nullptr) *onIcon = at.x >= iconLeft && at.x < iconLeft + kIconWidth;
    return rows[row].first;
}

bool KxTreeListCtrl::onMouse(const plui::MouseEvent& event) {
    if (event.action != plui::MouseAction::LeftDown) return false;
    setFocus();
    if (event.at.y < kTreeHeaderHeight) {
        sortByColumn(header.columnAt(event.at.x));
        return true;
    }
    bool onIcon = false;
    const Item item = hitTest(event.at, &onIcon);
    if (item < 0) return true;
    selection = item;
    Node& node = items[size_t(item)];
    // Only images 0 and 1 can switch: 0 asks for a copy, 1 for a link, and a result of 2 flips the
    // picture.
    if (onIcon && (node.image == 0 || node.image == 1) && copyLink) {
        const bool copy = node.image == 0;
        // The picture follows the file only once the switch is done.
        if (copyLink(node.data.userData, copy) == 2) setItemImage(item, copy ? 1 : 0);
    } else if (!onIcon && !node.kids.empty()) {
        bool unused = false;
        // The expand box lies left of the icon. Moving the point right by one indent lets hitTest
        // answer for it: the click counts from kIndent left of the icon, over a width of
        // kIconWidth.
        const plui::Point button{event.at.x + kIndent, event.at.y};
        if (hitTest(button, &unused) == item && unused) node.expanded = !node.expanded;
    }
    invalidate();
    return true;
}

void KxTreeListCtrl::onPaint(plui::Canvas& canvas) {
    const plui::Rect area{0, 0, rect().width(), rect().height()};
    canvas.fillRect(area, plui::rgb(255, 255, 255));
    const plui::FontId font = canvas.font(dialogFont());
    plui::FontDesc boldDesc = dialogFont();
    boldDesc.bold = true;
    const plui::FontId bold = canvas.font(boldDesc);
    header.draw(canvas, {0, 0, area.right, kTreeHeaderHeight}, 0, font);
    std::vector<std::pair<Item, int>> rows;
    visibleRows(kRoot, 0, rows);
    int top = kTreeHeaderHeight;
    for (const auto& [item, depth] : rows) {
        if (top >= area.bottom) break;
        const Node& node = items[size_t(item)];
        const plui::FontId rowFont = node.data.bold ? bold : font;
        const bool isSelected = item == selection;
        const int iconLeft = (depth + 1) * kIndent;
        const plui::Rect band{iconLeft + kIconWidth, top, area.right, top + kRowHeight};
        plui::Colour textColour = node.data.colour;
        if (isSelected) {
            canvas.fillRect(band, plui::rgb(0, 0, 128));
            textColour = plui::rgb(255, 255, 255);
        }
        if (!node.kids.empty()) {
            const plui::Rect box{iconLeft - 12, top + 5, iconLeft - 4, top + 13};
            canvas.rectangle(box, plui::Pen{}, plui::Brush{plui::Brush::Hollow});
            canvas.line({box.left + 2, top + 9}, {box.right - 2, top + 9}, plui::Pen{});
            // The upright stroke makes a plus of the minus while the item is collapsed.
            if (!node.expanded)
                canvas.line({iconLeft - 8, box.top + 2}, {iconLeft - 8, box.bottom - 2},
                            plui::Pen{});
        }
        // Copied files show green, linked blue; greyed when they cannot switch.
        const int image = isSelected ? node.selectedImage : node.image;
        const plui::Colour iconColour = image == 1   ? plui::rgb(0, 160, 0)
                                        : image == 0 ? plui::rgb(0, 0, 200)
                                                     : plui::rgb(150, 150, 150);
        canvas.fillRect({iconLeft + 2, top + 3, iconLeft + kIconWidth - 2, top + kRowHeight - 3},
                        iconColour);
        int cellLeft = 0;
        const auto measure = [&](const std::string& s) {
            return canvas.textExtent(rowFont, s).width;
        };
        for (int column = 0; column < header.count(); ++column) {
            const int width = getColumnWidth(column);
            plui::Rect cell{cellLeft, top, cellLeft + width, top + kRowHeight};
            // Only the first cell is pushed right by the depth; cellLeft still advances by the
            // full column width, so the other columns do not shift with it.
            if (column == 0) cell.left = band.left + 2;
            cellLeft += width;
            const std::string shown =
                kx_tree_list::fitText(node.data.getText(column), cell.width(), measure);
            cell.right -= 4;
            if (shown.empty() || cell.right <= cell.left) continue;
            unsigned flags = plui::textflag::VCentre;
            if (getColumnAlignment(column) == 2) flags |= plui::textflag::Centre;
            if (getColumnAlignment(column) == 1) flags |= plui::textflag::Right;
            canvas.textBox(rowFont, cell, shown, textColour, flags);
        }
        top += kRowHeight;
    }
}

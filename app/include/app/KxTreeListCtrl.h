#pragma once
// A tree with text columns under a header whose column clicks sort it: the
// referenced-files dialog lists the document's files in one. The control
// draws itself (tree, header and cells); its row order, cell texts, sorting
// and icon clicks are plain functions so they are the same on every display.

#include <app/KxHeaderCtrl.h>
#include <platformui/Controls.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KxMetaMgr;

// The data behind one row: the column texts joined by a separator.
class KxTreeListItem {
public:
    static constexpr char kSeparator = char(182);

    KxTreeListItem() = default;
    KxTreeListItem(const KxTreeListItem&) = default;
    KxTreeListItem& operator=(const KxTreeListItem&) = default;

    // Column `column`'s text; empty when the item has fewer columns.
    std::string getText(int column) const;
    // Replaces the text, adding empty columns first when there are fewer.
    void setText(int column, const std::string& text);

    intptr_t userData = 0;
    char separator = kSeparator;
    std::string texts;
    int bold = 0;
    plat::ui::Colour colour = 0;
};

namespace kx_tree_list {
// The row comparison by one column: names that share their text before the
// first digit compare by number (image2 before image10), all else as text
// ignoring case. Negative, 0 or positive; descending reverses it.
int compare(const std::string& a, const std::string& b, bool ascending);
// The text a cell shows: shortened from the end until it fits in width - 8,
// then one more character dropped for "..." when it had to be shortened.
std::string fitText(const std::string& text, int cellWidth,
                    const std::function<int(const std::string&)>& measure);
// The image of a file's copy-or-link state (0 copied and 1 linked can be
// switched, 2 and 3 cannot).
int imageOfCopyLink(unsigned long state);
// Whether a header click on a column showing `image` sorts ascending.
bool sortsAscending(int image);
}  // namespace kx_tree_list

class KxTreeListCtrl : public plat::ui::CanvasWindow {
public:
    using Item = int;  // 0 is the root
    static constexpr Item kRoot = 0;
    static constexpr int kRowHeight = 18, kIndent = 16, kIconWidth = 16;

    explicit KxTreeListCtrl(plat::ui::ControlId id);
    ~KxTreeListCtrl() override;

    int insertColumn(int index, const std::string& text, int alignment, int width);
    int getColumnWidth(int column) const;
    int getColumnAlignment(int column) const;
    int columnCount() const { return header.count(); }
    KxHeaderCtrl& getHeader() { return header; }

    Item insertItem(const std::string& text, int image, int selectedImage, Item parent);
    void setItemText(Item item, int column, const std::string& text);
    std::string getItemText(Item item, int column) const;
    void setItemUserData(Item item, intptr_t value);
    intptr_t getItemUserData(Item item) const;
    int getItemImage(Item item) const;
    void setItemImage(Item item, int image);
    void setExpanded(Item item, bool on);
    const std::vector<Item>& children(Item parent) const;
    Item selected() const { return selection; }
    int itemCount() const { return int(items.size()) - 1; }

    void sortChildren(Item parent, int column, bool ascending);
    // Sorts every level by the column.
    void sortTree(int column, bool ascending) { sortAll(kRoot, column, ascending); }
    // A header click: toggles the column's order and sorts every level.
    void sortByColumn(int column);

    // The row under the point, -1 for none; `onIcon` tells whether the
    // point is on its icon.
    Item hitTest(plat::ui::Point at, bool* onIcon) const;
    // What an icon click asks: switch the file between copied and linked.
    // The handler runs the command and answers its result; the image
    // changes only when that is 2 (done).
    using CopyLinkHandler = std::function<int(intptr_t userData, bool copy)>;
    void setCopyLinkHandler(CopyLinkHandler handler) { copyLink = std::move(handler); }
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }

protected:
    void onPaint(plat::ui::Canvas& canvas) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;

private:
    struct Node {
        KxTreeListItem data;
        int image = 0, selectedImage = 0;
        Item parent = kRoot;
        std::vector<Item> kids;
        bool expanded = true;
    };
    void visibleRows(Item parent, int depth, std::vector<std::pair<Item, int>>& out) const;
    void sortAll(Item parent, int column, bool ascending);
    bool valid(Item item) const { return item > 0 && item < int(items.size()); }

    KxHeaderCtrl header;
    std::vector<Node> items;
    Item selection = -1;
    KxMetaMgr* metaMgr = nullptr;
    CopyLinkHandler copyLink;
};

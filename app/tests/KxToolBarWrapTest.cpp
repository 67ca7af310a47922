#include <app/KxToolBarWrap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Buttons as letters: 'b' a button, '|' a separator. The result marks a
// wrapping button with '/' after it and a hidden one as 'h'.
std::string wrapLayout(const std::string& layout, int perRow, bool* ok = nullptr) {
    std::vector<KxToolButtonState> buttons;
    for (char c : layout) {
        KxToolButtonState s;
        s.separator = c == '|';
        s.wrap = true;  // stale states from an earlier layout
        s.hidden = true;
        buttons.push_back(s);
    }
    const bool done = wrapButtons(buttons, perRow);
    if (ok != nullptr) *ok = done;
    std::string out;
    for (const KxToolButtonState& s : buttons) {
        out += s.hidden ? 'h' : (s.separator ? '|' : 'b');
        if (s.wrap) out += '/';
    }
    return out;
}

TEST(KxToolBarWrapTest, RowsOfN) {
    const struct {
        const char* layout;
        int perRow;
        const char* result;
    } cases[] = {
        {"bbbb", 2, "bb/bb/"},
        {"bb|b", 2, "bb|/b"},    // the wrap moves from B to the separator
        {"bb||b", 2, "bb|/hb"},  // a second separator at a row start is hidden
        {"bb|||bbb", 2, "bb|/hhbb/b"},
        {"b|b", 2, "b|/b"},  // mid-row separators count as buttons
        {"|b", 1, "|/b/"},
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapLayout(c.layout, c.perRow), c.result) << c.layout;
}

TEST(KxToolBarWrapTest, RowLengthBelowOneChangesNothing) {
    bool ok = true;
    EXPECT_EQ(wrapLayout("bb", 0, &ok), "h/h/");
    EXPECT_FALSE(ok);
}

}  // namespace

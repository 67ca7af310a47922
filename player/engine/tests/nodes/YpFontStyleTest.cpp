/*
 * Checks how a FontStyle node's fields become a font name and a set of layout values. The name is
 * a family name followed by a style suffix, and both parts have a fallback. The results are read
 * through getters straight after loading, with no events sent.
 */
#include "NodeTestSupport.h"

#include <playercore/YpFontStyle.h>

#include <gtest/gtest.h>

TEST(YpFontStyleTest, TheFontNameComesFromTheFirstFamilyAndTheStyle) {
    struct Case {
        const char* fields;
        const char* name;
    } cases[] = {
        {"", "Times New Roman"},
        {"family \"SANS\" style \"BOLDITALIC\"", "Arial Bold Italic"},
        {"family [ \"TYPEWRITER\", \"SANS\" ] style \"ITALIC\"", "Courier New Italic"},
        {"family \"Gothic\" style \"Medium\"", "Gothic Medium"},
        {"family [ ] style \"BOLD\"", "Times New Roman Bold"},
        {"style \"bold\"", "Times New Roman bold"},
        {"family \"\" style \"\"", "Times New Roman"},
    };
    for (const Case& c : cases) {
        // Known families are mapped, SANS to Arial and TYPEWRITER to Courier New, and only the
        // first list entry counts. Names not recognised pass through as written: Gothic with
        // Medium gives "Gothic Medium", and a lower-case bold is appended as it stands. An empty
        // family list falls back to Times New Roman.
        SCOPED_TRACE(c.fields);
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF F FontStyle { ") + c.fields + " }"));
        auto* style = static_cast<YpFontStyle*>(scene.node("F"));
        EXPECT_STREQ(style->getFontName().getString(), c.name);
    }
    EXPECT_STREQ(YpFontStyle::getDefaultFontName().getString(), "Times New Roman");
}

TEST(YpFontStyleTest, TheLayoutValuesAreCopiedWhenTheNodeStarts) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF F FontStyle { size 2.5 spacing 1.5 horizontal FALSE "
                   "leftToRight FALSE justify [ \"MIDDLE\", \"END\" ] language \"en\" }"));
    auto* style = static_cast<YpFontStyle*>(scene.node("F"));
    EXPECT_FLOAT_EQ(style->getSize(), 2.5f);
    EXPECT_FLOAT_EQ(style->getSpacing(), 1.5f);
    EXPECT_FALSE(style->isHorizontal());
    EXPECT_FALSE(style->isLeftToRight());
    // Not set in the world, so this shows the default of TRUE next to the two directions that were
    // switched off.
    EXPECT_TRUE(style->isTopToBottom());
    EXPECT_STREQ(style->getLanguage().getString(), "en");
    ASSERT_EQ(style->getJustify()->getCount(), 2);
    // Style and family are also left out above; their codes must come from the defaults, plain and
    // serif.
    EXPECT_EQ(style->getStyleCode(), YpFontStyle::kPlain);
    EXPECT_EQ(style->getFamilyCode(), YpFontStyle::kSerif);
}

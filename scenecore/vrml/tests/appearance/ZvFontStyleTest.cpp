/*
 * Checks how ZvFontStyle interprets its fields: which values it reports as invalid, which Windows
 * font names it derives, and which directions and alignments it yields. The first two tests run
 * tables with a fresh node per row, while the last changes one node step by step. Nodes are held
 * by ref and released by unref.
 */
#include <scenecore/SbPList.h>
#include <scenecore/ZvFontStyle.h>

#include "../geometry/GeometryTestSupport.h"

#include <string>
#include <vector>

class ZvFontStyleTest : public VrmlTest {};

namespace {

// Returns the names as plain strings and hands the method's own return value out through `count`,
// so that a test can compare it with the length of the list.
std::vector<std::string> fontNamesOf(const ZvFontStyle& style, int& count) {
    SbStringList names;
    count = style.getFontNames(names);
    std::vector<std::string> result;
    for (int i = 0; i < names.getLength(); ++i) {
        result.push_back(names[i]->getString());
        // The list holds pointers to strings that the caller has to delete.
        delete names[i];
    }
    return result;
}

}  // namespace

TEST_F(ZvFontStyleTest, ValidityNamesEachBadField) {
    struct Case {
        const char* name;
        float size;
        const char* style;
        std::vector<const char*> justify;
        std::vector<std::string> messages;
    };
    // Messages are expected in field order: size, style, then justification entries. Empty strings
    // pass, and matching is case-sensitive, so "bold" fails. In the last row MIDDLE is valid and
    // leaves no message between LEFT and CENTER.
    const Case cases[] = {
        {"defaults", 1.0f, "PLAIN", {"BEGIN"}, {}},
        {"empty style and justify", 1.0f, "", {"", "END"}, {}},
        {"bolder", 1.0f, "BOLDER", {"BEGIN"}, {"invalid font style string: BOLDER"}},
        {"zero size", 0.0f, "BOLDITALIC", {"FIRST"}, {"size is not positive"}},
        {"all wrong",
         -1.0f,
         "bold",
         {"LEFT", "MIDDLE", "CENTER"},
         {"size is not positive", "invalid font style string: bold",
          "invalid justification string: LEFT", "invalid justification string: CENTER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* style = new ZvFontStyle;
        style->ref();
        style->size.setValue(c.size);
        style->style.setValue(c.style);
        // Drops the default entry, so that the field holds the row's values alone.
        style->justify.setNum(0);
        for (size_t i = 0; i < c.justify.size(); ++i)
            style->justify.set1Value(static_cast<int>(i), c.justify[i]);
        bool valid = false;
        EXPECT_EQ(validityMessages(style, valid), c.messages);
        EXPECT_EQ(valid, c.messages.empty());
        style->unref();
    }
}

TEST_F(ZvFontStyleTest, FontNamesKeepTheWindowsFaceNames) {
    struct Case {
        const char* name;
        std::vector<const char*> family;
        const char* style;
        std::vector<std::string> names;
    };
    // The style suffix goes on each requested family, but not on the serif fallback: "Gill" with
    // ITALIC gives "Gill Italic" and then plain "Times New Roman". An empty family list gives just
    // that plain fallback, even with BOLD.
    const Case cases[] = {
        {"default", {"SERIF"}, "PLAIN", {"Times New Roman"}},
        {"sans and serif bold", {"SANS", "SERIF"}, "BOLD", {"Arial Bold", "Times New Roman Bold"}},
        {"typewriter bold italic", {"TYPEWRITER"}, "BOLDITALIC", {"Courier New Bold Italic"}},
        {"empty entry is serif", {""}, "ITALIC", {"Times New Roman Italic"}},
        {"a face name falls back to serif", {"Gill"}, "ITALIC", {"Gill Italic", "Times New Roman"}},
        {"no family", {}, "BOLD", {"Times New Roman"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* style = new ZvFontStyle;
        style->ref();
        style->family.setNum(0);
        for (size_t i = 0; i < c.family.size(); ++i)
            style->family.set1Value(static_cast<int>(i), c.family[i]);
        style->style.setValue(c.style);
        int count = 0;
        EXPECT_EQ(fontNamesOf(*style, count), c.names);
        EXPECT_EQ(count, static_cast<int>(c.names.size()));
        style->unref();
    }
}

// Turning `horizontal` off exchanges the roles of the axes: the vertical direction becomes major
// and the horizontal one minor. With `leftToRight` off as well, the minor direction is
// RIGHT_TO_LEFT.
TEST_F(ZvFontStyleTest, DirectionsAndAlignments) {
    auto* style = new ZvFontStyle;
    style->ref();
    ZvFontStyle::Direction major, minor;
    style->getDirections(major, minor);
    EXPECT_EQ(major, ZvFontStyle::LEFT_TO_RIGHT);
    EXPECT_EQ(minor, ZvFontStyle::TOP_TO_BOTTOM);
    style->horizontal.setValue(FALSE);
    style->leftToRight.setValue(FALSE);
    style->getDirections(major, minor);
    EXPECT_EQ(major, ZvFontStyle::TOP_TO_BOTTOM);
    EXPECT_EQ(minor, ZvFontStyle::RIGHT_TO_LEFT);

    struct Case {
        std::vector<const char*> justify;
        ZvFontStyle::Alignment major, minor;
    };
    // A missing minor entry means FIRST, a missing major one BEGIN. As major alignment, "FIRST" is
    // reported as BEGIN.
    const Case cases[] = {
        {{"MIDDLE"}, ZvFontStyle::MIDDLE, ZvFontStyle::FIRST},
        {{"FIRST", "END"}, ZvFontStyle::BEGIN, ZvFontStyle::END},
        {{}, ZvFontStyle::BEGIN, ZvFontStyle::FIRST},
        {{"END", "BEGIN"}, ZvFontStyle::END, ZvFontStyle::BEGIN},
    };
    for (const Case& c : cases) {
        // The node is shared by all rows and set1Value never shortens the field; without this, the
        // empty row would still see "FIRST" and "END".
        style->justify.setNum(0);
        for (size_t i = 0; i < c.justify.size(); ++i)
            style->justify.set1Value(static_cast<int>(i), c.justify[i]);
        ZvFontStyle::Alignment a, b;
        style->getAlignments(a, b);
        EXPECT_EQ(a, c.major);
        EXPECT_EQ(b, c.minor);
    }
    style->unref();
}

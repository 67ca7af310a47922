// The font-style node: the Windows face name for its family and style,
// with values outside the table and ignored fields.

#include "TextTestSupport.h"

#include <scenecore/SoFontStyle.h>
#include <scenecore/SoInput.h>

#include <string>

namespace {

// Needs nothing beyond the shared shape set-up; each test builds its own graph.
class SoFontStyleTest : public ShapeTest {};

// Runs each combination through a traversal and reads back the name and size that text after the
// node would get. The value 4 is neither the bold nor the italic bit, and 5 is no known family.
TEST_F(SoFontStyleTest, FamilyAndStyleChooseTheFaceName) {
    struct Case {
        const char* name;
        int family;
        int style;
        bool familyIgnored;
        bool styleIgnored;
        std::string fontName;
        float size;
    } cases[] = {
        {"sans, bold and italic", SoFontStyle::SANS, SoFontStyle::BOLD | SoFontStyle::ITALIC, false,
         false, "Arial Bold Italic", 12},
        {"typewriter, bold", SoFontStyle::TYPEWRITER, SoFontStyle::BOLD, false, false,
         "Courier New Bold", 12},
        {"serif, italic", SoFontStyle::SERIF, SoFontStyle::ITALIC, false, false,
         "Times New Roman Italic", 12},
        {"a style bit outside the table counts as none", SoFontStyle::SANS, 4, false, false,
         "Arial", 12},
        {"a family outside the table counts as serif", 5, SoFontStyle::BOLD, false, false,
         "Times New Roman Bold", 12},
        {"an ignored style counts as none", SoFontStyle::SANS, SoFontStyle::BOLD, false, true,
         "Arial", 12},
        // The name field plays no part; the size still applies.
        {"both ignored leave the name as it was", SoFontStyle::SANS, SoFontStyle::BOLD, true, true,
         "defaultFont", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = new SoSeparator;
        root->ref();
        auto* style = new SoFontStyle;
        style->family = c.family;
        style->style = c.style;
        style->family.setIgnored(c.familyIgnored);
        style->style.setIgnored(c.styleIgnored);
        // A name that differs from the expected ones in the sans and serif cases, so a node that
        // used this field would be noticed.
        style->name = "Courier New";
        style->size = c.size;
        root->addChild(style);
        std::string seen;
        float size = 0;
        // Placed after the style node, since the state holds its values only from there on. The
        // captured locals outlive the traversal, which ends within this pass of the loop.
        root->addChild(new StateNode([&](SoState* s) {
            seen = SoFontNameElement::get(s).getString();
            size = SoFontSizeElement::get(s);
        }));
        SoCallbackAction action;
        action.apply(root);
        EXPECT_EQ(seen, c.fontName);
        EXPECT_EQ(size, c.size);
        root->unref();
    }
}

TEST_F(SoFontStyleTest, ReadsItsNamesFromAFile) {
    const std::string scene =
        "#Ostrel V2.1 ascii\nFontStyle { family SANS style (BOLD | ITALIC) }\n";
    SoInput in;
    // The length is passed along, so the reader gets exactly the characters of the string.
    in.setBuffer(scene.data(), scene.size());
    SoSeparator* root = SoDB::readAll(&in);
    ASSERT_NE(root, nullptr);
    // The node read comes back without a reference of its own; this one keeps it until the unref
    // below deletes it.
    root->ref();
    // readAll puts what it reads under a separator, so the font style is its only child.
    ASSERT_EQ(root->getNumChildren(), 1);
    auto* style = static_cast<SoFontStyle*>(root->getChild(0));
    ASSERT_TRUE(style->isOfType(SoFontStyle::getClassTypeId()));
    // The face name is worked out from the fields directly, with no traversal.
    EXPECT_EQ(std::string(style->getFontName().getString()), "Arial Bold Italic");
    root->unref();
}

}  // namespace

/*
 * Checks how code-page bits become script names, how style names are rewritten to the Windows
 * ones, and what the face list and an opened face report. The first two tests are pure table
 * checks. The last two read the fonts of the machine, so they need the Liberation and DejaVu
 * families installed. The listing test looks its faces up through findFace, which matches face and
 * style names exactly. Heights are measured against FontFace::kCellHeight.
 */
#include <platformfonts/FontCatalog.h>
#include <platformfonts/FontFace.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace plat {
namespace {

// The vectors are compared whole, so order counts: 0x1 | 0x4 | 0x8 must give Western, Cyrillic,
// Greek, in rising bit order. A bit without a name is dropped rather than reported.
TEST(FontCatalogTest, CodePageBitsNameScripts) {
    struct Case {
        const char* name;
        uint32_t bits;
        std::vector<FontScript> scripts;
    } cases[] = {
        {"none", 0, {}},
        {"latin 1", 0x1, {{"Western", 0}}},
        {"latin, greek, cyrillic",
         0x1 | 0x4 | 0x8,
         {{"Western", 0}, {"Cyrillic", 204}, {"Greek", 161}}},
        {"symbol", 0x80000000u, {{"Symbol", 2}}},
        {"unnamed bits only", 0x0000FE00u, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scriptsFromCodePages(c.bits), c.scripts);
    }
}

// The slant word is replaced inside a longer name too, so "Bold Oblique" becomes "Bold Italic",
// while "Condensed Bold" must come through unchanged.
TEST(FontCatalogTest, StyleNamesFollowWindows) {
    EXPECT_EQ(windowsStyleName("Book"), "Regular");
    EXPECT_EQ(windowsStyleName("Roman"), "Regular");
    EXPECT_EQ(windowsStyleName("Regular"), "Regular");
    EXPECT_EQ(windowsStyleName("Oblique"), "Italic");
    EXPECT_EQ(windowsStyleName("Bold Oblique"), "Bold Italic");
    EXPECT_EQ(windowsStyleName("Bold"), "Bold");
    EXPECT_EQ(windowsStyleName("Condensed Bold"), "Condensed Bold");
}

// Answers the first match, or null. The pointer leads into `faces`, so the vector must outlive it
// and stay unchanged.
const InstalledFace* findFace(const std::vector<InstalledFace>& faces, const std::string& name,
                              const std::string& style) {
    auto it = std::find_if(faces.begin(), faces.end(), [&](const InstalledFace& f) {
        return f.faceName == name && f.styleName == style;
    });
    return it == faces.end() ? nullptr : &*it;
}

// The stand-ins of the Windows core fonts are listed under both names, with
// the scripts of their code-page bits.
TEST(FontCatalogTest, ListsTheInstalledFacesUnderWindowsNamesToo) {
    std::vector<InstalledFace> faces = listInstalledFaces();
    ASSERT_FALSE(faces.empty());
    for (const char* name : {"Times New Roman", "Arial", "Courier New", "Liberation Sans"}) {
        for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"}) {
            SCOPED_TRACE(std::string(name) + " " + style);
            const InstalledFace* face = findFace(faces, name, style);
            // Fatal, because the checks below read through the pointer.
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->bold, std::string(style).find("Bold") != std::string::npos);
            EXPECT_FALSE(face->scripts.empty());
            EXPECT_EQ(face->scripts.front().name, "Western");
            EXPECT_NEAR(face->ascent + face->descent, FontFace::kCellHeight, 0.01);
        }
    }
    const InstalledFace* arial = findFace(faces, "Arial", "Regular");
    const InstalledFace* sans = findFace(faces, "Liberation Sans", "Regular");
    ASSERT_TRUE(arial && sans);
    // The same file behind both names shows that Arial is an alias entry, not a second font.
    EXPECT_EQ(arial->path, sans->path);
    auto hasScript = [](const InstalledFace& f, const char* s) {
        return std::any_of(f.scripts.begin(), f.scripts.end(),
                           [&](const FontScript& x) { return x.name == s; });
    };
    EXPECT_TRUE(hasScript(*arial, "Cyrillic"));
    EXPECT_TRUE(hasScript(*arial, "Greek"));
    // Debian's "Book" faces are listed as Regular.
    EXPECT_NE(findFace(faces, "DejaVu Sans", "Regular"), nullptr);
}

TEST(FontCatalogTest, AdvanceAndKerningInCellUnits) {
    auto face = FontFace::open("DejaVu Sans", "");
    ASSERT_TRUE(face);
    EXPECT_GT(face->emHeight(), 0.0f);
    // The em may not exceed the cell, which spans ascent plus descent.
    EXPECT_LE(face->emHeight(), FontFace::kCellHeight);
    float width = 0;
    unsigned a = face->glyphIndex(U'A');
    unsigned v = face->glyphIndex(U'V');
    ASSERT_TRUE(face->advanceWidth(a, &width));
    GlyphOutline outline;
    ASSERT_TRUE(face->outline(a, &outline));
    // The outline's advance is a whole number, hence the tolerance of half a unit.
    EXPECT_NEAR(width, outline.advanceX, 0.5f);
    std::string error;
    // Glyph numbers in TrueType have 16 bits, so 1 << 30 can name no glyph.
    EXPECT_FALSE(face->advanceWidth(1u << 30, &width, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
    // A pair the face kerns, one it does not, and glyphs out of range.
    EXPECT_LT(face->kerning(a, v), 0.0f);
    EXPECT_EQ(face->kerning(0, a), 0.0f);
    // Unlike advanceWidth, kerning has no failure answer here: a glyph out of range simply kerns
    // by 0.
    EXPECT_EQ(face->kerning(1u << 30, v), 0.0f);
}

}  // namespace
}  // namespace plat

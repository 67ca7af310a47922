/*
 * Opens faces by name and by file and checks what they report: family and style, cell metrics,
 * outlines, bitmaps and error texts. Most tests go through openOrFail and then query one face,
 * usually Arial, which the Liberation Sans file stands for. The expected numbers are that font's
 * own design units scaled to the cell, so the tests depend on the installed Liberation and DejaVu
 * fonts. Refusals are checked by a fragment of the error text as well as by the failed result.
 */
#include <platformfonts/FontFace.h>

#include <gtest/gtest.h>
#include <testsupport/ScratchDir.h>

#include <cmath>

namespace plat {
namespace {

// Records a failure without ending the test and may still return null, so callers must check the
// pointer before using it.
std::unique_ptr<FontFace> openOrFail(const std::string& name, const std::string& language = "") {
    std::string error;
    auto face = FontFace::open(name, language, &error);
    EXPECT_TRUE(face) << error;
    return face;
}

// Style words at the end of a name choose the style and letter case is ignored: "courier new
// italic" opens Liberation Mono in Italic.
TEST(FontFaceTest, WindowsFaceNamesFindMetricCompatibleFaces) {
    struct Case {
        const char* name;
        const char* family;
        const char* style;
    } cases[] = {
        {"Times New Roman", "Liberation Serif", "Regular"},
        {"Arial", "Liberation Sans", "Regular"},
        {"Courier New", "Liberation Mono", "Regular"},
        {"Arial Bold Italic", "Liberation Sans", "Bold Italic"},
        {"Times New Roman Bold", "Liberation Serif", "Bold"},
        {"courier new italic", "Liberation Mono", "Italic"},
        {"DejaVu Serif", "DejaVu Serif", "Book"},
        // Unknown names end at the last resort.
        {"No Such Face Anywhere", "DejaVu Sans", "Book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto face = openOrFail(c.name);
        // openOrFail has already reported the failure; going on lets the other rows run.
        if (!face) continue;
        EXPECT_EQ(face->familyName(), c.family);
        EXPECT_EQ(face->styleName(), c.style);
    }
}

// Callers that report unknown names ask for the named family alone.
TEST(FontFaceTest, ANamedOnlyOpenTakesNoSubstitute) {
    struct Case {
        const char* name;
        const char* family;  // null: nothing opens
    } cases[] = {
        {"Arial Bold", "Liberation Sans"},
        {"dejavu serif", "DejaVu Serif"},
        {"No Such Face Anywhere", nullptr},
        {"Helvetica", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The last argument switches off the last resort, so the unknown name that opened DejaVu
        // Sans in the test above now fails. Metric-compatible faces still count as the named
        // family, as "Arial Bold" shows.
        auto face = FontFace::open(c.name, "", &error, true);
        if (!c.family) {
            EXPECT_FALSE(face);
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(face) << error;
        EXPECT_EQ(face->familyName(), c.family);
    }
}

// Font units are scaled by 128 / (1854 + 434), so the ascent is 1854 * 128 / 2288, about 103.72,
// and the descent takes the remaining 24.28.
TEST(FontFaceTest, CellHeightIsTheWindowsAscentPlusDescent) {
    auto face = openOrFail("Arial");
    ASSERT_TRUE(face);
    // Liberation Sans: usWinAscent 1854, usWinDescent 434 (the em is 2048).
    EXPECT_NEAR(face->ascent(), 1854.0f * 128 / 2288, 1e-3);
    EXPECT_NEAR(face->ascent() + face->descent(), FontFace::kCellHeight, 1e-3);
}

TEST(FontFaceTest, OutlinesAreUnhintedContoursWithoutTheClosingPoint) {
    auto face = openOrFail("Arial");
    ASSERT_TRUE(face);
    GlyphOutline outline;
    ASSERT_TRUE(face->outline(face->glyphIndex(U'I'), &outline));
    ASSERT_EQ(outline.contours.size(), 1u);
    const std::vector<ContourNode>& corners = outline.contours[0];
    // An upright bar needs four corners; a fifth node would be the closing point repeated.
    ASSERT_EQ(corners.size(), 4u);
    for (const ContourNode& n : corners) EXPECT_FALSE(n.curveStart);
    EXPECT_NE(corners.front().point, corners.back().point);
    // A stem from the baseline to the cap height, about 0.73 of the cell.
    float top = 0;
    for (const ContourNode& n : corners) top = std::max(top, n.point.y);
    // The height of 1409 font units scales like the ascent, to about 78.8.
    EXPECT_NEAR(top, 1409.0f * 128 / 2288, 0.5);
    EXPECT_GT(outline.advanceX, 0);
    EXPECT_EQ(outline.advanceX, std::round(outline.advanceX));

    // The same outline object is filled again. Two contours, the outer and inner edge of the
    // letter, also show that the one from the previous call was replaced.
    ASSERT_TRUE(face->outline(face->glyphIndex(U'O'), &outline));
    ASSERT_EQ(outline.contours.size(), 2u);
    bool curved = false;
    for (const ContourNode& n : outline.contours[0]) curved |= n.curveStart;
    EXPECT_TRUE(curved);
}

// 0x10FFFF is the last Unicode code point and 0xFFFFFFFF lies beyond Unicode. Both give glyph 0,
// which has a drawable outline of its own, whereas a glyph number out of range is an error.
TEST(FontFaceTest, MissingCodesAnswerTheMissingGlyph) {
    auto face = openOrFail("Arial");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->glyphIndex(0x10FFFF), 0u);
    EXPECT_EQ(face->glyphIndex(0xFFFFFFFF), 0u);
    GlyphOutline outline;
    EXPECT_TRUE(face->outline(0, &outline));
    EXPECT_FALSE(outline.contours.empty());
    std::string error;
    EXPECT_FALSE(face->outline(1u << 30, &outline, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
}

TEST(FontFaceTest, BitmapsRefuseSizesOutsideTheRange) {
    auto face = openOrFail("Arial");
    ASSERT_TRUE(face);
    unsigned glyph = face->glyphIndex(U'T');
    GlyphBitmap bitmap;
    // NAN compares false with everything, so a range test written only as "too small or too large"
    // would let it pass.
    for (float size : {0.0f, -20.0f, NAN, INFINITY, FontFace::kMaxPixelSize * 2}) {
        SCOPED_TRACE(size);
        std::string error;
        EXPECT_FALSE(face->bitmap(glyph, size, &bitmap, &error));
        EXPECT_NE(error.find("pixel size"), std::string::npos);
    }
    EXPECT_TRUE(face->bitmap(glyph, 20, &bitmap));
    // One bit per pixel, each row padded to a whole byte: a width of 13 takes (13 + 7) / 8 = 2
    // bytes per row.
    EXPECT_EQ(bitmap.bits.size(), static_cast<size_t>((bitmap.width + 7) / 8 * bitmap.height));
}

TEST(FontFaceTest, FilesThatAreNoTrueTypeFaceAreRefused) {
    testsupport::ScratchDir dir("fontface");
    struct Case {
        const char* name;
        std::string path;
        // Judged before the file is opened: -1 with the absent file must report the index, not
        // "cannot open".
        int index;
        const char* error;
    } cases[] = {
        {"text file", dir.write("notes.ttf", "not a font at all"), 0, "cannot open"},
        {"missing file", dir.file("absent.ttf"), 0, "cannot open"},
        {"negative index", dir.file("absent.ttf"), -1, "negative face index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(FontFace::openFile(c.path, c.index, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace plat

/*
 * Drives the WinFL C interface through a live context and checks contexts, fonts, outlines,
 * bitmaps, character lookup and the logged notices. The fixture hooks the font log, then creates a
 * context and makes it current, because creating fonts and reading glyphs need one. Fonts made
 * through font() stay on a list until TearDown destroys them. Glyph shapes pass through points(),
 * which turns an outline into plain vectors and frees it, so two lookups can be compared by value.
 * The context also holds the character mode, so the order in which fonts are created affects later
 * lookups.
 */
#include <scenecore/WinFL.h>

#include <platformfonts/FontLog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WinFLTypes.h"

namespace {

// A current context, with the notices of the font interface collected.
class WinFLTest : public ::testing::Test {
protected:
    // The hook goes in before the context is created, so that notices from the creation are
    // collected too. It captures this fixture and must not outlive it.
    void SetUp() override {
        previousHook_ =
            plat::setFontLogHook([this](const std::string& text) { log_.push_back(text); });
        context_ = flCreateContext(0, 0, 0, 1.0f, 1.0f, nullptr);
        // Creating a context does not make it current, so this call is needed before a test can
        // create a font.
        flMakeCurrentContext(context_);
    }
    // Fonts go before their context, and the old hook comes back last, so notices from the
    // destruction still land in log_ while the fixture exists.
    void TearDown() override {
        for (WinFLFont* font : fonts_) flDestroyFont(font);
        flDestroyContext(context_);
        plat::setFontLogHook(previousHook_);
    }

    // Creates a font owned by the fixture; callers must not destroy it without also taking it off
    // fonts_. The pixel size sits on the diagonal of the scale, so the default gives {20, 0, 0,
    // 20}. A failed creation marks the test as failed but still returns null, so tests that
    // dereference the result assert it first.
    WinFLFont* font(const char* name, const char* language = nullptr, float pixelSize = 20) {
        float scale[4] = {pixelSize, 0, 0, pixelSize};
        WinFLFont* f = flCreateFont(name, scale, 0, 0, language);
        EXPECT_NE(f, nullptr) << name;
        if (f) fonts_.push_back(f);
        return f;
    }

    // The outline's points, contour after contour, for comparisons.
    static std::vector<std::vector<SbVec2f>> points(WinFLOutline* outline) {
        std::vector<std::vector<SbVec2f>> result;
        // Null and an outline without contours both give an empty vector, which is why some tests
        // check for emptiness before they compare.
        if (!outline) return result;
        for (int c = 0; c < outline->contourCount; ++c)
            result.emplace_back(outline->contours[c],
                                outline->contours[c] + outline->pointCounts[c]);
        // The points are copied by now. The outline is used up here, and the caller must not touch
        // its pointer afterwards.
        flFreeOutline(outline);
        return result;
    }

    WinFLContext* context_ = nullptr;
    // Everything listed here is destroyed in TearDown, so a font that a test destroys itself has
    // to be removed first.
    std::vector<WinFLFont*> fonts_;
    // Notices in the order they arrived. Tests compare the whole list, so an unexpected extra
    // notice fails them as well.
    std::vector<std::string> log_;
    plat::FontLogHook previousHook_;
};

// The current context and the current font are tracked separately: creating either leaves the
// current one alone, and destroying the context does not reset the font.
TEST_F(WinFLTest, ContextsAndFontsBecomeCurrentOnlyWhenAsked) {
    EXPECT_EQ(flGetCurrentContext(), context_);
    WinFLFont* arial = font("Arial");
    EXPECT_EQ(flGetCurrentFont(), nullptr);
    EXPECT_TRUE(flMakeCurrentFont(arial));
    EXPECT_EQ(flGetCurrentFont(), arial);
    EXPECT_FALSE(flMakeCurrentFont(nullptr));
    EXPECT_EQ(flGetCurrentFont(), arial);

    WinFLContext* other = flCreateContext(0, 0, 0, 1.0f, 1.0f, nullptr);
    EXPECT_EQ(flGetCurrentContext(), context_);
    EXPECT_TRUE(flMakeCurrentContext(other));
    // Destroying the current context leaves none current; the fixture's own context does not step
    // back in, although it still exists.
    flDestroyContext(other);
    EXPECT_EQ(flGetCurrentContext(), nullptr);
    EXPECT_EQ(flGetCurrentFont(), arial);
    // A font cannot be made current without a context, even when it is the current one already.
    // This refusal is silent: the list checked below has no entry for it.
    EXPECT_FALSE(flMakeCurrentFont(arial));

    // Without a current context nothing that needs one works, and it says so.
    EXPECT_EQ(flCreateFont("Arial", nullptr, 0, 0, nullptr), nullptr);
    EXPECT_EQ(flGetOutline(arial, 'A'), nullptr);
    EXPECT_EQ(flGetFontInfo(arial), nullptr);
    EXPECT_EQ(flGetBitmap(arial, 'A'), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"WinFL: flCreateFont: no current context\n",
                                              "WinFL: flGetOutline: no current context\n",
                                              "WinFL: flGetFontInfo: no current context\n",
                                              "WinFL: flGetBitmap: no current context\n"}));

    // With a context current again, the failures below come from the null arguments and not from a
    // missing context.
    flMakeCurrentContext(context_);
    EXPECT_TRUE(flDestroyFont(arial));
    // The only font on the list has just been destroyed, so the list is emptied to keep TearDown
    // from destroying it twice.
    fonts_.clear();
    EXPECT_EQ(flGetCurrentFont(), nullptr);
    EXPECT_FALSE(flDestroyFont(nullptr));
    EXPECT_EQ(flGetOutline(nullptr, 'A'), nullptr);
    EXPECT_EQ(flCreateFont(nullptr, nullptr, 0, 0, nullptr), nullptr);
    // The free functions must accept null without crashing; there is no result to check.
    flFreeOutline(nullptr);
    flFreeFontInfo(nullptr);
    flFreeBitmap(nullptr);
}

// Style words at the end of a Windows name choose the face within the family: "Arial Bold Italic"
// gives the "Bold Italic" face of Liberation Sans, and a name without them gives "Regular".
TEST_F(WinFLTest, WindowsFaceNamesGiveLiberationFaces) {
    struct Case {
        const char* name;
        const char* family;
        const char* style;
    } cases[] = {
        {"Times New Roman", "Liberation Serif", "Regular"},
        {"Arial Bold Italic", "Liberation Sans", "Bold Italic"},
        {"Courier New Bold", "Liberation Mono", "Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinFLFont* f = font(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->face->familyName(), c.family);
        EXPECT_EQ(f->face->styleName(), c.style);
    }
}

TEST_F(WinFLTest, OutlinesAreClosedContoursInCellUnits) {
    WinFLFont* arial = font("Arial");
    ASSERT_NE(arial, nullptr);
    WinFLOutline* i = flGetOutline(arial, 'I');
    ASSERT_NE(i, nullptr);
    EXPECT_GT(i->xAdvance, 0);
    EXPECT_EQ(i->yAdvance, 0);
    // points() frees the outline, so the advances had to be read before this call.
    std::vector<std::vector<SbVec2f>> stem = points(i);
    ASSERT_EQ(stem.size(), 1u);
    ASSERT_EQ(stem[0].size(), 4u);
    EXPECT_NE(stem[0].front(), stem[0].back());
    float bottom = 1, top = 0;
    for (const SbVec2f& p : stem[0]) {
        bottom = std::min(bottom, p[1]);
        top = std::max(top, p[1]);
    }
    EXPECT_EQ(bottom, 0);
    EXPECT_NEAR(top, 1409.0f / 2288, 1e-4);  // Liberation Sans's cap height over its cell

    std::vector<std::vector<SbVec2f>> o = points(flGetOutline(arial, 'O'));
    // One contour for the outer edge of the O and one for its hole. The curve arrives as a run of
    // points, hence more than eight.
    ASSERT_EQ(o.size(), 2u);
    EXPECT_GT(o[0].size(), 8u);

    WinFLFontInfo* info = flGetFontInfo(arial);
    ASSERT_NE(info, nullptr);
    // Here the cell measures 100, not 1 as in outlines, and 99 is accepted too. Descent counts as
    // a positive number, so the two are added.
    EXPECT_GE(info->ascent + info->descent, 99);
    EXPECT_LE(info->ascent + info->descent, 100);
    EXPECT_GT(info->ascent, info->descent);
    EXPECT_TRUE(std::all_of(std::begin(info->reserved), std::end(info->reserved),
                            [](int32_t v) { return v == 0; }));
    flFreeFontInfo(info);
}

// The language code of the last font created sets the context's mode: ANSI
// codes 0-255 are bytes of its code page, larger codes and wide-mode codes
// are Unicode values.
TEST_F(WinFLTest, CodesAreLookedUpAsTheContextsLanguageSays) {
    // Only the last font of a case is looked up, but the earlier ones leave their mode in the
    // shared context. After "EL" alone 0xE1 is U+03B1; once "XX" follows, it is U+00E1. In ANSI
    // mode a code without a glyph gives the hyphen, hence '-' in sameAs.
    struct Lookup {
        const char* name;
        std::vector<const char*> languages;  // fonts created in this order
        uint32_t code;
        uint32_t sameAs;  // looked up in wide mode
    } cases[] = {
        {"ANSI e acute", {nullptr}, 0xE9, 0xE9},
        {"ANSI code above 255 is Unicode", {nullptr}, 0x142, 0x142},
        {"ANSI euro sign of code page 1252", {nullptr}, 0x80, 0x20AC},
        {"ANSI byte the code page lacks", {nullptr}, 0x81, '-'},
        {"ANSI code the face lacks", {nullptr}, 0xE000, '-'},
        {"lower-case l1 is ANSI", {"l1"}, 0xE9, 0xE9},
        {"Greek code page", {"el"}, 0xE1, 0x3B1},
        {"XX after EL is wide", {"EL", "XX"}, 0xE1, 0xE1},
        {"JA after EL keeps ANSI, 0xE9 leads a 932 pair", {"EL", "ja"}, 0xE9, '-'},
        {"one-character code is Western ANSI", {"EL", "j"}, 0x80, 0x20AC},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.name);
        WinFLFont* f = nullptr;
        for (const char* language : c.languages) f = font("Arial", language);
        ASSERT_NE(f, nullptr);
        std::vector<std::vector<SbVec2f>> looked = points(flGetOutline(f, c.code));
        // Switches the same font to wide mode, so that sameAs is read as a Unicode value. This
        // must follow the first lookup; creating the next case's first font sets the mode anew.
        context_->ansi = 0;
        std::vector<std::vector<SbVec2f>> expected = points(flGetOutline(f, c.sameAs));
        // Without this check two failed lookups would both be empty and would pass as equal.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(looked, expected);
    }
}

// In wide mode U+E000, which the face lacks, gives an outline of its own and not the hyphen that
// ANSI mode falls back to.
TEST_F(WinFLTest, WideModeAnswersTheMissingGlyphAndNoFallback) {
    WinFLFont* arial = font("Arial", "XX");
    ASSERT_NE(arial, nullptr);
    std::vector<std::vector<SbVec2f>> missing = points(flGetOutline(arial, 0xE000));
    EXPECT_FALSE(missing.empty());
    EXPECT_NE(missing, points(flGetOutline(arial, '-')));
    // U+0142 is its own glyph, not the 'B' of its low byte.
    EXPECT_NE(points(flGetOutline(arial, 0x142)), points(flGetOutline(arial, 'B')));
}

TEST_F(WinFLTest, BitmapsAreRenderedAtTheFontsPixelSize) {
    WinFLFont* small = font("Arial", nullptr, 20);
    WinFLFont* large = font("Arial", nullptr, 40);
    ASSERT_TRUE(small && large);

    WinFLBitmap* t = flGetBitmap(small, 'T');
    ASSERT_NE(t, nullptr);
    ASSERT_GT(t->height, 2);
    // Rows hold one bit per pixel and are padded to whole bytes: a width of 11 takes (11 + 7) / 8
    // = 2 bytes.
    int rowBytes = (t->width + 7) / 8;
    auto setBits = [&](int row) {
        int count = 0;
        for (int b = 0; b < rowBytes; ++b) count += __builtin_popcount(t->bits[row * rowBytes + b]);
        return count;
    };
    // Rows run from bottom to top, so the last row is the top of the T and row 0 the foot of its
    // stem.
    EXPECT_GT(setBits(t->height - 1), setBits(0));  // the bar is on top
    EXPECT_EQ(t->yOrigin, 0);                       // and the stem stands on the baseline
    EXPECT_GT(t->xMove, 0);
    flFreeBitmap(t);

    // A glyph without pixels still gives a bitmap that carries the advance; null is the answer for
    // failure.
    WinFLBitmap* space = flGetBitmap(small, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_EQ(space->height, 0);
    EXPECT_EQ(space->bits, nullptr);
    EXPECT_GT(space->xMove, 0);
    flFreeBitmap(space);

    WinFLBitmap* m20 = flGetBitmap(small, 'M');
    WinFLBitmap* m40 = flGetBitmap(large, 'M');
    ASSERT_TRUE(m20 && m40);
    // The tolerances leave room for rounding to pixels: an advance of 17 at size 20 allows 33 to
    // 35 at size 40.
    EXPECT_NEAR(m40->xMove, 2 * m20->xMove, 1.0);
    EXPECT_NEAR(m40->height, 2 * m20->height, 2);
    flFreeBitmap(m20);
    flFreeBitmap(m40);

    // A font made without a scale has no pixel size to render at.
    WinFLFont* none = flCreateFont("Arial", nullptr, 0, 0, nullptr);
    // font() always passes a scale, so this one is created directly and added by hand for TearDown
    // to destroy.
    fonts_.push_back(none);
    EXPECT_EQ(flGetBitmap(none, 'T'), nullptr);
    // The streamed front() is evaluated only when the check fails, that is, when log_ has an
    // entry.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(WinFLTest, UnimplementedFunctionsOnlySaySo) {
    struct Stub {
        const char* name;
        // Functions returning void are followed by a comma and true, so for them the notice alone
        // decides.
        std::function<bool()> call;  // true when the result is nothing, FALSE or null
    } stubs[] = {
        {"flAAColor", [] { return flAAColor(0), true; }},
        {"flAACpack", [] { return flAACpack(0), true; }},
        {"flCpack", [] { return flCpack(0), true; }},
        {"flDrawCharacters", [] { return flDrawCharacters("A"), true; }},
        {"flDrawNCharacters", [] { return flDrawNCharacters("A", 1), true; }},
        {"flEnumerateFonts", [] { return flEnumerateFonts(nullptr), true; }},
        {"flEnumerateSizes", [] { return flEnumerateSizes("Arial", nullptr), true; }},
        {"flFreeScalableBitmap", [] { return flFreeScalableBitmap(nullptr), true; }},
        {"flFreeFontNames", [] { return flFreeFontNames(nullptr), true; }},
        {"flFreeFontSizes", [] { return flFreeFontSizes(nullptr), true; }},
        {"flGetFontBBox", [] { return flGetFontBBox(nullptr, nullptr), true; }},
        {"flGetOutlineBBox", [] { return flGetOutlineBBox(nullptr, 'A', nullptr) == FALSE; }},
        {"flGetStringWidth", [] { return flGetStringWidth(nullptr, "A", nullptr) == FALSE; }},
        {"flGetStringWidthN", [] { return flGetStringWidthN(nullptr, "A", 1, nullptr) == FALSE; }},
        {"flUniGetOutlineBBox", [] { return flUniGetOutlineBBox(nullptr, 'A', nullptr) == FALSE; }},
        {"flGetScalableBitmap", [] { return flGetScalableBitmap(nullptr, 'A') == nullptr; }},
        {"flListFonts", [] { return flListFonts(nullptr) == nullptr; }},
        {"flListSizes", [] { return flListSizes("Arial", nullptr) == nullptr; }},
        {"flScaleRotateFont", [] { return flScaleRotateFont("Arial", nullptr) == nullptr; }},
        {"flUniGetBitmap", [] { return flUniGetBitmap(nullptr, 'A') == nullptr; }},
        {"flUniGetOutline", [] { return flUniGetOutline(nullptr, 'A') == nullptr; }},
        {"flUniGetScalableBitmap", [] { return flUniGetScalableBitmap(nullptr, 'A') == nullptr; }},
    };
    for (const Stub& s : stubs) {
        SCOPED_TRACE(s.name);
        // Cleared for each entry, so the comparison proves that a call logs exactly one notice,
        // under its own name.
        log_.clear();
        EXPECT_TRUE(s.call());
        EXPECT_EQ(log_, std::vector<std::string>{std::string("WinFL: Unimplemented function: ") +
                                                 s.name + "()\n"});
    }
    log_.clear();
    // This notice carries the arguments, with the float in six decimals, so it does not fit the
    // table's pattern.
    flSetHint(5, 24.0f);
    flSetHint(3, 2.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "WinFL: Unimplemented function: flSetHint(5, 24.000000)\n",
                        "WinFL: Unimplemented function: flSetHint(3, 2.000000)\n"}));
}

}  // namespace

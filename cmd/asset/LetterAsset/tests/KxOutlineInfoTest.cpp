/*
 * Checks how font variants are catalogued and matched, and how outline handles share, store and
 * serve a character's geometry. A face source supplies the installed faces. The catalogue lists
 * their style and script pairs, findFont filters that list, and findBestFont picks one variant
 * through a chain of fallbacks. A handle is keyed by character, face, style, script and precision,
 * and handles with equal keys count references to one cached outline. Tests that need a known
 * catalogue set the face source before their first query. The others depend on faces such as Arial
 * or DejaVu Sans being resolvable.
 */
#include <LetterAsset/KxOutlineInfo.h>
#include <managers/KxAppDefaultMgr.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec3f.h>

#include <algorithm>

#include "LetterAssetFixture.h"

namespace {

QbString q(const char* text) { return QbString(text); }

using KxFontCatalogTest = LetterAssetTest;
using KxOutlineInfoTest = LetterAssetTest;

// The path names no real font file, so a face made here serves for listing and matching by name,
// not for drawing outlines.
plat::InstalledFace fakeFace(const char* name, const char* style,
                             std::vector<plat::FontScript> scripts) {
    plat::InstalledFace face;
    face.faceName = name;
    face.styleName = style;
    face.path = "/nonexistent/" + std::string(name) + ".ttf";
    face.scripts = std::move(scripts);
    return face;
}

// Each style and script pair of a face becomes one variant, so Face One gives 4 styles times 2
// scripts, 8 entries, and Face Two adds 2 more.
TEST_F(KxFontCatalogTest, VariantsAreListedPerFaceInReportedOrder) {
    KxOutlineInfo::setFaceSource([] {
        std::vector<plat::InstalledFace> faces;
        for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"})
            faces.push_back(fakeFace("Face One", style, {{"Western", 0}, {"Greek", 161}}));
        // Face Two has its Regular style in Cyrillic only. A search for Regular Western therefore
        // cannot end here, which the fallback check further down relies on.
        faces.push_back(fakeFace("Face Two", "Bold", {{"Western", 0}}));
        faces.push_back(fakeFace("Face Two", "Regular", {{"Cyrillic", 204}}));
        return faces;
    });
    const auto& dict = KxOutlineInfo::getFontDictionary();
    ASSERT_EQ(dict.count("Face One"), 1u);
    const KxOutlineInfo::FontList& one = *dict.at("Face One");
    ASSERT_EQ(one.size(), 8u);
    EXPECT_TRUE(one[0]->styleName == q("Regular") && one[0]->scriptName == q("Western"));
    EXPECT_TRUE(one[1]->styleName == q("Regular") && one[1]->scriptName == q("Greek"));
    // Scripts vary fastest: the index is the style's position times 2 plus the script's position,
    // so Bold Italic Greek is 3 * 2 + 1 = 7.
    EXPECT_TRUE(one[7]->styleName == q("Bold Italic") && one[7]->scriptName == q("Greek"));
    for (const KxFontInfo* info : one) {
        // By the Windows LOGFONT convention a negative height asks for the character height rather
        // than the cell height, and width 0 lets the width follow from the face's proportions.
        EXPECT_EQ(info->logFont.lfHeight, -90);
        EXPECT_EQ(info->logFont.lfWidth, 0);
    }
    // An empty name matches everything in its position, so three empty names return the whole
    // catalogue: 8 + 2 = 10.
    EXPECT_EQ(KxOutlineInfo::findFont(q(""), q(""), q("")).size(), 10u);
    auto boldWestern = KxOutlineInfo::findFont(q(""), q("Bold"), q("Western"));
    ASSERT_EQ(boldWestern.size(), 2u);
    EXPECT_TRUE(boldWestern[0]->faceName == q("Face One"));
    EXPECT_TRUE(boldWestern[1]->faceName == q("Face Two"));
    // Four, because the style is left open and Face One has Western in each of its 4 styles.
    EXPECT_EQ(KxOutlineInfo::findFont(q("Face One"), q(""), q("Western")).size(), 4u);
    EXPECT_TRUE(KxOutlineInfo::findFont(q("No Face"), q(""), q("")).empty());

    // Matching: an exact variant, then by face, then the fallback chain.
    const KxFontInfo* exact = KxOutlineInfo::findBestFont(q("Face One"), q("Italic"), q("Greek"));
    ASSERT_NE(exact, nullptr);
    EXPECT_TRUE(exact->styleName == q("Italic") && exact->scriptName == q("Greek"));
    // An empty script accepts whichever script the face and style offer, here Cyrillic.
    const KxFontInfo* anyScript = KxOutlineInfo::findBestFont(q("Face Two"), q("Regular"), q(""));
    ASSERT_NE(anyScript, nullptr);
    EXPECT_TRUE(anyScript->scriptName == q("Cyrillic"));
    // Neither default face is there: the first Regular Western of any face.
    const KxFontInfo* fallback = KxOutlineInfo::findBestFont(q("Missing"), q("Bold"), q("Thai"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->faceName == q("Face One") && fallback->styleName == q("Regular"));
}

// Equality looks at the name inside logFont together with the style and script, so two entries
// listed under different faceName values still compare equal.
TEST_F(KxFontCatalogTest, FontInfoEqualityIgnoresTheListedFaceName) {
    KxFontInfo a, b;
    a.logFont.lfFaceName = b.logFont.lfFaceName = "Same";
    a.styleName = b.styleName = q("Bold");
    a.scriptName = b.scriptName = q("Western");
    a.faceName = q("One");
    b.faceName = q("Other");
    EXPECT_TRUE(a == b);
    b.scriptName = q("Greek");
    EXPECT_TRUE(a != b);
}

TEST_F(KxFontCatalogTest, WindowsNamesResolveOnTheInstalledFaces) {
    const KxFontInfo* times =
        KxOutlineInfo::findBestFont(q("Times New Roman"), q("Bold"), q("Western"));
    ASSERT_NE(times, nullptr);
    EXPECT_TRUE(times->faceName == q("Times New Roman"));
    EXPECT_TRUE(times->styleName == q("Bold"));
    // A file path shows that the match is bound to a font file and not merely to a name.
    EXPECT_FALSE(times->logFont.filePath.empty());
    // A face that is not installed follows the chain to Times New Roman.
    const KxFontInfo* missing =
        KxOutlineInfo::findBestFont(q("No Such Face"), q("Regular"), q("Western"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->faceName == q("Times New Roman"));
    EXPECT_TRUE(missing->styleName == q("Regular"));
    // Three empty names go straight to the defaults.
    const KxFontInfo* none = KxOutlineInfo::findBestFont(q(""), q(""), q(""));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->faceName == q("Times New Roman"));
    // The application's defaults come first in the chain.
    KxAppDefaultMgr defaults;
    // The manager is not passed to findBestFont, so these settings reach it through state shared
    // outside this object.
    defaults.setValue(q("Type Font"), q("Courier New"));
    defaults.setValue(q("Type Style"), q("Bold"));
    defaults.setValue(q("Type Script"), q("Western"));
    // Style and script are empty in the request, so the Bold in the result can only come from the
    // default style.
    const KxFontInfo* byDefault = KxOutlineInfo::findBestFont(q("No Such Face"), q(""), q(""));
    // The defaults are blanked before the assertions because a failing ASSERT leaves the test at
    // once and would otherwise skip this cleanup.
    for (const char* name : {"Type Font", "Type Style", "Type Script"})
        defaults.setValue(q(name), q(""));
    ASSERT_NE(byDefault, nullptr);
    EXPECT_TRUE(byDefault->faceName == q("Courier New"));
    EXPECT_TRUE(byDefault->styleName == q("Bold"));
}

TEST_F(KxOutlineInfoTest, IdAndRecordOfAnOutline) {
    // The ID joins its parts with underscores, all in hex: the character, the bytes of each name,
    // then the precision. Arial becomes 41 72 69 61 6c without spaces, and 90 becomes 5a.
    EXPECT_TRUE(KxOutlineInfo::KxOutlineInfoRep::createUniqueID(0x41, q("Arial"), q("Bold"),
                                                                q("Western"), 90) ==
                q("41_417269616c_426f6c64_5765737465726e_5a"));
    KxOutlineInfo a(0x41, q("Arial"), q("Bold"), q("Western"), 90);
    // The version 2 record holds the same values as separate hex numbers between backquotes, with
    // a 0 ending each name so that the reader knows where the next one starts.
    EXPECT_TRUE(a.write() ==
                q("KxOutlineInfo 2 `41 41 72 69 61 6c 0 42 6f 6c 64 0 57 65 73 74 65 72 6e 0 5a`"));
    KxOutlineInfo b;
    QbString text = a.write() + q(" rest");
    // Reading consumes the record from the front of the string and leaves what follows it, so
    // records can be read one after another from one text.
    b.read(text);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(text == q(" rest"));
}

// Version 1 stores a single name and no script. In the first record the bytes up to the 0 spell
// "Arial Bold", 20 being the space. The trailing style words are split off, a name without any
// gets Regular, and the script becomes Western.
TEST_F(KxOutlineInfoTest, VersionOneRecordsTakeTheStyleFromTheFaceName) {
    struct Case {
        const char* record;
        const char* font;
        const char* style;
    } cases[] = {
        {"KxOutlineInfo 1 `41 41 72 69 61 6c 20 42 6f 6c 64 0 5a`", "Arial", "Bold"},
        {"KxOutlineInfo 1 `41 41 72 69 61 6c 20 42 6f 6c 64 20 49 74 61 6c 69 63 0 5a`", "Arial",
         "Bold Italic"},
        {"KxOutlineInfo 1 `41 41 72 69 61 6c 0 5a`", "Arial", "Regular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        KxOutlineInfo info;
        // The text is a fresh, modifiable copy because read changes its argument.
        QbString text(c.record);
        info.read(text);
        EXPECT_EQ(info.getCharacter(), 0x41u);
        EXPECT_TRUE(info.getFont() == q(c.font));
        EXPECT_TRUE(info.getFontStyle() == q(c.style));
        EXPECT_TRUE(info.getFontScript() == q("Western"));
        EXPECT_EQ(info.getOutlinePrecision(), 90);
    }
}

// Outline units divide by the precision: a record cannot make it 0.
TEST_F(KxOutlineInfoTest, ARecordWithoutAUsablePrecisionKeepsTheDefault) {
    // The three zeros after 41 are empty names. What follows is a precision of 0, nothing at all,
    // or -5, and in each case 90 stays in force.
    for (const char* record : {"KxOutlineInfo 2 `41 0 0 0 0`", "KxOutlineInfo 2 `41 0 0 0`",
                               "KxOutlineInfo 2 `41 0 0 0 -5`"}) {
        SCOPED_TRACE(record);
        KxOutlineInfo info;
        QbString text(record);
        info.read(text);
        EXPECT_EQ(info.getCharacter(), 0x41u);
        EXPECT_EQ(info.getOutlinePrecision(), 90);
        EXPECT_TRUE(info.getFontScript() == q(""));
    }
    // The constructor replaces 0 as well, and does so before the shared outline is looked up: the
    // handle made with 90 finds the same entry.
    KxOutlineInfo zero(U'B', q("Arial"), q("Regular"), q("Western"), 0);
    {
        KxOutlineInfo ninety(U'B', q("Arial"), q("Regular"), q("Western"), 90);
        EXPECT_TRUE(zero == ninety);
    }
    // The inner handle is gone by now and has given its reference back, leaving only this one.
    EXPECT_EQ(zero.getRefCount(), 1u);
    EXPECT_TRUE(KxOutlineInfo::isCached(U'B', q("Arial"), q("Regular"), q("Western"), 90));
}

// Handles with equal values point at one outline, and changing a handle moves it to another
// outline instead of editing the shared one.
TEST_F(KxOutlineInfoTest, HandlesOfTheSameValuesShareOneOutline) {
    KxOutlineInfo a(U'O', q("Arial"), q("Regular"), q("Western"), 90);
    KxOutlineInfo b(U'O', q("Arial"), q("Regular"), q("Western"), 90);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.getRefCount(), 2u);
    EXPECT_EQ(a.getProtoUse(), b.getProtoUse());
    // Only b moves to a new key. The count of the Arial outline drops from 2 to 1, and a keeps its
    // font.
    b.setFont(q("Courier New"));
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a.getRefCount(), 1u);
    EXPECT_TRUE(a.getFont() == q("Arial"));
    {
        KxOutlineInfo c(U'Q', q("Arial"), q("Regular"), q("Western"), 90);
        EXPECT_TRUE(KxOutlineInfo::isCached(U'Q', q("Arial"), q("Regular"), q("Western"), 90));
    }
    // The cache holds an outline only as long as some handle refers to it, so the entry went away
    // with c.
    EXPECT_FALSE(KxOutlineInfo::isCached(U'Q', q("Arial"), q("Regular"), q("Western"), 90));
}

TEST_F(KxOutlineInfoTest, TheLetterOHasAHoleAndWholeTriangles) {
    KxOutlineInfo o(U'O', q("Arial"), q("Regular"), q("Western"), 90);
    const SoMFVec3f* coord = o.getCoordField();
    const SoMFInt32* edges = o.getEdgeCoordIndexField();
    const SoMFInt32* tris = o.getCoordIndexField();
    ASSERT_TRUE(coord && edges && tris);
    // Starts with one open contour. Each -1 closes the current contour and opens another, so the
    // final -1 leaves an empty one behind, which pop_back removes below.
    std::vector<std::vector<SbVec3f>> contours(1);
    for (int i = 0; i < edges->getNum(); ++i) {
        if ((*edges)[i] == -1) {
            contours.emplace_back();
            continue;
        }
        // The edge list holds indices into the coordinate field, not points.
        contours.back().push_back((*coord)[(*edges)[i]]);
    }
    contours.pop_back();
    ASSERT_EQ(contours.size(), 2u);
    // Signed area by the shoelace formula, positive for counterclockwise contours. The modulo
    // joins the last point to the first. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and
    // gives 1.
    auto area = [](const std::vector<SbVec3f>& c) {
        double a = 0;
        for (size_t i = 0; i < c.size(); ++i)
            a += double(c[i][0]) * c[(i + 1) % c.size()][1] -
                 double(c[(i + 1) % c.size()][0]) * c[i][1];
        return a / 2;
    };
    // A negative product means the two contours run in opposite directions, which is what marks
    // the inner one as a hole.
    EXPECT_LT(area(contours[0]) * area(contours[1]), 0);
    ASSERT_GT(tris->getNum(), 0);
    // Every triangle takes four entries, three indices and a closing -1.
    EXPECT_EQ(tris->getNum() % 4, 0);
    // Em height 0.9: the O stands on the baseline, a little below 0.9 high.
    float top = 0, bottom = 1;
    for (int i = 0; i < coord->getNum(); ++i) {
        top = std::max(top, (*coord)[i][1]);
        bottom = std::min(bottom, (*coord)[i][1]);
    }
    EXPECT_GT(top, 0.55f);
    EXPECT_LT(top, 0.9f);
    // Round letters commonly dip slightly below the baseline, hence a tolerance instead of an
    // exact 0.
    EXPECT_NEAR(bottom, 0.0f, 0.03f);
    EXPECT_GT(o.getCharacterWidth(), 0.5f);
    EXPECT_LT(o.getCharacterWidth(), 0.9f);
    EXPECT_GT(o.getCharacterHeight(), 0.6f);
    EXPECT_GT(o.getAutoLeading(), o.getCharacterHeight());
    // Western goes with charset 0, the same pairing the fake faces use.
    EXPECT_EQ(o.getCharSet(), 0);
}

// Sizes are divided by the precision, so ten times the precision gives nearly the same width and
// height. The equal point counts show that curves and corners are not subdivided further either.
TEST_F(KxOutlineInfoTest, PrecisionScalesDeviceUnitsButNotTheOutline) {
    KxOutlineInfo coarse(U'H', q("Arial"), q("Regular"), q("Western"), 90);
    KxOutlineInfo fine(U'H', q("Arial"), q("Regular"), q("Western"), 900);
    EXPECT_NEAR(coarse.getCharacterWidth(), fine.getCharacterWidth(), 0.01f);
    EXPECT_NEAR(coarse.getCharacterHeight(), fine.getCharacterHeight(), 0.01f);
    EXPECT_EQ(coarse.getCoordField()->getNum(), fine.getCoordField()->getNum());
}

// Characters without a shape still have their three fields. The fields are empty rather than null,
// and the character can still advance the text by its width.
TEST_F(KxOutlineInfoTest, ControlCharactersBlanksAndDefaultsHaveNoGeometry) {
    struct Case {
        const char* name;
        unsigned long character;
        bool hasWidth;
    } cases[] = {{"default", 0, true}, {"tab", 9, true}, {"space", U' ', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxOutlineInfo info(c.character, q("Arial"), q("Regular"), q("Western"), 90);
        ASSERT_NE(info.getCoordField(), nullptr);
        EXPECT_EQ(info.getCoordField()->getNum(), 0);
        EXPECT_EQ(info.getCoordIndexField()->getNum(), 0);
        EXPECT_EQ(info.getEdgeCoordIndexField()->getNum(), 0);
        EXPECT_EQ(info.getCharacterWidth() > 0, c.hasWidth);
    }
    KxOutlineInfo cr(13, q("Arial"), q("Regular"), q("Western"), 90);
    // A carriage return has a small width of its own, 0.1, so it still takes up room on its line.
    EXPECT_FLOAT_EQ(cr.getCharacterWidth(), 0.1f);
    KxOutlineInfo byDefault;
    EXPECT_EQ(byDefault.getCharacter(), 0u);
    EXPECT_EQ(byDefault.getOutlinePrecision(), 90);
}

// With no TrueType face at all the outline is empty, not a crash.
TEST_F(KxOutlineInfoTest, NoInstalledFaceGivesAnEmptyOutline) {
    KxOutlineInfo::setFaceSource([] { return std::vector<plat::InstalledFace>{}; });
    EXPECT_EQ(KxOutlineInfo::findBestFont(q("Arial"), q("Regular"), q("Western")), nullptr);
    // Precision is part of the key, and 91 is used nowhere else in these tests, so no outline made
    // from a real face can be shared here.
    KxOutlineInfo info(U'A', q("Arial"), q("Regular"), q("Western"), 91);
    ASSERT_NE(info.getCoordField(), nullptr);
    EXPECT_EQ(info.getCoordField()->getNum(), 0);
    EXPECT_EQ(info.getCoordIndexField()->getNum(), 0);
    EXPECT_EQ(info.getCharacterWidth(), 0.0f);
    EXPECT_EQ(info.getCharacterKerning(U'V'), 0.0f);
}

TEST_F(KxOutlineInfoTest, KerningOfPairs) {
    KxOutlineInfo v(U'V', q("DejaVu Sans"), q("Regular"), q("Western"), 900);
    // Negative kerning pulls the A under the slant of the V.
    EXPECT_LT(v.getCharacterKerning(U'A'), 0.0f);
    KxOutlineInfo x(U'x', q("DejaVu Sans"), q("Regular"), q("Western"), 900);
    EXPECT_EQ(x.getCharacterKerning(U'|'), 0.0f);
    // Without a face name there is no kerning, even for the pair that was kerned above.
    KxOutlineInfo unnamed(U'V', q(""), q("Regular"), q("Western"), 90);
    EXPECT_EQ(unnamed.getCharacterKerning(U'A'), 0.0f);
}

}  // namespace

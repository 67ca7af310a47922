/*
 * Checks how a format applied to a selection reaches the characters, the insertion format and the
 * common format. Each test types some text, selects a range or a caret, applies a format with a
 * chosen valid mask and reads the result with getFormat. An index from 0 up names a character, -1
 * the insertion format and -2 the format the pages show.
 */
#include <scenecore/ZvTransform.h>

#include "LetterTextFixture.h"

namespace {

class KxLetterAssetFormatTest : public LetterTextTest {
protected:
    static void select(KxLetterAsset* t, long start, long end) {
        t->setSelection(KxTypeSelection(start, end, AnchorStart));
    }
    // setFormat works on the current selection, so a test has to call select first.
    static void apply(KxLetterAsset* t, const KxTypeFormat& f) {
        t->beginUpdate();
        t->setFormat(f);
        t->endUpdate();
    }
};

TEST_F(KxLetterAssetFormatTest, ACaretFormatWaitsForTypingButKerningGoesRight) {
    KxLetterAsset* t = text();
    type(t, "abcd");
    const float size = t->getFormat(0).getFontSize();
    select(t, 2, 2);
    KxTypeFormat bigger(KxTypeFormat::FontSizeValid);
    bigger.setFontSize(size * 2);
    apply(t, bigger);
    for (long i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t->getFormat(i).getFontSize(), size);
    EXPECT_FLOAT_EQ(t->getFormat(-2).getFontSize(), size * 2);
    // The text becomes "abxcd": the new x takes the waiting size, and c, now at index 3, keeps its
    // own.
    replace(t, 2, 2, "x");
    EXPECT_FLOAT_EQ(t->getFormat(2).getFontSize(), size * 2);
    EXPECT_FLOAT_EQ(t->getFormat(3).getFontSize(), size);

    // Kerning with a caret: only the character after it, none at the end.
    select(t, 2, 2);
    KxTypeFormat kern(KxTypeFormat::KerningValid);
    kern.setKerning(0.25f);
    apply(t, kern);
    for (long i = 0; i < 5; ++i) EXPECT_EQ(t->getFormat(i).usingAutoKerning(), i != 2) << i;
    select(t, 5, 5);
    kern.setKerning(0.5f);
    apply(t, kern);
    EXPECT_FLOAT_EQ(t->getFormat(2).getKerning(0), 0.25f);
    EXPECT_TRUE(t->getFormat(4).usingAutoKerning());
}

TEST_F(KxLetterAssetFormatTest, WholeTextAttributesAndScaleHalves) {
    KxLetterAsset* t = text();
    type(t, "abc");
    select(t, 1, 2);
    KxTypeFormat precision(KxTypeFormat::OutlinePrecisionValid);
    precision.setOutlinePrecision(7);
    apply(t, precision);
    // Only b was selected, yet the outline precision reaches all three characters.
    for (long i = 0; i < 3; ++i) EXPECT_EQ(t->getFormat(i).getOutlinePrecision(), 7);

    KxTypeFormat start(KxTypeFormat::HScaleValid | KxTypeFormat::VScaleValid);
    start.setScale(SbVec2f(1, 3));
    apply(t, start);
    KxTypeFormat wide(KxTypeFormat::HScaleValid);
    wide.setScale(SbVec2f(2, 5));
    apply(t, wide);
    // With HScaleValid alone the 5 in (2, 5) is ignored and the earlier 3 stays; below, the 7 in
    // (7, 4) is ignored in the same way.
    EXPECT_EQ(t->getFormat(-1).getScale(), SbVec2f(2, 3));
    KxTypeFormat tall(KxTypeFormat::VScaleValid);
    tall.setScale(SbVec2f(7, 4));
    apply(t, tall);
    EXPECT_EQ(t->getFormat(-1).getScale(), SbVec2f(2, 4));
    EXPECT_EQ(t->getFormat(1).getScale(), SbVec2f(2, 4));
    EXPECT_EQ(t->getFormat(0).getScale(), SbVec2f(1, 1));
}

TEST_F(KxLetterAssetFormatTest, CommonFormatOfARange) {
    KxLetterAsset* t = text();
    // On an empty text both indexes answer the very same object, hence the comparison of
    // addresses.
    EXPECT_EQ(&t->getFormat(-2), &t->getFormat(-1));
    type(t, "abcd");
    select(t, 2, 3);
    KxTypeFormat track(KxTypeFormat::TrackingValid);
    track.setTracking(0.3f);
    apply(t, track);

    EXPECT_EQ(t->getCommonFormat(KxTypeSelection(0, 0)).getCharacter(), 'a');
    // A caret answers for the character before it, here c at index 2; at 0 there is none, so the
    // first character answers.
    EXPECT_EQ(t->getCommonFormat(KxTypeSelection(3, 3)).getCharacter(), 'c');
    const KxTypeFormat common = t->getCommonFormat(KxTypeSelection(1, 3));
    // The range covers b and c, and only c is tracked. The tracking bit is therefore clear, while
    // the size they share keeps its bit.
    EXPECT_EQ(common.getValid() & KxTypeFormat::TrackingValid, 0u);
    EXPECT_NE(common.getValid() & KxTypeFormat::FontSizeValid, 0u);
    EXPECT_EQ(common.getValid() & KxTypeFormat::CharacterValid, 0u);

    // Once the selection moves, the pages see what the characters share.
    select(t, 2, 3);
    EXPECT_FLOAT_EQ(t->getFormat(-2).getTracking(), 0.3f);
}

}  // namespace

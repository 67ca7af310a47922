#include <LetterAsset/KxTypeFeedback.h>
#include <LetterAsset/KxTypeFormat.h>

#include <vector>

#include "LetterAssetFixture.h"

namespace {

// Lines of four, four and two characters; character i of a line spans
// x [i, i + 0.8], line l spans y [-2l, -2l + 1], every character z [-0.5, 0].
class FakeText : public KxTypeFeedback::Text {
public:
    explicit FakeText(std::vector<long> lineLengths) : lengths(std::move(lineLengths)) {
        format.setFontAttribs(QbString("Arial"), QbString("Regular"), QbString("Western"));
        format.setFontSize(0.5f);
        format.setScale(SbVec2f(1, 2));
        format.setThickness(0.3f);
        format.setLeading(1.5f);
    }
    long getNumChars() const override {
        long n = 0;
        for (long len : lengths) n += len;
        return n;
    }
    long getSelStart() const override { return start; }
    long getSelEnd() const override { return end; }
    long getSelAnchor() const override { return anchor; }
    SbBox3f getCharBox(long index) const override {
        if (index < 0) {
            SbBox3f whole;
            for (long i = 0; i < getNumChars(); ++i) whole.extendBy(getCharBox(i));
            return whole;
        }
        const long line = getLineFromChar(index);
        const float x = static_cast<float>(index - lineStart(line));
        const float y = -2.0f * static_cast<float>(line);
        return SbBox3f(x, y, -0.5f, x + 0.8f, y + 1, 0);
    }
    SbBox3f getLineBox(long line) const override {
        SbBox3f box;
        for (long i = lineStart(line); i < lineStart(line) + lengths[line]; ++i)
            box.extendBy(getCharBox(i));
        return box;
    }
    long getLineFromChar(long index) const override {
        for (size_t l = 0; l < lengths.size(); ++l)
            if (index < lineStart(static_cast<long>(l)) + lengths[l]) return static_cast<long>(l);
        return static_cast<long>(lengths.size()) - 1;
    }
    unsigned long getLastCode() const override { return lastCode; }
    const KxTypeFormat& getInsertionFormat() const override { return format; }
    bool isEdited() const override { return edited; }

    long lineStart(long line) const {
        long s = 0;
        for (long l = 0; l < line; ++l) s += lengths[l];
        return s;
    }

    std::vector<long> lengths;
    long start = 0, end = 0, anchor = 0;
    unsigned long lastCode = 'x';
    bool edited = true;
    KxTypeFormat format;
};

class KxTypeFeedbackTest : public LetterAssetTest {
protected:
    void SetUp() override {
        LetterAssetTest::SetUp();
        KxTypeFeedback::initClass();
        feedback = new KxTypeFeedback;
        feedback->ref();
    }
    void TearDown() override {
        feedback->unref();
        LetterAssetTest::TearDown();
    }
    void expectVec(const SbVec3f& got, float x, float y, float z) {
        EXPECT_NEAR(got[0], x, 1e-5f);
        EXPECT_NEAR(got[1], y, 1e-5f);
        EXPECT_NEAR(got[2], z, 1e-5f);
    }
    KxTypeFeedback* feedback = nullptr;
};

TEST_F(KxTypeFeedbackTest, CursorStandsWhereTheNextCharacterGoes) {
    FakeText empty({});
    feedback->updateFeedback(empty);
    ASSERT_TRUE(feedback->isCursorShown());
    const float height = 0.5f * 2 * empty.format.getCharacterHeight();
    ASSERT_GT(height, 0);
    expectVec(feedback->getCursorPosition(), 0, height / 2, -0.15f);
    expectVec(feedback->getCursorSize(), 0.01f, height, 0.3f);

    // A caret before character 1 of the second line: its left edge, the
    // line's middle height; a range held at its end shows the right edge.
    FakeText text({4, 4, 2});
    struct Case {
        long start, end, anchor;
        float x, y;
    } cases[] = {
        {5, 5, 0, 1, -1.5f}, {2, 6, 1, 1.8f, -1.5f}, {10, 10, 0, 1.8f, -3.5f}, {1, 3, 0, 1, 0.5f}};
    for (const Case& c : cases) {
        text.start = c.start;
        text.end = c.end;
        text.anchor = c.anchor;
        feedback->updateFeedback(text);
        SCOPED_TRACE(c.start * 100 + c.end);
        expectVec(feedback->getCursorPosition(), c.x, c.y, -0.25f);
        expectVec(feedback->getCursorSize(), 0.01f, 1, 0.5f);
    }

    // After a final line break the caret starts the next line, one leading down.
    text.lastCode = 13;
    text.start = text.end = 10;
    feedback->updateFeedback(text);
    expectVec(feedback->getCursorPosition(), 0, -3.5f - 1.5f, -0.25f);
}

TEST_F(KxTypeFeedbackTest, SelectionBoxesFollowTheSelectedLines) {
    FakeText text({4, 4, 2});
    text.start = 2;
    text.end = 9;
    feedback->updateFeedback(text);
    ASSERT_EQ(feedback->getNumRegionBoxes(), 3);
    SbVec3f center, size;
    // First line from the first selected character to the line's end.
    ASSERT_TRUE(feedback->getRegionBox(0, center, size));
    expectVec(center, 2.9f, 0.5f, -0.251f);
    expectVec(size, 1.8f, 1, 0.5f);
    // The middle line whole.
    ASSERT_TRUE(feedback->getRegionBox(1, center, size));
    expectVec(center, 1.9f, -1.5f, -0.251f);
    expectVec(size, 3.8f, 1, 0.5f);
    // Last line from its start to the last selected character.
    ASSERT_TRUE(feedback->getRegionBox(2, center, size));
    expectVec(center, 0.4f, -3.5f, -0.251f);
    expectVec(size, 0.8f, 1, 0.5f);

    // One line later: one box shown, the two surplus boxes freed.
    text.start = 5;
    text.end = 7;
    feedback->updateFeedback(text);
    ASSERT_EQ(feedback->getNumRegionBoxes(), 1);
    EXPECT_EQ(feedback->getNumPooledBoxes(), 1);
    ASSERT_TRUE(feedback->getRegionBox(0, center, size));
    expectVec(center, 1.9f, -1.5f, -0.251f);
    expectVec(size, 1.8f, 1, 0.5f);

    // A caret shows the cursor and no box.
    text.end = 5;
    feedback->updateFeedback(text);
    EXPECT_EQ(feedback->getNumRegionBoxes(), 0);
    EXPECT_TRUE(feedback->isCursorShown());
}

TEST_F(KxTypeFeedbackTest, TextNotEditedKeepsOnlyItsInvisibleBox) {
    FakeText text({4, 4, 2});
    text.start = 2;
    text.end = 9;
    feedback->updateFeedback(text);
    text.edited = false;
    feedback->updateFeedback(text);
    EXPECT_FALSE(feedback->isCursorShown());
    EXPECT_EQ(feedback->getNumRegionBoxes(), 0);
    SbVec3f center, size;
    ASSERT_TRUE(feedback->getInvisibleBox(center, size));
    expectVec(center, 1.9f, -1.5f, -0.25f);
    expectVec(size, 3.8f, 5, 0.5f);

    // Editing again rebuilds the cursor; a selection out of range is clamped.
    text.edited = true;
    text.start = 40;
    text.end = -3;
    feedback->updateFeedback(text);
    EXPECT_TRUE(feedback->isCursorShown());
    EXPECT_EQ(feedback->getNumRegionBoxes(), 3);
}

}  // namespace

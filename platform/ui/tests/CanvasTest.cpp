#include <platformui/Canvas.h>

#include <gtest/gtest.h>

using namespace plat::ui;

TEST(CanvasTest, ImageCanvasDrawsShapesAndFeedbackTogglesBack) {
    Image img(8, 6, rgb(255, 255, 255));
    ImageCanvas c(img);
    c.fillRect({1, 1, 4, 3}, rgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 2), rgb(255, 0, 0));
    EXPECT_EQ(img.pixel(4, 2), rgb(255, 255, 255));
    c.line({0, 5}, {7, 5}, Pen{Pen::Dot, rgb(0, 0, 255), 1});
    EXPECT_EQ(img.pixel(0, 5), rgb(0, 0, 255));
    EXPECT_EQ(img.pixel(1, 5), rgb(255, 255, 255));

    Image before = img;
    Feedback box{Feedback::Box, {0, 0}, {7, 5}};
    c.toggleFeedback(box);
    EXPECT_NE(img, before);
    c.toggleFeedback(box);
    EXPECT_EQ(img, before);

    // Clipping and drawing outside the image change nothing outside.
    c.clip(Rect{0, 0, 2, 2});
    c.fillRect({0, 0, 100, 100}, 0);
    EXPECT_EQ(img.pixel(1, 1), 0u);
    EXPECT_EQ(img.pixel(2, 2), before.pixel(2, 2));
    EXPECT_EQ(img.pixel(-1, 0), 0xFFFFFFFFu);
}

TEST(CanvasTest, RecorderKeepsCallsAndMeasuresByTheHeadlessRule) {
    RecordingCanvas c;
    FontId f = c.font(FontDesc{"Sans", -12});
    EXPECT_EQ(c.textExtent(f, "abcd"), (Size{24, 12}));
    // 8 points at 96 DPI is 11 pixels: 6 per character (rounded half).
    EXPECT_EQ(c.textExtent(c.font(FontDesc{}), "ab"), (Size{12, 11}));
    c.textBox(f, {0, 0, 10, 10}, "label", 0, textflag::Ellipsis);
    ASSERT_EQ(c.ops().size(), 1u);
    EXPECT_EQ(c.ops()[0].op, "textBox");
    EXPECT_EQ(c.ops()[0].text, "label");
    Feedback line{Feedback::Line, {1, 1}, {5, 5}};
    c.toggleFeedback(line);
    EXPECT_EQ(c.feedback().size(), 1u);
    c.toggleFeedback(line);
    EXPECT_TRUE(c.feedback().empty());
}

// Right and bottom edges are outside a rectangle: one that only touches the
// clip shares no pixel with it.
TEST(CanvasTest, RectVisibleAgainstTheClip) {
    const Rect clipRect{2, 2, 6, 6};
    struct Case {
        const char* name;
        Rect r;
        bool visible;
    } cases[] = {
        {"inside", {3, 3, 4, 4}, true},
        {"around", {0, 0, 8, 8}, true},
        {"overlapping the bottom right corner", {5, 5, 8, 8}, true},
        {"overlapping the top left corner", {0, 0, 3, 3}, true},
        {"touching the right edge", {6, 2, 8, 6}, false},
        {"touching the bottom edge", {2, 6, 6, 8}, false},
        {"touching the left edge", {0, 2, 2, 6}, false},
        {"touching the top edge", {2, 0, 6, 2}, false},
        {"touching a corner", {6, 6, 7, 7}, false},
        {"disjoint", {10, 10, 12, 12}, false},
    };
    Image img(8, 8, 0);
    ImageCanvas image(img);
    RecordingCanvas recording;
    image.clip(clipRect);
    recording.clip(clipRect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.rectVisible(c.r), c.visible);
        EXPECT_EQ(recording.rectVisible(c.r), c.visible);
    }
    // Without a clip the image's own bounds decide; the recorder sees all.
    image.clip(std::nullopt);
    recording.clip(std::nullopt);
    EXPECT_TRUE(image.rectVisible({7, 7, 9, 9}));
    EXPECT_FALSE(image.rectVisible({8, 0, 9, 8}));
    EXPECT_TRUE(recording.rectVisible({100, 100, 101, 101}));
}

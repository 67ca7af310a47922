#include <platformui/GlWindow.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <thread>

using namespace plat::ui;
using Harness = plat::ui::testing::Harness;

namespace {
// A width x height RGBA frame of one colour.
std::vector<uint8_t> glFrame(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}
}  // namespace

TEST(GlWindowTest, FramesFromAnotherThreadAreShownOnTheUiThread) {
    Harness h;
    GlWindow w;
    w.setRect({0, 0, 4, 3});
    std::thread render([&] { EXPECT_TRUE(w.present(glFrame(4, 3, 10, 20, 30), 4, 3)); });
    render.join();
    EXPECT_EQ(w.framesPresented(), 1);
    EXPECT_EQ(w.frame().pixel(3, 2), rgb(10, 20, 30));
    h.pump();
    h.paint(w);
    ASSERT_FALSE(h.ops(w).empty());
    EXPECT_EQ(h.ops(w).front().op, "maskedImage");
    EXPECT_EQ(h.ops(w).front().rect, Rect::xywh(0, 0, 4, 3));

    // Pixels that do not fill the size are refused, and the old frame stays.
    EXPECT_FALSE(w.present(glFrame(4, 2, 0, 0, 0), 4, 3));
    EXPECT_FALSE(w.present({}, 0, 0));
    EXPECT_EQ(w.framesPresented(), 1);
    EXPECT_EQ(w.frame().pixel(0, 0), rgb(10, 20, 30));
}

TEST(GlWindowTest, MarksToggleOverTheFrameAndANewFrameTakesThemAway) {
    Harness h;
    GlWindow w;
    ASSERT_TRUE(w.present(glFrame(8, 8, 0, 0, 0), 8, 8));
    const Feedback line{Feedback::Line, {1, 1}, {6, 1}};
    const Feedback other{Feedback::Line, {2, 2}, {2, 6}};
    w.toggleFeedback(line);
    w.toggleFeedback(other);
    w.toggleFeedback(line);  // drawn twice: gone
    ASSERT_EQ(w.feedback().size(), 1u);
    EXPECT_EQ(w.feedback()[0].key(), other.key());

    // Painted over the frame, the mark inverts the pixels it covers.
    Image shown(8, 8);
    ImageCanvas canvas(shown);
    w.userPaint(canvas);
    EXPECT_EQ(shown.pixel(2, 4), rgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(3, 1), rgb(0, 0, 0));

    ASSERT_TRUE(w.present(glFrame(8, 8, 0, 0, 0), 8, 8));
    EXPECT_TRUE(w.feedback().empty());
}

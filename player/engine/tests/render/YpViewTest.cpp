// The view's frame rate, averaged over its last ten frames.

#include <playercore/YpOffscreenWindow.h>

#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(YpViewTest, TheFrameRateIsAveragedOverTheLastTenFrames) {
    MemoryRegistry registry;
    std::unique_ptr<YpView> view(YpOffscreenWindow::create(nullptr, nullptr));
    ASSERT_TRUE(view);
    struct Step {
        uint32_t at;
        float fps;
    };
    // Three frames 100 ms apart: the first gives no rate yet.
    const Step steps[] = {{1000, 0}, {1100, 10}, {1200, 10}, {1250, 12}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        view->updateFrameRateAt(s.at);
        EXPECT_FLOAT_EQ(view->getFramesPerSecond(), s.fps);
    }
    // Only the last ten frames count.
    for (uint32_t t = 1300; t <= 2000; t += 100) view->updateFrameRateAt(t);
    view->updateFrameRateAt(2010);
    EXPECT_NEAR(view->getFramesPerSecond(), 10 * 1000.0f / (2010 - 1200), 1e-3f);
    // After a reset the average starts again.
    view->resetFrameRate();
    view->updateFrameRateAt(3000);
    view->updateFrameRateAt(3050);
    EXPECT_FLOAT_EQ(view->getFramesPerSecond(), 20);
}

}  // namespace

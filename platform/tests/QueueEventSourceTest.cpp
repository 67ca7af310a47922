#include <platform/EventSource.h>

#include <gtest/gtest.h>

#include <thread>

TEST(QueueEventSourceTest, WakesOnPostFromAnotherThread) {
    auto source = plat::makeQueueEventSource();
    EXPECT_FALSE(source->wait(0.01));
    std::thread poster([&] { source->post({42, 0, 0, 0}); });
    EXPECT_TRUE(source->wait(10.0));
    poster.join();
    plat::Event e;
    ASSERT_TRUE(source->peek(&e, true));
    EXPECT_EQ(e.id, 42u);
    EXPECT_LE(e.time, source->now());
    EXPECT_GT(source->timeOfDay(), 1.5e9);  // after 2017: a calendar clock
}

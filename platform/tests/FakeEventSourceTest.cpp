#include <platform/FakeEventSource.h>

#include <gtest/gtest.h>

TEST(FakeEventSourceTest, ClockMovesOnlyWhenTold) {
    plat::FakeEventSource source(10.0);
    EXPECT_DOUBLE_EQ(source.now(), 10.0);
    source.advance(2.5);
    source.post({7, 1, 2, 0});
    plat::Event e;
    ASSERT_TRUE(source.peek(&e, false));
    EXPECT_EQ(e.id, 7u);
    EXPECT_DOUBLE_EQ(e.time, 12.5);
    EXPECT_TRUE(source.wait(5.0));  // queued: no waiting, no clock change
    EXPECT_DOUBLE_EQ(source.now(), 12.5);
    ASSERT_TRUE(source.peek(&e, true));
    EXPECT_FALSE(source.peek(&e, true));
    EXPECT_FALSE(source.wait(0.5));  // times out by moving the clock
    EXPECT_DOUBLE_EQ(source.now(), 13.0);
    EXPECT_FALSE(source.wait(-1));
    EXPECT_DOUBLE_EQ(source.timeOfDay(), 13.0);
}

TEST(FakeEventSourceTest, CanBeInstalledAsCurrent) {
    plat::FakeEventSource fake(3.0);
    plat::EventSource::setCurrent(&fake);
    EXPECT_DOUBLE_EQ(plat::EventSource::current().now(), 3.0);
    plat::EventSource::setCurrent(nullptr);
    EXPECT_NE(&plat::EventSource::current(), &fake);
}

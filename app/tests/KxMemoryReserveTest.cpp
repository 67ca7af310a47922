/*
 * Spends a memory reserve and checks the warning boxes, the refill at idle time and what the
 * new-handler does with and without a reserve. The harness stands in for message boxes: a caption
 * is announced first, then the call that shows the box is made, and the recorded texts are
 * compared afterwards.
 */
#include <app/KxMemoryReserve.h>

#include <gtest/gtest.h>
#include <platformui_testing/Harness.h>

#include <new>

namespace {

const char* const kLowMemory = "Reserve memory is being used, please save your work.";

TEST(KxMemoryReserveTest, SpentReserveComesBackAtIdleAndWarnsAgain) {
    plat::ui::testing::Harness harness;
    KxMemoryReserve reserve;
    ASSERT_TRUE(reserve.hold());

    harness.prompts().expectCaption("Low Memory");
    EXPECT_TRUE(reserve.spend());
    EXPECT_FALSE(reserve.isHeld());
    // Without a reserve nothing is spent and no box shows.
    EXPECT_FALSE(reserve.spend());
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_EQ(harness.prompts().shown()[0].request.text, kLowMemory);

    reserve.onIdle();
    EXPECT_TRUE(reserve.isHeld());
    harness.prompts().expectCaption("Low Memory");
    EXPECT_TRUE(reserve.spend());
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_EQ(harness.prompts().shown()[1].request.text, kLowMemory);
    harness.prompts().verify();
}

TEST(KxMemoryReserveTest, HandlerRetriesOnceThenFails) {
    plat::ui::testing::Harness harness;
    KxMemoryReserve& reserve = KxMemoryReserve::instance();
    ASSERT_TRUE(reserve.hold());

    harness.prompts().expectCaption("Low Memory");
    KxMemoryReserve::newHandler();  // returns: the allocation is retried
    EXPECT_FALSE(reserve.isHeld());

    harness.prompts().expectCaption("Out Of Memory");
    EXPECT_THROW(KxMemoryReserve::newHandler(), std::bad_alloc);
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_EQ(harness.prompts().shown()[1].request.text, "Unable to allocate needed memory.");
    harness.prompts().verify();
    // The instance is shared by the whole process and was emptied above, so it is refilled before
    // other tests use it.
    reserve.onIdle();
    EXPECT_TRUE(reserve.isHeld());
}

}  // namespace

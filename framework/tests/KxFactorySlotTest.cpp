/*
 * Checks that a factory slot returns null until a maker is set, and that each service type has a
 * slot of its own.
 */
#include <framework/KxStageFramerServices.h>
#include <framework/KxTypingServices.h>
#include <gtest/gtest.h>

namespace {

struct CountingFramer : KxStageFramerServices {
    void update() override {}
};

TEST(KxFactorySlotTest, EmptySlotMakesNothingAndSlotsAreSeparate) {
    EXPECT_EQ(KxStageFramerServices::Slot::make(nullptr), nullptr);
    KxStageFramerServices::Slot::set([](KxMetaMgr*) { return std::make_unique<CountingFramer>(); });
    EXPECT_NE(KxStageFramerServices::Slot::make(nullptr), nullptr);
    EXPECT_EQ(KxTypingServices::Slot::make(nullptr), nullptr);
    // The slot is static, so it is cleared to keep this maker out of other tests.
    KxStageFramerServices::Slot::set(nullptr);
    EXPECT_EQ(KxStageFramerServices::Slot::make(nullptr), nullptr);
}

}  // namespace

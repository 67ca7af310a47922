/*
 * Checks that the player's gate blocks streaming threads until it is opened or stopped, and that
 * adding an unregistered renderer fails and leaves nothing behind.
 */
#include <mediacore/MvAMPlayer.h>
#include <mediacore/MvManager.h>

#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(MvAMPlayerTest, GateHoldsStreamingThreadsUntilOpenedOrStopped) {
    struct Case {
        const char* name;
        bool open;
        int answer;
    } cases[] = {{"opened", true, 1}, {"stopped", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MvAMPlayer player;
        // Neither answer is -1, so reading it after 30 ms shows that the thread is still blocked.
        std::atomic<int> answer{-1};
        std::thread streaming([&] { answer = player.filterGateWait(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(answer, -1);
        c.open ? player.openGate() : player.stop();
        streaming.join();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(player.filterGateWait(), c.answer);  // at once from now on
    }
}

TEST(MvAMPlayerTest, UnregisteredRendererIsAComFailure) {
    plat::Registry registry("");
    // The registry is a local object behind a global pointer, so the pointer must be cleared
    // before the test ends; EXPECT checks let a failing run get there too.
    plat::Registry::setInstance(&registry);
    MvAMPlayer player;
    const com::Guid unknown{0x5A1E0200, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xC1}};
    EXPECT_EQ(player.addRenderer(unknown), kMvComFailed);
    EXPECT_EQ(player.getOutput("Audio"), nullptr);
    EXPECT_EQ(player.getFilter("Audio"), nullptr);
    plat::Registry::setInstance(nullptr);
}

}  // namespace

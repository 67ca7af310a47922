#include <mediacore/MvManager.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MvManagerTest, ManualClocksOnRequestAndPlaybackAnswersErrorCodes) {
    MvManager::useManualClocks(1);
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    MvManager::useManualClocks(0);
    ASSERT_NE(dynamic_cast<MvManualClock*>(manager->getClock()), nullptr);
    manager->start(1);
    EXPECT_EQ(manager->initialise(nullptr), kMvOk);
    EXPECT_EQ(manager->setUp(kMvSetUpSound), kMvPcmDeviceFailed);
    EXPECT_EQ(manager->setUp(kMvSetUpMovie), kMvDirectShowFailed);
    MvPlayer* player = reinterpret_cast<MvPlayer*>(1);
    EXPECT_EQ(manager->buildPlayer(nullptr, &player), kMvRenderFailed);
    EXPECT_EQ(player, nullptr);
    MvDiagnostics record;
    EXPECT_EQ(manager->getDiagnostics(&record), 0);
    MvManager::freeDiagnostics(&record);

    manager->setMuteMode(2);
    manager->setMuteMode(7);  // not a mode: ignored
    manager->setSpeakerConfiguration(0);
    manager->setMidiSounds(6);
    manager->setStartUpLatency(MvTime(0.25));
    EXPECT_EQ(manager->getMuteMode(), 2);
    EXPECT_EQ(manager->getSpeakerConfiguration(), 0);
    EXPECT_EQ(manager->getMidiSounds(), 6);
    EXPECT_EQ(manager->getStartUpLatency().microseconds, 250000);

    std::unique_ptr<MvManager> real(MvManager::createManager(nullptr));
    EXPECT_EQ(dynamic_cast<MvManualClock*>(real->getClock()), nullptr);
}

}  // namespace

#include <mediacore/MvManager.h>
#include <mediacore/MvVersion.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MvVersion, CompatibleWithOneSixAndSystemAnswerCanBeStated) {
    EXPECT_NE(MvCheckVersion(1, 6), 0);
    EXPECT_EQ(MvCheckVersion(1, 7), 0);
    EXPECT_EQ(MvCheckVersion(2, 0), 0);
    int major, minor;
    MvGetVersion(&major, &minor);
    EXPECT_EQ(major * 100 + minor, 106);

    uint32_t dx = 9, win = 9, am = 9;
    GetDXAndWin32Version(&dx, &win, &am);
    EXPECT_EQ(dx, 0u);
    EXPECT_EQ(am, 0u);
    MvOverrideSystemVersions(1, 0x500, 0x400, 1);
    GetDXAndWin32Version(&dx, &win, &am);
    EXPECT_EQ(dx, 0x500u);
    EXPECT_EQ(am, 1u);
    MvOverrideSystemVersions(0, 0, 0, 0);
}

TEST(MvManager, ManualClocksOnRequestAndPlaybackAnswersErrorCodes) {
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

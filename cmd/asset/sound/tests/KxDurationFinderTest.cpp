/*
 * Checks the finder's lengths, statuses and messages, first against a scripted core that delivers
 * chosen events and then against the real core with files written to a scratch folder. The test
 * finder records each wait it is asked for, which shows whether a measurement reached the waiting
 * step and with what limit. The fixture registers the sound module with the resource manager
 * before each test, because messages are looked up by module and number.
 */
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <mediacore/MvManager.h>
#include <sound/KxDurationFinder.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SoundFixtures.h"

void FuncRegisterKxSoundAssetDll();

namespace {

using soundtest::mediaTime;

class KxDurationFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that nothing registered by an earlier test remains.
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        FuncRegisterKxSoundAssetDll();
        KxErrorMgr::startup();
    }
    void TearDown() override {
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }
};

// What the core answers decides the length, the status and the message.
TEST_F(KxDurationFinderTest, AnswersFollowTheCoresEvents) {
    struct Case {
        const char* name;
        std::vector<MvEvent> events;
        int buildError;
        bool timeOut;
        double seconds;
        int status;
        int message;  // 0: none
        // Counts the waits made through the replaceable Wait function. The closing wait(0) goes
        // straight to the lock and is not included, so a normal measurement counts 1.
        size_t waits;
    } cases[] = {
        {"length then ready",
         {MvEvent(kMvEventDuration, 0, mediaTime(12, 500000)), MvEvent(kMvEventPrefetched)},
         0,
         false,
         12.5,
         1,
         0,
         1},
        // The sound player tells "ready" first and the length right after.
        {"ready then length",
         {MvEvent(kMvEventPrefetched), MvEvent(kMvEventDuration, 0, mediaTime(3, 250000))},
         0,
         false,
         3.25,
         1,
         0,
         1},
        {"error 678", {MvEvent(kMvEventError, 678)}, 0, false, -1, 678, 13, 1},
        {"error 1088", {MvEvent(kMvEventError, 1088)}, 0, false, -1, 1088, 13, 1},
        {"error 999", {MvEvent(kMvEventError, 999)}, 0, false, -1, 999, 25, 1},
        {"ready without a length", {MvEvent(kMvEventPrefetched)}, 0, false, -1, 2, 25, 1},
        {"no answer at all", {}, 0, true, -1, 2, 25, 1},
        {"no player for the file", {}, kMvRenderFailed, false, -1, 515, 19, 0},
    };
    for (const Case& c : cases) {
        // Names the row in a failure report, since the rows share the same checks.
        SCOPED_TRACE(c.name);
        plat::ui::testing::Harness harness;
        // The prompt has to be expected before decipherErrorMessage posts it further down.
        if (c.message != 0) harness.prompts().expect({"sound", c.message});
        soundtest::ScriptedCore core(c.events, c.buildError);
        soundtest::TestFinder test;
        test.timeOut = c.timeOut;
        EXPECT_DOUBLE_EQ(test.finder.getDuration("/sounds/theme.wav"), c.seconds);
        EXPECT_EQ(test.finder.getStatus(), c.status);
        // An assertion rather than an expectation, because asked[0] is read next. The row without
        // a player expects 0: getDuration returns before it waits.
        ASSERT_EQ(test.asked.size(), c.waits);
        if (c.waits > 0) {
            EXPECT_EQ(test.asked[0], KxDurationFinder::kWaitMilliseconds);
        }
        test.finder.decipherErrorMessage(QbString("/sounds/theme.wav"));
        const std::vector<std::string> shown = soundtest::shownIds(harness, "sound");
        if (c.message == 0) {
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{std::to_string(c.message)});
            ASSERT_FALSE(harness.prompts().shown().empty());
            // The path is the message's argument, so it must appear in the text shown.
            EXPECT_NE(harness.prompts().shown()[0].request.text.find("/sounds/theme.wav"),
                      std::string::npos);
        }
    }
}

TEST_F(KxDurationFinderTest, StatusMessages) {
    const std::pair<int, unsigned long> table[] = {
        {1, 0},     {515, 19},  {516, 22},  {517, 24},  {676, 18},  {678, 13},
        {681, 14},  {1075, 20}, {1076, 21}, {1077, 23}, {1088, 13}, {1089, 17},
        {1090, 15}, {1091, 16}, {2, 25},    {999, 25},  {-5, 25},
    };
    // Codes 678 and 1088 share message 13, while 2, 999 and -5 have no entry and fall to the
    // general message 25.
    for (const auto& [status, message] : table)
        EXPECT_EQ(KxDurationFinder::messageFor(status), message) << status;
}

// One measurement's late answer does not cut the next one short, and the
// finder measures again after a failure.
TEST_F(KxDurationFinderTest, MeasuresOneFileAfterAnother) {
    plat::ui::testing::Harness harness;
    soundtest::TestFinder test;
    {
        // Both events would wake the caller, but only the first may signal. A signal left over
        // from the second would end the wait for b.wav early. The inner scope ends this core
        // before the next one is set up.
        soundtest::ScriptedCore failing({MvEvent(kMvEventError, 678), MvEvent(kMvEventPrefetched)});
        EXPECT_EQ(test.finder.getDuration("/sounds/a.wav"), -1);
    }
    soundtest::ScriptedCore fine(
        {MvEvent(kMvEventDuration, 0, mediaTime(2, 0)), MvEvent(kMvEventPrefetched)});
    EXPECT_DOUBLE_EQ(test.finder.getDuration("/sounds/b.wav"), 2.0);
    EXPECT_EQ(test.finder.getStatus(), 1);
}

// The real core measures a WAV through libsndfile; a file it cannot open
// is answered at once.
TEST_F(KxDurationFinderTest, RealSoundFiles) {
    testsupport::ScratchDir scratch("sound");
    const std::string wav = scratch.file("one-and-a-half.wav");
    // 12000 frames at 8000 per second last 1.5 s, the length expected below.
    ASSERT_TRUE(soundtest::writeWav(wav, 8000, 12000));
    // Null selects the core's own players instead of a scripted factory.
    MvManager::usePlayerFactory(nullptr);
    soundtest::TestFinder test;
    EXPECT_NEAR(test.finder.getDuration(wav.c_str()), 1.5, 1e-6);
    EXPECT_EQ(test.finder.getStatus(), 1);

    const std::string missing = scratch.file("missing.wav");
    EXPECT_EQ(test.finder.getDuration(missing.c_str()), -1);
    EXPECT_EQ(test.finder.getStatus(), KxDurationFinder::kStatusNoPlayer);
    // Still the single wait of the WAV: the missing file gets no player, so the finder answers
    // without waiting.
    EXPECT_EQ(test.asked.size(), 1u);
    EXPECT_EQ(test.finder.getDuration(nullptr), -1);
    EXPECT_EQ(test.finder.getDuration(""), -1);
    // Null and empty paths are refused before a player is built, so the count does not move.
    EXPECT_EQ(test.asked.size(), 1u);
}

// Lengths are read from the files alone: a MIDI file's from its events (one
// note of 2 s at 120 beats a minute), and no sound device opens for them.
TEST_F(KxDurationFinderTest, MeasuresWithoutOpeningTheSoundDevice) {
    testsupport::ScratchDir scratch("sound");
    const std::string conf = scratch.file("alsoft.conf");
    // This driver writes its sound to a file instead of a device, so opening the device would
    // leave out.wav behind. The temporary stream closes at the end of the statement, which puts
    // the settings on disk before they are needed.
    std::ofstream(conf) << "drivers = wave\nchannels = stereo\nfrequency = 44100\n"
                        << "hrtf = false\n[wave]\nfile = " << scratch.file("out.wav") << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    const std::string wav = scratch.file("four.wav");
    // 32000 frames at 8000 per second give the 4 s expected below.
    ASSERT_TRUE(soundtest::writeWav(wav, 8000, 4 * 8000));
    static const unsigned char kNote[] = {'M',  'T',  'h',  'd',  0,   0,    0,    6,    0,    0,
                                          0,    1,    0x01, 0xe0, 'M', 'T',  'r',  'k',  0,    0,
                                          0,    16,   0,    0xc0, 0,   0,    0x90, 0x3c, 0x64, 0x8f,
                                          0x00, 0x80, 0x3c, 0x40, 0,   0xff, 0x2f, 0};
    const std::string midi = scratch.file("note.mid");
    // Binary mode keeps the bytes as listed, and the explicit size is needed because the data
    // contains zeros.
    std::ofstream(midi, std::ios::binary).write(reinterpret_cast<const char*>(kNote), sizeof kNote);
    MvManager::usePlayerFactory(nullptr);
    soundtest::TestFinder test;
    EXPECT_NEAR(test.finder.getDuration(wav.c_str()), 4.0, 1e-6);
    EXPECT_NEAR(test.finder.getDuration(midi.c_str()), 2.0, 0.05);
    EXPECT_EQ(test.finder.getStatus(), 1);
    ::unsetenv("ALSOFT_CONF");
    // The absence of out.wav shows that neither measurement opened the output device.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("out.wav")));
}

}  // namespace

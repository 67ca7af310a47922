// The sound device of a process, in child processes of this test program:
// OpenAL Soft reads its configuration once per process.
#include <mediacore/MvLogCapture.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvSoundRenderer.h>
#include <mediacore/MvVrmlSupport.h>

#include "MediaFixtures.h"

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

using mediatest::EventRecorder;
using mediatest::FileSource;
using mediatest::writeSound;

::testing::AssertionResult waitUntil(const std::function<bool()>& done) {
    // The limit of 5 s is in real time, so a sound thread that hangs fails the test instead of
    // blocking it.
    return testsupport::waitUntil(done, std::chrono::milliseconds(5000));
}

int playingEvents(const EventRecorder& events) {
    int n = 0;
    for (int type : events.types()) n += type == kMvEventPlaying;
    return n;
}

// readlink does not end its result with a zero, so the string is built from the returned length.
// On failure the path is empty.
std::string selfPath() {
    std::array<char, 4096> path{};
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), size_t(n)) : std::string();
}

// Runs one of the child tests below with the environment given; its exit
// status, and its output in *output.
// A child that ran no test (shard variables, a wrong name) fails too.
int runChild(const std::string& environment, const std::string& test, std::string* output) {
    // The shard variables are removed because a child that inherited them could skip its only
    // test. The children are marked DISABLED_ to keep them out of normal runs, so they have to be
    // enabled here. Error output is joined in, so that a failure can show all of it.
    const std::string command =
        "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX " + environment + " '" + selfPath() +
        "' --gtest_also_run_disabled_tests --gtest_filter=" + test + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output->append(buffer.data(), n);
    // pclose waits for the child and returns its wait status, which is 0 only for a normal exit
    // with code 0.
    const int status = ::pclose(pipe);
    // The test framework also exits with 0 when the filter matches nothing, so the summary line
    // has to be there as well.
    return output->find("[  PASSED  ] 1 test.") == std::string::npos ? -1 : status;
}

// A manager on the system clock playing `count` copies of a tone from now,
// hard left at full volume, until `seconds` of media time have passed.
struct Playing {
    // Members are destroyed from the last to the first, so the manager outlives all the others and
    // the sources outlive the supports. The recorders would go first, which is why the
    // destructor's body destroys the players before that.
    std::unique_ptr<MvManager> manager{MvManager::createManager(nullptr)};
    std::vector<std::unique_ptr<FileSource>> sources;
    std::vector<std::unique_ptr<MvVrmlSupport>> supports;
    std::vector<std::unique_ptr<EventRecorder>> events;

    double now() const {
        MvTime t;
        manager->getClock()->getTime(&t);
        return t.toSeconds();
    }
    void play(const std::string& file, int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            sources.push_back(std::make_unique<FileSource>(file, "audio/x-wav"));
            supports.push_back(std::make_unique<MvVrmlSupport>(manager.get()));
            events.push_back(std::make_unique<EventRecorder>());
            MvPlayer* player = nullptr;
            ASSERT_EQ(manager->buildPlayer(sources.back().get(), &player), kMvOk);
            supports.back()->setPlayer(player);
            player->setEventListener(events.back().get());
        }
        // Two events are a finished prefetch and the length. All players must be this far before
        // any is started.
        for (auto& e : events) ASSERT_TRUE(e->waitFor(2));
        // The start is read once and used for all, so the copies begin together however long the
        // loop takes.
        const double start = now();
        for (auto& support : supports) {
            ASSERT_EQ(support->finishInitializingPlayer(), kMvOk);
            support->beginChangingFields(MvTime(start));
            support->setStartTime(MvTime(start));
            support->setStopTime(MvTime(0));
            support->setRate(1);
            // Looping keeps the sound going however long the waits below take.
            support->setLoop(1);
            support->doneChangingFields();
            support->setPlayerControl(1);
        }
        // The sound renderer may not exist yet when control is given, so it is asked for until it
        // does. Volume and pan are set in the same step that finds it.
        for (auto& support : supports) {
            ASSERT_TRUE(waitUntil([&] {
                MvSoundRenderer* r = support->getSoundRenderer();
                if (!r) return false;
                r->setVolume(1);
                r->setPan(-1);
                return true;
            }));
        }
        ASSERT_TRUE(waitUntil([&] { return now() >= start + seconds; }));
    }
    ~Playing() {
        for (auto& support : supports) support->destroyPlayer();
    }
};

class MvSoundDeviceTest : public ::testing::Test {
protected:
    testsupport::ScratchDir dir_{"sounddevice"};
};

}  // namespace

TEST_F(MvSoundDeviceTest, TheWaveBackendHearsASoundToTheLeftOnTheLeft) {
    const std::string conf = dir_.file("alsoft.conf");
    // The wave driver writes what would be heard to a file that can be measured. HRTF is off
    // because it would put part of a sound on the left into the right channel as well.
    std::ofstream(conf) << "drivers = wave\nchannels = stereo\nfrequency = 44100\nhrtf = false\n"
                        << "[wave]\nfile = " << dir_.file("out.wav") << "\n";
    writeSound(dir_, "tone.wav", SF_FORMAT_WAV, 1, 44100, 440);
    std::string output;
    ASSERT_EQ(runChild("ALSOFT_CONF='" + conf + "' MEDIACORE_TONE='" + dir_.file("tone.wav") + "'",
                       "MvSoundDeviceChild.DISABLED_PlaysToTheLeft", &output),
              0)
        << output;
    SF_INFO info{};
    SNDFILE* wav = sf_open(dir_.file("out.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(wav, nullptr) << output;
    ASSERT_EQ(info.channels, 2);
    std::vector<float> samples(size_t(info.frames) * 2);
    // The read returns sample frames, each of two floats, and the buffer is cut to what was really
    // read.
    samples.resize(size_t(sf_readf_float(wav, samples.data(), info.frames)) * 2);
    sf_close(wav);
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        left += double(samples[i]) * samples[i];
        right += double(samples[i + 1]) * samples[i + 1];
    }
    // The size counts floats of both channels, so 2 x 44100 / 4 is a quarter of a second. The
    // child plays for half a second, which leaves room for a late start.
    ASSERT_GT(samples.size(), 2u * 44100 / 4);
    EXPECT_GT(left, 0.0);
    // Both sums cover the same number of samples, so their roots compare like effective levels:
    // the left must be at least 4 times the right, about 12 dB.
    EXPECT_GE(std::sqrt(left), 4 * std::sqrt(right));
}

TEST_F(MvSoundDeviceTest, WithoutADeviceOneLineSaysSoAndSoundsKeepTime) {
    const std::string conf = dir_.file("empty.conf");
    std::ofstream(conf) << "\n";
    writeSound(dir_, "tone.wav", SF_FORMAT_WAV, 1, 44100, 440);
    std::string output;
    // The wave driver is chosen again, but the configuration names no file for it to write, so no
    // device can be opened.
    EXPECT_EQ(runChild("ALSOFT_DRIVERS=wave ALSOFT_CONF='" + conf + "' MEDIACORE_TONE='" +
                           dir_.file("tone.wav") + "'",
                       "MvSoundDeviceChild.DISABLED_PlaysWithoutADevice", &output),
              0)
        << output;
}

// ---- run as children only

TEST(MvSoundDeviceChild, DISABLED_PlaysToTheLeft) {
    Playing playing;
    playing.play(std::getenv("MEDIACORE_TONE"), 1, 0.5);
}

TEST(MvSoundDeviceChild, DISABLED_PlaysWithoutADevice) {
    MvLogCapture log;
    {
        Playing playing;
        // Two players are used so that a message given once for each player would be counted twice
        // below.
        playing.play(std::getenv("MEDIACORE_TONE"), 2, 0.2);
        // Each player is looped, yet it reports that it plays just once, and it does so without a
        // device too.
        for (auto& e : playing.events) EXPECT_EQ(playingEvents(*e), 1);
        MvDiagnostics report;
        ASSERT_EQ(playing.manager->getDiagnostics(&report), kMvOk);
        EXPECT_STREQ(report.soundCardName, "silent output");
        MvManager::freeDiagnostics(&report);
    }
    // The players and their manager are gone by now, so lines logged while they shut down are
    // counted as well.
    int lines = 0;
    for (const std::string& text : log.texts())
        if (text.find("no sound device") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

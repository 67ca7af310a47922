// Sound heard through the loopback sound device: each step of the manual
// clock renders its samples, which the tests measure.
#include "../nodes/RecordingRender.h"
#include "MediaTestSupport.h"

#include <playercore/YpCamera.h>
#include <playercore/YpRenderAction.h>

#include <mediacore/MvSoundCapture.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct Channels {
    double left = 0, right = 0;
};

class YpSoundOutputTest : public MediaWorldTest {
protected:
    void SetUp() override {
        MediaWorldTest::SetUp();
        dir.write("tone440.wav", toneWav(2, 440));
        view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        action = std::make_unique<YpRenderAction>(&factory, view);
        view->release();
        manager->setRenderAction(action.get());
    }
    void TearDown() override {
        // The action belongs to the fixture and is destroyed only after TearDown, so the manager
        // lets go of it before the base fixture is taken down.
        manager->setRenderAction(nullptr);
        MediaWorldTest::TearDown();
    }
    // Loads a Sound on the tone (its fields, the clip's) and serves the clip.
    void loadSound(const std::string& sound, const std::string& clip = "loop TRUE") {
        ASSERT_NE(loadWorld("DEF S Sound { " + sound + " source DEF A AudioClip { url " +
                                "\"tone440.wav\" " + clip + " } }",
                            "S"),
                  nullptr);
        serveRequest(0, "audio/wav");
    }
    // One frame's pre-pass with the viewer at p, looking along -z.
    void frameAt(float x, float y, float z) {
        onManager([&] {
            action->getCamera()->setPosition(KqrVec3f(x, y, z));
            action->traverse(manager->getWorldRoot(), 2);
        });
    }
    // Interleaved stereo of `seconds` of the clock, in steps of 0.1 s.
    std::vector<float> listen(double seconds) {
        MvSoundCapture::start();
        // Rounding keeps the step count right when the product falls just under a whole number. A
        // request for 0.3 s makes 3 steps, about 13230 frames or 26460 floats at 44100 frames a
        // second.
        for (int i = 0; i < int(std::lround(seconds * 10)); ++i) advance(0.1);
        return MvSoundCapture::take();
    }
    static Channels rms(const std::vector<float>& s, size_t from = 0) {
        Channels c;
        size_t n = 0;
        // from counts frames, not floats, so doubling it lands on a left sample. The bound on i +
        // 1 drops an unpaired last float, and an empty range leaves both levels at 0.
        for (size_t i = from * 2; i + 1 < s.size(); i += 2, ++n) {
            c.left += double(s[i]) * s[i];
            c.right += double(s[i + 1]) * s[i + 1];
        }
        if (n) c.left = std::sqrt(c.left / double(n)), c.right = std::sqrt(c.right / double(n));
        return c;
    }

    // A clip that starts a second from now is silent until then, and then
    // plays its tone at the pitch.
    void startsOnTimeAt(double pitch) {
        // The capture opens before the start time is computed, so the tone is expected one second
        // into the samples.
        MvSoundCapture::start();
        MvTime now;
        clock->getTime(&now);
        loadSound("", "startTime " + std::to_string(now.toSeconds() + 1) + " pitch " +
                          std::to_string(pitch));
        frameAt(0, 0, 0.5f);
        for (int i = 0; i < 18; ++i) advance(0.1);
        const std::vector<float> s = MvSoundCapture::take();
        const auto frameOf = [&](double t) { return size_t(t * 44100); };
        ASSERT_GT(s.size(), 2 * frameOf(1.7));
        for (size_t i = 0; i < frameOf(0.99); ++i) ASSERT_EQ(s[2 * i], 0.0f) << i;
        const size_t from = frameOf(1.01), to = frameOf(1.7);
        ASSERT_GT(rms(std::vector<float>(s.begin() + long(2 * from), s.end())).left, 0.05);
        int crossings = 0;
        // The tone crosses zero twice a period, and 2 * i - 2 is the left sample of the frame
        // before. Over 0.69 s a tone of 440 Hz gives about 607 crossings, and 607 / 2 / 0.69 is
        // 440 again; pitch 2 doubles both.
        for (size_t i = from + 1; i < to; ++i) crossings += (s[2 * i - 2] < 0) != (s[2 * i] < 0);
        EXPECT_NEAR(crossings / 2.0 / (double(to - from) / 44100), 440 * pitch, 5);
    }

    RecordingFactory factory;
    RecordingView* view = nullptr;
    std::unique_ptr<YpRenderAction> action;
};

// Equal front and back extents make both ellipsoids spheres. A viewer at 0 0 10 is 5 from the
// source, inside the minimum of 10, so distance takes nothing off and the two channels differ by
// panning alone.
constexpr const char* kLeftSound = "location -5 0 10 minFront 10 minBack 10 maxFront 20 maxBack 20";
}  // namespace

TEST_F(YpSoundOutputTest, ASoundToTheLeftIsHeardOnTheLeft) {
    loadSound(kLeftSound);
    frameAt(0, 0, 10);
    const Channels c = rms(listen(0.5));
    ASSERT_GT(c.left, 0.05);
    EXPECT_GE(c.left, 4 * c.right);
}

TEST_F(YpSoundOutputTest, ASoundNotSpatializedIsHeardAtTheListener) {
    loadSound(std::string(kLeftSound) + " spatialize FALSE");
    frameAt(0, 0, 10);
    const Channels c = rms(listen(0.5));
    ASSERT_GT(c.left, 0.05);
    // The ratio is in decibels; a silent right channel makes it infinite and fails as well.
    EXPECT_LT(std::fabs(20 * std::log10(c.left / c.right)), 1.0);
}

// Full gain first (inside the minimum), then 10 m in front on the ramp.
TEST_F(YpSoundOutputTest, TheGainFollowsTheRampInFront) {
    loadSound("direction 0 0 1 minFront 1 minBack 1 maxFront 50 maxBack 5");
    frameAt(0, 0, 0.5f);
    const double full = rms(listen(0.3)).left;
    ASSERT_GT(full, 0.05);
    frameAt(0, 0, 10);
    // The first 4410 frames, which are the first 0.1 s step after the move, are left out of the
    // level. On the front axis the ramp gives (50 - 10) / (50 - 1) = 0.816.
    EXPECT_NEAR(rms(listen(0.3), 4410).left / full, 0.82, 0.05);
}

TEST_F(YpSoundOutputTest, BeyondTheBackEllipsoidEverySampleIsSilent) {
    // The sound faces away from the viewer, whose distance of 10 exceeds maxBack 5 though it is
    // well within maxFront 50.
    loadSound("direction 0 0 -1 minFront 1 minBack 1 maxFront 50 maxBack 5");
    frameAt(0, 0, 10);
    const std::vector<float> behind = listen(0.3);
    // Three steps give about 26460 floats, so this bound keeps the loop below from passing on an
    // empty capture.
    ASSERT_GT(behind.size(), 20000u);
    for (float v : behind) ASSERT_EQ(v, 0.0f);
}

TEST_F(YpSoundOutputTest, AClipIsSilentUntilItsStartAndPlaysItsTone) { startsOnTimeAt(1); }
TEST_F(YpSoundOutputTest, AClipAtPitchTwoPlaysAnOctaveHigher) { startsOnTimeAt(2); }

TEST_F(YpSoundOutputTest, AMidiClipIsHeard) {
    dir.write("note.mid", midiNote());
    ASSERT_NE(loadWorld("DEF S Sound { spatialize FALSE source DEF A AudioClip { url "
                        "\"note.mid\" } }",
                        "S"),
              nullptr);
    serveRequest(0, "audio/midi");
    EXPECT_NEAR(timeValue(named("A"), "duration_changed"), 2.0, 0.05) << info.all();
    frameAt(0, 0, 0.5f);
    EXPECT_GT(rms(listen(0.5)).left, 0.001);
}

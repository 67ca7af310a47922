/*
 * Checks the volume, pan and position that a Sound node passes to its renderer as the viewer moves
 * around it. loadSound builds the world, serves the clip, steps the clock and fetches the
 * recording renderer from the clip. frameAt then places the camera and runs one traversal, after
 * which the tests read the renderer's settings. Further tests cover the live state, a source that
 * is no media node, and renderer notices that arrive from a second thread.
 */
#include "../nodes/RecordingRender.h"
#include "MediaTestSupport.h"

#include <playercore/YpAudioClip.h>
#include <playercore/YpCamera.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSound.h>

#include <mediacore/MvRecordingSoundRenderer.h>
#include <mediacore/MvVrmlSupport.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
// A Sound on a looping clip that plays from the start, with recording sound
// renderers and a render action whose camera the test places.
class YpSoundTest : public MediaWorldTest {
protected:
    void SetUp() override {
        MediaWorldTest::SetUp();
        // The switch is static and not part of the fixture, so it is set before a clip is loaded
        // and turned off again in TearDown.
        MvManager::useRecordingSoundRenderers(1);
        dir.write("clip.wav", silentWav(1.5));
        view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        action = std::make_unique<YpRenderAction>(&factory, view);
        view->release();
        manager->setRenderAction(action.get());
    }
    void TearDown() override {
        manager->setRenderAction(nullptr);
        MediaWorldTest::TearDown();
        MvManager::useRecordingSoundRenderers(0);
    }
    // Loads a Sound S with the given fields on a playing clip (inside a
    // Transform with the fields `place` when given); false when its renderer
    // did not arrive.
    bool loadSound(const std::string& fields, const std::string& place = "") {
        const std::string body =
            "DEF S Sound { " + fields + " source DEF A AudioClip { url \"clip.wav\" loop TRUE } }";
        sound = static_cast<YpSound*>(loadWorld(
            place.empty() ? body : "Transform { " + place + " children " + body + " }", "S"));
        clip = static_cast<YpAudioClip*>(named("A"));
        if (!sound || !clip) return false;
        serveRequest(0, "audio/wav");
        advance(0.1);
        renderer =
            static_cast<MvRecordingSoundRenderer*>(clip->getMediaSupport()->getSoundRenderer());
        return renderer != nullptr;
    }
    // One frame's pre-pass with the viewer at p.
    void frameAt(float x, float y, float z) {
        onManager([&] {
            action->getCamera()->setPosition(KqrVec3f(x, y, z));
            action->traverse(manager->getWorldRoot(), 2);
        });
    }
    // Needs a loadSound that returned true; renderer is null before that.
    float volume() { return renderer->settings().volume; }

    RecordingFactory factory;
    RecordingView* view = nullptr;
    std::unique_ptr<YpRenderAction> action;
    YpSound* sound = nullptr;
    YpAudioClip* clip = nullptr;
    MvRecordingSoundRenderer* renderer = nullptr;
};
}  // namespace

// The volume is linear in the distance between the default extents of 1 and 10, so 5.5 gives (10 -
// 5.5) / (10 - 1) = 0.5, in front and behind alike.
TEST_F(YpSoundTest, TheDefaultEllipsoidsRampFromFullToSilent) {
    ASSERT_TRUE(loadSound(""));
    const struct {
        const char* name;
        float z;
        float volume;
    } cases[] = {
        {"inside the minimum", 0.5f, 1.0f}, {"half way", 5.5f, 0.5f},
        {"on the maximum", 10.0f, 0.0f},    {"beyond the maximum", 11.0f, 0.0f},
        {"behind, half way", -5.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frameAt(0, 0, c.z);
        EXPECT_NEAR(volume(), c.volume, 1e-4);
    }
}

TEST_F(YpSoundTest, AnEllipticalSoundUsesItsBackExtentsBehindIt) {
    ASSERT_TRUE(loadSound("minFront 4 minBack 1 maxFront 20 maxBack 5"));
    // Directly behind, between the two ellipsoids: 1 + (5 - 1) / 2 = 3.
    frameAt(0, 0, -3);
    EXPECT_NEAR(volume(), 0.5f, 1e-3);
    frameAt(0, 0, 12);
    // In front the longer extents apply: (20 - 12) / (20 - 4) = 0.5.
    EXPECT_NEAR(volume(), 0.5f, 1e-3);
}

TEST_F(YpSoundTest, AnIntensityOutsideTheRangeIsReportedOnceAndClamped) {
    ASSERT_TRUE(loadSound("intensity 1.5"));
    // Inside the minimum the volume is the intensity itself, so the clamped 1.5 shows as 1.
    frameAt(0, 0, 0.5f);
    EXPECT_NEAR(volume(), 1.0f, 1e-6);
    EXPECT_EQ(info.count("Sound:  An intensity value was encountered with a bad value (1.500).  "
                         "All values must be [0,1]."),
              1);
}

TEST_F(YpSoundTest, ASourceToTheRightPansRight) {
    ASSERT_TRUE(loadSound("location 3 0 0"));
    frameAt(0, 0, 0);
    EXPECT_NEAR(renderer->settings().pan, 1.0f, 1e-4);
    EXPECT_NEAR(renderer->settings().position[0], 3.0f, 1e-6);
    // From x = 6 the same source lies on the left, and from 3 0 2 it is straight ahead, which
    // gives pan 0.
    frameAt(6, 0, 0);
    EXPECT_NEAR(renderer->settings().pan, -1.0f, 1e-4);
    frameAt(3, 0, 2);
    EXPECT_NEAR(renderer->settings().pan, 0.0f, 1e-4);
}

TEST_F(YpSoundTest, ANewLocationIsPlacedWithTheMatricesOfTheNextFrame) {
    ASSERT_TRUE(loadSound("", "translation 10 0 0"));
    frameAt(0, 0, 0);
    EXPECT_NEAR(renderer->settings().position[0], 10.0f, 1e-5);
    onManager([&] { sendVec3(sound, "location", 1, 0, 0); });
    frameAt(0, 0, 0.5f);
    // The parent's translation of 10 and the new location of 1 add up.
    EXPECT_NEAR(renderer->settings().position[0], 11.0f, 1e-5);
}

TEST_F(YpSoundTest, ASoundThatIsNotLiveIsSilentUntilItIsLiveAgain) {
    ASSERT_TRUE(loadSound(""));
    frameAt(0, 0, 5.5f);
    ASSERT_NEAR(volume(), 0.5f, 1e-4);
    onManager([&] { sound->setLive(0); });
    // No frame runs between these calls, so setLive itself has to silence the renderer and later
    // restore the level of the last frame.
    EXPECT_EQ(volume(), 0.0f);
    onManager([&] { sound->setLive(1); });
    EXPECT_NEAR(volume(), 0.5f, 1e-4);
}

TEST_F(YpSoundTest, ASourceThatIsNoMediaNodeIsReported) {
    loadWorld("DEF S Sound { source Box {} }", "S");
    EXPECT_EQ(info.count("Sound:  Node does not reference an AudioClip or MovieTexture node"), 1);
}

// The media core hands renderers over on its own thread while frames use
// them (run under ThreadSanitizer as well).
TEST_F(YpSoundTest, RendererNoticesFromAnotherThreadMeetFrames) {
    ASSERT_TRUE(loadSound(""));
    // Declared ahead of the thread that hands out its address, and so still alive when that thread
    // is joined.
    MvRecordingSoundRenderer other;
    std::atomic<bool> done{false};
    std::thread media([&] {
        for (int i = 0; !done; ++i) sound->rendererChanged(i % 2 ? &other : nullptr);
        // The thread's last notice is null, so the sound is not left with the address of the local
        // renderer.
        sound->rendererChanged(nullptr);
    });
    // The viewer runs through z = 1 to 9, so the volume keeps changing while the renderer is being
    // swapped.
    for (int i = 0; i < 50; ++i) frameAt(0, 0, 1.0f + float(i % 9));
    done = true;
    media.join();
    // The core's own renderer comes back with the next notice.
    onManager([&] { sound->rendererChanged(renderer); });
    frameAt(0, 0, 5.5f);
    EXPECT_NEAR(volume(), 0.5f, 1e-4);
}

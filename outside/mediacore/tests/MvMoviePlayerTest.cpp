// Movies through FFmpeg on the manual clock: a clip made by ffmpeg of a
// second each of red, green and blue, shown through a base video renderer.
#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVrmlSupport.h>

#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

using mediatest::EventRecorder;
using mediatest::FileSource;

// The clip is encoded once for the whole suite, while manager, player, renderer and frames are
// made anew by each open(). TearDown takes them apart in an order of its own, since the order of
// the members would not do.
class MvMoviePlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testsupport::ScratchDir("movieplayer");
        // Three colour sources of 1 s at 25 frames a second are joined into 3 s of picture, with a
        // 3 s tone beside it. The colour therefore tells the media time: red before 1 s, green
        // before 2 s, blue after that.
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i color=c=red:s=64x64:r=25:d=1 -f lavfi -i "
            "color=c=0x00FF00:s=64x64:r=25:d=1 -f lavfi -i color=c=blue:s=64x64:r=25:d=1 -f "
            "lavfi -i sine=f=440:d=3 -filter_complex '[0:v][1:v][2:v]concat=n=3:v=1:a=0[v]' "
            "-map '[v]' -map 3:a -c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg '" +
            dir_->file("rgb.mpg") + "'";
        // The outcome is only stored here and asserted in SetUp, so each test fails with a clear
        // message when ffmpeg is absent.
        made_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(made_) << "ffmpeg could not make the clip"; }
    // The player goes first, while its renderer and manager still exist, and the manager goes
    // last. The null checks allow a second call, which the table test needs: it calls this after
    // each case, and the framework calls it once more.
    void TearDown() override {
        if (support_) support_->destroyPlayer();
        support_.reset();
        if (renderer_) renderer_->disconnect();
        renderer_.reset();
        manager_.reset();
    }

    double now() const {
        MvTime t;
        clock_->getTime(&t);
        return t.toSeconds();
    }
    // A new manager on a manual clock at 0 with the clip prefetched, its
    // picture connected to a renderer, and the first frame shown.
    void open() {
        MvManager::useManualClocks(1);
        manager_.reset(MvManager::createManager(nullptr));
        MvManager::useManualClocks(0);
        clock_ = static_cast<MvManualClock*>(manager_->getClock());
        source_ = std::make_unique<FileSource>(dir_->file("rgb.mpg"), "video/mpeg");
        events_ = std::make_unique<EventRecorder>();
        MvPlayer* player = nullptr;
        ASSERT_EQ(manager_->buildPlayer(source_.get(), &player), kMvOk);
        support_ = std::make_unique<MvVrmlSupport>(manager_.get());
        support_->setPlayer(player);
        player->setEventListener(events_.get());
        // The answers to the prefetch wait for the clock; advancing by 0 delivers them without
        // using up media time.
        clock_->advance(0);
        ASSERT_EQ(events_->types(), (std::vector<int>{kMvEventPrefetched, kMvEventDuration}));
        // The clip has a sound track, yet this code is expected: the player stays usable for its
        // picture.
        EXPECT_EQ(events_->entries()[0].code, kMvPrefetchAudioFailed);
        // The tolerance is the length of one frame at 25 frames a second.
        EXPECT_NEAR(events_->entries()[1].time, 3.0, 0.04);
        renderer_ = std::make_unique<MvBaseVideoRenderer>(manager_.get());
        // The renderer gets plain pointers and the fixture keeps the frames, so the renderer must
        // be gone before they are replaced. TearDown sees to that between cases.
        for (auto& f : frames_) {
            f = MvVideoFrame::create(64, 64, 0);
            renderer_->putEmptyFrame(f.get());
        }
        MvOutputConnectable* output = player->getOutputConnectable("Video");
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(manager_->connect(output, renderer_->getInput("Video")), 1);
        // getOutputConnectable hands out a counted reference, which the caller gives back once the
        // connection is made.
        output->unref();
        player->startUp();
        clock_->advance(0);
        EXPECT_EQ(events_->types().back(), kMvEventFrameSync);
    }
    // The calls between beginChangingFields and doneChangingFields form one change, and control is
    // given last, when the times are complete. A stop time of 0 is not after a start of 0 or 1, so
    // it never cuts play short here.
    void schedule(double start, float rate, int loop) {
        ASSERT_EQ(support_->finishInitializingPlayer(), kMvOk);
        support_->beginChangingFields(MvTime(now()));
        support_->setStartTime(MvTime(start));
        support_->setStopTime(MvTime(0));
        support_->setRate(rate);
        support_->setLoop(loop);
        support_->doneChangingFields();
        support_->setPlayerControl(1);
    }
    // Steps are at most one frame long and the last is whatever remains: 0.5 s takes twelve steps
    // of 0.04 and one of 0.02. The small margin ends the loop in spite of rounding.
    void advanceTo(double t) {
        while (now() + 1e-9 < t) clock_->advance(std::min(0.04, t - now()));
    }
    // Reads the pixel at column 32, row 32 of tightly packed rows with three bytes a pixel, at
    // offset 6240. Without a frame it gives -1 in each channel, which fails against the channel
    // that should be 255.
    std::array<int, 3> centre() {
        MvVideoFrame* frame = renderer_->getFrame(MvTime(0), MvTime(0));
        if (!frame) return {-1, -1, -1};
        const uint8_t* p = frame->getPixelData() + (32 * 64 + 32) * 3;
        return {p[0], p[1], p[2]};
    }

    static testsupport::ScratchDir* dir_;
    static bool made_;
    std::unique_ptr<MvManager> manager_;
    MvManualClock* clock_ = nullptr;
    std::unique_ptr<FileSource> source_;
    std::unique_ptr<EventRecorder> events_;
    std::unique_ptr<MvVrmlSupport> support_;
    std::unique_ptr<MvBaseVideoRenderer> renderer_;
    std::array<std::unique_ptr<MvVideoFrame>, 3> frames_;
};

testsupport::ScratchDir* MvMoviePlayerTest::dir_ = nullptr;
bool MvMoviePlayerTest::made_ = false;

constexpr std::array<int, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// The video codec is lossy, so pure colours come back slightly changed and each channel may differ
// by 8.
void expectColour(const std::array<int, 3>& got, const std::array<int, 3>& want) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[size_t(c)], want[size_t(c)], 8) << "channel " << c;
}

}  // namespace

TEST_F(MvMoviePlayerTest, FramesFollowTheMediaClockAtEachSpeed) {
    // Clock time is turned into media time by rate and loop. At speed 2, 1.2 s on the clock is 2.4
    // s in the clip, so blue. Looped, 3.5 s is 0.5 s into the second pass, so red. Backwards play
    // begins at the end, so 0.5 s later it is at 2.5 s, and blue shows even before the start.
    // After the end the last frame stays.
    const struct {
        const char* name;
        double start;
        float rate;
        int loop;
        double at;
        std::array<int, 3> colour;
    } cases[] = {
        {"first second", 0, 1, 0, 0.5, kRed},
        {"second second", 0, 1, 0, 1.5, kGreen},
        {"third second", 0, 1, 0, 2.5, kBlue},
        {"ended", 0, 1, 0, 3.5, kBlue},
        {"looped", 0, 1, 1, 3.5, kRed},
        {"at speed 2", 0, 2, 0, 1.2, kBlue},
        {"backwards, not started", 1, -1, 0, 0.5, kBlue},
        {"backwards", 0, -1, 0, 0.5, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        schedule(c.start, c.rate, c.loop);
        advanceTo(c.at);
        expectColour(centre(), c.colour);
        // The framework tears down only once, after the whole loop, so each case has to clear its
        // player and renderer before open() replaces the manager.
        TearDown();
    }
}

TEST_F(MvMoviePlayerTest, TheFirstFrameIsShownOnStartUpAndTheEndIsReported) {
    open();
    expectColour(centre(), kRed);
    schedule(0, 1, 0);
    advanceTo(3.2);
    const std::vector<int> types = events_->types();
    ASSERT_GE(types.size(), 3u);
    // Only the last three are compared, because the list still begins with the events that open()
    // caused.
    EXPECT_EQ(std::vector<int>(types.end() - 3, types.end()),
              (std::vector<int>{kMvEventPlaying, kMvEventEndOfMedia, kMvEventStopped}));
}

// The scene view's first frame: no renderer connected, the player's own.
TEST_F(MvMoviePlayerTest, WithoutARendererThePlayersOwnHoldsTheFirstFrame) {
    // These are the steps of open() without the renderer and its connection. renderer_ stays null,
    // which TearDown allows for.
    MvManager::useManualClocks(1);
    manager_.reset(MvManager::createManager(nullptr));
    MvManager::useManualClocks(0);
    clock_ = static_cast<MvManualClock*>(manager_->getClock());
    source_ = std::make_unique<FileSource>(dir_->file("rgb.mpg"), "video/mpeg");
    events_ = std::make_unique<EventRecorder>();
    MvPlayer* player = nullptr;
    ASSERT_EQ(manager_->buildPlayer(source_.get(), &player), kMvOk);
    support_ = std::make_unique<MvVrmlSupport>(manager_.get());
    support_->setPlayer(player);
    player->setEventListener(events_.get());
    clock_->advance(0);
    player->startUp();
    clock_->advance(0);
    EXPECT_EQ(events_->types().back(), kMvEventFrameSync);
    MvVideoRenderer* own = support_->getVideoRenderer();
    ASSERT_NE(own, nullptr);
    MvVideoFrame* frame = own->getFrame(MvTime(0), MvTime(0));
    ASSERT_NE(frame, nullptr);
    // The offset below assumes three bytes a pixel, so the format has to be settled first.
    ASSERT_EQ(frame->getPixelFormat(), 0);
    const uint8_t* p = frame->getPixelData() + (32 * 64 + 32) * 3;
    expectColour({p[0], p[1], p[2]}, kRed);
}

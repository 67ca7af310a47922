/*
 * Drives a player through MvVrmlSupport as a scene's sound node would, and checks when it plays,
 * what its listener hears and which renderers the sound nodes are told of. Most tests use a manual
 * clock, which does its work inside advance(), so the moment of each event is exact. The usual
 * order is: set the player and the listener, advance by 0 to prefetch, finish the initialisation,
 * give the times as one change, then take control. The last test uses the real clock and a second
 * thread to let notices and calls overlap.
 */
#include <mediacore/MvLogCapture.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvRecordingSoundRenderer.h>
#include <mediacore/MvVrmlSupport.h>

#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using mediatest::EventRecorder;
using mediatest::FileSource;
using mediatest::NotifierRecorder;
using mediatest::writeSound;

// The events' types and the clock times they came at, to the microsecond.
void expectTimeline(const EventRecorder& events,
                    const std::vector<std::pair<int, double>>& expected) {
    const auto entries = events.entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].first) << "event " << i;
        // at is the clock time when the event arrived, read through the function the recorder was
        // made with; it is not a time carried by the event.
        EXPECT_NEAR(entries[i].at, expected[i].second, 1e-6) << "event " << i;
    }
}

// A manager on the manual clock, a 1.5 s WAV and a player of it with a
// recording listener, as an AudioClip has them.
class MvVrmlSupportTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    // The recording renderers are switched on for the whole process, so they must be off again
    // before other tests run.
    void TearDown() override { MvManager::useRecordingSoundRenderers(0); }

    // A new manager on a new clock at 0.
    void restart() {
        // Both switches have to be set before the manager is created. Only the one for the clock
        // is taken back at once; the other stays on until TearDown, for the renderers made later.
        MvManager::useManualClocks(1);
        MvManager::useRecordingSoundRenderers(1);
        manager_.reset(MvManager::createManager(nullptr));
        MvManager::useManualClocks(0);
        clock_ = static_cast<MvManualClock*>(manager_->getClock());
        // The old manager is already gone when its source is replaced here.
        source_ = std::make_unique<FileSource>(writeSound(dir_, "clip.wav", SF_FORMAT_WAV, 1.5),
                                               "audio/x-wav");
    }

    double now() const {
        MvTime t;
        clock_->getTime(&t);
        return t.toSeconds();
    }
    MvPlayer* build() {
        MvPlayer* player = nullptr;
        EXPECT_EQ(manager_->buildPlayer(source_.get(), &player), kMvOk);
        return player;
    }
    // What the AudioClip does once prefetched.
    void configure(MvVrmlSupport* support, double start, double stop, float rate, int loop) {
        // This succeeds only after the prefetch has been reported, so callers advance the clock by
        // 0 first.
        EXPECT_EQ(support->finishInitializingPlayer(), kMvOk);
        support->beginChangingFields(MvTime(now()));
        support->setStartTime(MvTime(start));
        support->setStopTime(MvTime(stop));
        support->setRate(rate);
        support->setLoop(loop);
        support->doneChangingFields();
        support->setPlayerControl(1);
    }
    // The last step is shortened to land on t. Clock times are read back in whole microseconds, so
    // a small margin decides when t is reached.
    void advanceTo(double t, double step = 0.05) {
        while (now() + 1e-9 < t) clock_->advance(std::min(step, t - now()));
    }

    testsupport::ScratchDir dir_{"mediacore"};
    std::unique_ptr<MvManager> manager_;
    // The clock belongs to the manager, so this pointer must be fetched again after each
    // restart().
    MvManualClock* clock_ = nullptr;
    std::unique_ptr<FileSource> source_;
    // The recorder asks for the time through the fixture, so it follows whichever clock is current
    // after a restart.
    EventRecorder events_{[this] { return now(); }};
};

TEST_F(MvVrmlSupportTest, PlaysOnTheMediaClockAndTellsItsListenerFromTheClocksThread) {
    MvVrmlSupport support(manager_.get());
    MvPlayer* player = build();
    ASSERT_NE(player, nullptr);
    support.setPlayer(player);
    EXPECT_EQ(support.finishInitializingPlayer(), 0) << "not prefetched yet";
    player->setEventListener(&events_);
    EXPECT_TRUE(events_.entries().empty()) << "answers come from the clock";
    // The clock is advanced on another thread to show that the listener is called on the thread
    // that drives the clock, not on the one that set it.
    std::thread clockThread([&] { clock_->advance(0); });
    clockThread.join();
    auto entries = events_.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, kMvEventPrefetched);
    EXPECT_EQ(entries[0].code, kMvPrefetchVideoFailed);
    EXPECT_EQ(entries[1].type, kMvEventDuration);
    EXPECT_DOUBLE_EQ(entries[1].time, 1.5);
    EXPECT_NE(entries[0].thread, std::this_thread::get_id());

    // The clip lasts 1.5 s, so a start at 2 must give the playing event at 2.0 and the end at 3.5.
    // Nothing may come before, which the stop at 1.95 checks.
    configure(&support, 2, 0, 1, 0);
    advanceTo(1.95);
    EXPECT_EQ(events_.entries().size(), 2u);
    advanceTo(5);
    entries = events_.entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[2].type, kMvEventPlaying);
    EXPECT_NEAR(entries[2].at, 2.0, 1e-6);
    EXPECT_EQ(entries[3].type, kMvEventEndOfMedia);
    EXPECT_NEAR(entries[3].at, 3.5, 1e-6);
    EXPECT_EQ(entries[4].type, kMvEventStopped);
    // After its end the player is prefetched again, so it can be played again without being built
    // anew.
    EXPECT_EQ(player->getCurrentState(), kMvStatePrefetched);
    support.destroyPlayer();
}

// Start, stop, rate and loop against the events' media-clock times.
TEST_F(MvVrmlSupportTest, ScheduleDecidesWhenThePlayerPlays) {
    // In the lists 5 is playing, 1 the end of the media and 7 stopped. At rate 2 the 1.5 s take
    // 0.75, so a start at 1 ends at 1.75. A start at -1 has 1 s behind it and ends at 0.5, while
    // one at -3 was over at -1.5 and stays silent. A stop counts only if it is after the start: -5
    // is ignored, but 0 after a start at -1 has been reached already and holds the clip.
    struct Case {
        const char* name;
        double start, stop;
        float rate;
        int loop;
        std::vector<std::pair<int, double>> expected;
    } cases[] = {
        {"to the end", 1, 0, 1, 0, {{5, 1}, {1, 2.5}, {7, 2.5}}},
        {"stop time cuts it short", 1, 2, 1, 0, {{5, 1}, {7, 2}}},
        {"stop before start is ignored", 1, 0.5, 1, 0, {{5, 1}, {1, 2.5}, {7, 2.5}}},
        {"pitch 2 ends in half the time", 1, 0, 2, 0, {{5, 1}, {1, 1.75}, {7, 1.75}}},
        {"a loop plays until its stop", 1, 5, 1, 1, {{5, 1}, {7, 5}}},
        {"a start already over plays nothing", -3, -5, 1, 0, {}},
        {"a start already under way plays on", -1, -5, 1, 0, {{5, 0}, {1, 0.5}, {7, 0.5}}},
        {"a stop time already past holds it", -1, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MvVrmlSupport support(manager_.get());
        MvPlayer* player = build();
        support.setPlayer(player);
        player->setEventListener(&events_);
        clock_->advance(0);
        // This drops the prefetch events, so that the list holds only what the schedule causes.
        events_.clear();
        configure(&support, c.start, c.stop, c.rate, c.loop);
        advanceTo(7);
        expectTimeline(events_, c.expected);
        support.destroyPlayer();
        events_.clear();
    }
}

TEST_F(MvVrmlSupportTest, StoppedClipPlaysAgainFromANewStart) {
    MvVrmlSupport support(manager_.get());
    MvPlayer* player = build();
    support.setPlayer(player);
    player->setEventListener(&events_);
    clock_->advance(0);
    events_.clear();
    configure(&support, 5, 10, 1, 1);
    advanceTo(15);
    support.beginChangingFields(MvTime(now()));
    // Only the start changes. The old stop at 10 now lies before it and no longer counts, and the
    // loop stays on, so the clip would play on from 20 without an end.
    support.setStartTime(MvTime(20));
    support.doneChangingFields();
    advanceTo(20.5);
    player->stop();  // a restart: stopped now, played from the next schedule
    advanceTo(21);
    EXPECT_EQ(player->getLoop(), 1);
    // Neither stop is preceded by an end of media: the first comes from the stop time and the
    // second from the call at 20.5.
    expectTimeline(events_, {{5, 5}, {7, 10}, {5, 20}, {7, 20.5}});
    support.destroyPlayer();
}

TEST_F(MvVrmlSupportTest, WithoutControlTheTimesWait) {
    MvVrmlSupport support(manager_.get());
    MvPlayer* player = build();
    support.setPlayer(player);
    player->setEventListener(&events_);
    clock_->advance(0);
    events_.clear();
    // The start passes at 0.5 while the support has no control. When control comes at 1.0 the clip
    // is 0.5 s into its 1.5 s, so it begins to play at once.
    support.setStartTime(MvTime(0.5));
    advanceTo(1);
    EXPECT_TRUE(events_.entries().empty());
    EXPECT_EQ(support.hasPlayerControl(), 0);
    support.setPlayerControl(1);  // the times given apply now
    clock_->advance(0);
    EXPECT_EQ(events_.types(), std::vector<int>{kMvEventPlaying});
    support.destroyPlayer();
}

TEST_F(MvVrmlSupportTest, PrefetchWaitsForTheFileAndReportsABadOne) {
    struct Case {
        const char* name;
        std::string contents;  // empty: a real WAV
        std::vector<int> types;
        int code;
        int usable;
    } cases[] = {
        {"a sound file", "", {kMvEventPrefetched, kMvEventDuration}, kMvPrefetchVideoFailed, 1},
        {"text sent as a sound", "hello\n", {kMvEventError}, kMvBadHeader, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.contents.empty()
                                     ? writeSound(dir_, "late.wav", SF_FORMAT_WAV, 0.2)
                                     : dir_.write("late.wav", c.contents);
        // The source is made without its file having arrived. buildPlayer goes by the type alone
        // and accepts the bad file too.
        FileSource source(path, "audio/x-wav", false);
        MvPlayer* player = nullptr;
        ASSERT_EQ(manager_->buildPlayer(&source, &player), kMvOk);
        EventRecorder events;
        player->setEventListener(&events);
        clock_->advance(1);
        EXPECT_TRUE(events.entries().empty()) << "no file yet";
        EXPECT_EQ(manager_->isPlayerUsable(player), 1);
        source.arrive();
        // The contents are judged on the next turn of the clock, so even the bad file still counts
        // as usable here.
        EXPECT_EQ(manager_->isPlayerUsable(player), 1);  // looks again at once
        clock_->advance(0);
        EXPECT_EQ(events.types(), c.types);
        EXPECT_EQ(events.entries()[0].code, c.code);
        EXPECT_EQ(manager_->isPlayerUsable(player), c.usable);
        manager_->releasePlayer(player);
    }
}

TEST_F(MvVrmlSupportTest, SoundNodesHearOfTheRendererUntilTheyLeave) {
    auto support = std::make_unique<MvVrmlSupport>(manager_.get());
    NotifierRecorder early, late, leaving;
    support->addSoundNode(&early);
    // Adding a node twice must not bring it two notices, which the count of 1 below checks.
    support->addSoundNode(&early);  // once is enough
    support->addSoundNode(&leaving);
    MvPlayer* player = build();
    support->setPlayer(player);
    player->setEventListener(&events_);
    clock_->advance(0);
    // The first turn reports the prefetch; the renderer's notice is expected only once a second
    // turn is done.
    clock_->advance(0);
    ASSERT_EQ(early.notices().size(), 1u);
    MvSoundRenderer* renderer = early.notices()[0];
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(support->getSoundRenderer(), renderer);
    support->removeSoundNode(&leaving);
    // A node that joins when the renderer already exists is told of it on the next turn.
    support->addSoundNode(&late);
    clock_->advance(0);
    EXPECT_EQ(late.notices(), std::vector<MvSoundRenderer*>{renderer});

    // The node uses the renderer it was told of, so the volume it sets can be read back from the
    // recording.
    early.frame(0.5f);
    auto* recording = dynamic_cast<MvRecordingSoundRenderer*>(renderer);
    ASSERT_NE(recording, nullptr);
    EXPECT_FLOAT_EQ(recording->settings().volume, 0.5f);

    // The player goes: each node is told, with the renderer still alive
    // while it is (the recorder sets its volume then; ASan watches).
    support->destroyPlayer();
    EXPECT_EQ(early.notices().size(), 1u) << "notices come from the clock";
    clock_->advance(0);
    EXPECT_EQ(early.notices(), (std::vector<MvSoundRenderer*>{renderer, nullptr}));
    EXPECT_EQ(late.notices(), (std::vector<MvSoundRenderer*>{renderer, nullptr}));
    // Its one notice was the renderer. It had left before the player went, so no null follows.
    EXPECT_EQ(leaving.notices().size(), 1u);

    // A support going with nodes still holding a renderer tells them at once.
    MvPlayer* second = build();
    support->setPlayer(second);
    second->setEventListener(&events_);
    clock_->advance(0);
    clock_->advance(0);
    // The three notices are the first renderer, the null for its end and the second renderer.
    ASSERT_EQ(early.notices().size(), 3u);
    // No turn of the clock follows, so the nulls checked below must have been sent while the
    // support was being destroyed.
    support.reset();
    EXPECT_EQ(early.notices().back(), nullptr);
    EXPECT_EQ(late.notices().back(), nullptr);
    // The support was destroyed without destroying the player, which is still the manager's to
    // release.
    manager_->releasePlayer(second);
}

// What the Sound node relies on: 1000 from a renderer that cannot pan.
TEST_F(MvVrmlSupportTest, RenderersSayWhetherTheyCanPan) {
    for (int canPan : {1, 0}) {
        SCOPED_TRACE(canPan ? "can pan" : "cannot pan");
        // Whether a renderer can pan is fixed by this switch, so it is set before the player is
        // built.
        MvManager::useRecordingSoundRenderers(1, canPan);
        MvVrmlSupport support(manager_.get());
        NotifierRecorder node;
        support.addSoundNode(&node);
        MvPlayer* player = build();
        support.setPlayer(player);
        player->setEventListener(&events_);
        clock_->advance(0);
        clock_->advance(0);
        ASSERT_EQ(node.notices().size(), 1u);
        auto* renderer = dynamic_cast<MvRecordingSoundRenderer*>(node.notices()[0]);
        ASSERT_NE(renderer, nullptr);
        // A pan of 2 is cut to 1. A renderer that cannot pan answers with its own code and keeps
        // 0.
        EXPECT_EQ(renderer->setPan(2), canPan ? 1 : kMvCannotPan);
        EXPECT_EQ(renderer->settings().pan, canPan ? 1.0f : 0.0f);
        renderer->setVolume(-1);
        EXPECT_EQ(renderer->settings().volume, 0);
        // Both calls are recorded, including a pan that was refused.
        EXPECT_EQ(renderer->calls().size(), 2u);
        support.destroyPlayer();
        // This turn delivers the null notice while the node still exists; the node is declared
        // after the support and is destroyed before it.
        clock_->advance(0);
    }
}

TEST_F(MvVrmlSupportTest, RefusesARateThatIsNotANumber) {
    MvLogCapture log;
    MvVrmlSupport support(manager_.get());
    MvPlayer* player = build();
    support.setPlayer(player);
    player->setEventListener(&events_);
    clock_->advance(0);
    // The other fields of the same change still apply, so the clip starts at 0 and only its rate
    // is refused.
    configure(&support, 0, 0, std::nanf(""), 0);
    EXPECT_TRUE(log.contains("MvVrmlSupport::setRate: the rate is not a number\n"));
    clock_->advance(0.1);
    EXPECT_EQ(events_.types().back(), kMvEventPlaying) << "plays at the rate it had";
    support.destroyPlayer();
}

// Renderer notices on the real clock's thread meet a node that uses the
// renderer on its own thread: clean under the thread sanitizer.
TEST(MvVrmlSupportThreadTest, RendererNoticesMeetFramesOnAnotherThread) {
    MvManager::useRecordingSoundRenderers(1);
    testsupport::ScratchDir dir("mediacore");
    FileSource source(writeSound(dir, "loop.wav", SF_FORMAT_WAV, 0.2), "audio/x-wav");
    // The manual clock is not asked for here, so notices come from the clock's own thread while
    // the loop above each build keeps using the renderer.
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    for (int round = 0; round < 5; ++round) {
        MvVrmlSupport support(manager.get());
        NotifierRecorder node;
        support.addSoundNode(&node);
        std::atomic<bool> running{true};
        std::thread frames([&] {
            while (running) node.frame(0.25f);
        });
        MvPlayer* player = nullptr;
        ASSERT_EQ(manager->buildPlayer(&source, &player), kMvOk);
        support.setPlayer(player);
        EventRecorder events;
        player->setEventListener(&events);
        // The renderer must have reached the node before the player is destroyed, or the round
        // would not test its removal while in use.
        ASSERT_TRUE(node.waitFor(1));
        support.setPlayerControl(1);
        support.setLoop(1);
        support.destroyPlayer();
        ASSERT_TRUE(node.waitFor(2));
        EXPECT_EQ(node.notices().back(), nullptr);
        // The frame thread runs until the null notice has arrived, so the removal happens while it
        // is still calling. It is joined before the node it uses goes.
        running = false;
        frames.join();
        // The node is destroyed before the support, so it has to leave the list first or the
        // support would keep a pointer to a node that is gone.
        support.removeSoundNode(&node);
    }
    MvManager::useRecordingSoundRenderers(0);
}

}  // namespace

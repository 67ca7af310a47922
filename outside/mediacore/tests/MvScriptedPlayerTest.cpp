/*
 * Runs a player that follows a script instead of decoding, and checks it from both sides: as the
 * scene code sees it through MvVrmlSupport, and as a source for a connected renderer. A factory is
 * put in place just for buildPlayer, and the player it makes answers on a thread of its own. The
 * tests therefore wait for recorded events before they look at frames.
 */
#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvScriptedPlayer.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVrmlSupport.h>

#include <portthread/KqrWaitNotify.h>

#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using mediatest::EventRecorder;
using mediatest::FileSource;

// The authoring side's first-frame steps against scripted answers.
TEST(MvScriptedPlayerTest, AnswersItsScriptFromAMediaThreadWithAFrame) {
    // The first number of a script is the event sent once a listener is set, the third the one
    // sent after startUp, with 0 for none; the fourth and fifth are the picture's size.
    // afterStartUp lists all events so far, so it repeats those of afterListener.
    struct Case {
        const char* name;
        MvPlayerScript script;
        std::vector<int> afterListener, afterStartUp;
        bool frame;
    } cases[] = {
        {"prefetch then frame sync", {}, {9}, {9, 3}, true},
        {"frame sync twice", {3, 0, 3, 160, 120, 0}, {3}, {3, 3}, true},
        {"refused at once", {-99, 0, 3, 160, 120, 0}, {-99}, {-99, 3}, true},
        {"silent", {0, 0, 0, 160, 120, 0}, {}, {}, true},
        {"no picture", {9, 226, 3, 0, 0, 0}, {9}, {9, 3}, false},
    };
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    FileSource source("movie.mpg", "video/mpeg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MvScriptedPlayerFactory factory(c.script);
        MvManager::usePlayerFactory(&factory);
        MvPlayer* player = nullptr;
        ASSERT_EQ(manager->buildPlayer(&source, &player), kMvOk);
        // The factory is shared by all managers and lives only for this round, so it is taken out
        // as soon as the player is built.
        MvManager::usePlayerFactory(nullptr);
        EXPECT_EQ(factory.getBuiltCount(), 1);

        auto support = std::make_unique<MvVrmlSupport>(manager.get());
        support->setPlayer(player);
        EventRecorder events;
        player->setEventListener(&events);
        events.waitFor(c.afterListener.size());
        player->startUp();
        if (!c.afterStartUp.empty()) {
            ASSERT_TRUE(events.waitFor(c.afterStartUp.size()));
            EXPECT_NE(events.entries()[0].thread, std::this_thread::get_id());
        }
        MvVideoRenderer* renderer = support->getVideoRenderer();
        MvVideoFrame* frame = renderer ? renderer->getFrame(MvTime::zero(), MvTime(10.0)) : nullptr;
        // The list is compared after the frame was asked for, so the silent case shows that a
        // picture can come without a single event.
        EXPECT_EQ(events.types(), c.afterStartUp);
        ASSERT_EQ(frame != nullptr, c.frame);
        if (frame) {
            EXPECT_EQ(frame->getWidth(), 160);
            EXPECT_EQ(frame->getHeight(), 120);
            // This is column 10, row 20. The expected 10 and 20 match the column and the row, so
            // swapped axes or a wrong row length would show up.
            const uint8_t* p = frame->getPixelData() + (20 * 160 + 10) * 3;
            EXPECT_EQ(p[0], 10);
            EXPECT_EQ(p[1], 20);
            EXPECT_EQ(p[2], 30);
        }
        // The support still refers to the player, so it goes before the player is released.
        support.reset();
        manager->releasePlayer(player);
    }
}

// The player's side: its "Video" output feeds the engine's renderer.
TEST(MvScriptedPlayerTest, FramesGoToTheConnectedRenderer) {
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    FileSource source("movie.mpg", "video/mpeg");
    MvPlayerScript script;
    script.pixelFormat = 4;
    MvScriptedPlayerFactory factory(script);
    MvManager::usePlayerFactory(&factory);
    MvPlayer* player = nullptr;
    ASSERT_EQ(manager->buildPlayer(&source, &player), kMvOk);
    MvManager::usePlayerFactory(nullptr);

    std::vector<std::string> outputs;
    player->listOutputs(&outputs);
    ASSERT_EQ(outputs, std::vector<std::string>{"Video"});
    MvOutputConnectable* output = player->getOutputConnectable("Video");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(player->getOutputConnectable("Audio"), nullptr);
    auto renderer = std::make_unique<MvBaseVideoRenderer>(manager.get());
    auto frame = MvVideoFrame::create(160, 120, 4);
    // The renderer is lent this frame to fill, and the test keeps ownership. That is why the same
    // pointer can be expected back from getFrame.
    renderer->releaseFrame(frame.get());
    ASSERT_EQ(manager->connect(output, renderer->getInput("Video")), kMvOk);
    output->unref();

    MvVrmlSupport support(manager.get());
    support.setPlayer(player);
    // A connected renderer takes the place of the player's own.
    EXPECT_EQ(support.getVideoRenderer(), renderer.get());
    EventRecorder events;
    player->setEventListener(&events);
    // While the renderer holds the manager's frame lock, no frame comes.
    manager->getWaitNotify()->lock();
    player->startUp();
    // The first event does not need the lock. The second comes with the frame and has to wait for
    // it.
    ASSERT_TRUE(events.waitFor(1));
    // The pause gives the media thread time to send a frame in spite of the lock; without it the
    // check below could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(events.entries().size(), 1u);
    manager->getWaitNotify()->unlock();
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(renderer->getFrame(MvTime::zero(), MvTime(0)), frame.get());
    EXPECT_EQ(renderer->getFrameArrived(), 1) << "shown while running";
    const uint8_t* p = frame->getPixelData() + (20 * 160 + 10) * 4;
    // The colour is 10, 20, 30 as in the other test, but stored blue first, so byte 0 is 30 and
    // byte 2 is 10.
    EXPECT_EQ(p[0], 30) << "BGRA";
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(p[3], 255);

    renderer.reset();  // the node forgets its renderer before the player goes
    support.destroyPlayer();
}

}  // namespace

/*
 * Tests the queue that passes a fixed set of frames round: empty to the producer, queued, taken by
 * the consumer, then released to empty again. Each call succeeds only for a frame in the matching
 * stage, and the waits must end early when a frame arrives or none can come.
 */
#include <mediacore/MvAudioFrame.h>
#include <mediacore/MvFrameQueue.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The queue takes ownership of the frames, so the raw pointers used in the tests are good only
// while it lives.
std::unique_ptr<MvFrameQueue> audioQueue(int frames) {
    std::vector<std::unique_ptr<MvFrame>> list;
    for (int i = 0; i < frames; ++i) list.push_back(MvAudioFrame::create(16, 4));
    return std::make_unique<MvFrameQueue>(std::move(list));
}

TEST(MvFrameQueueTest, FramesMoveBetweenProducerQueueAndConsumerInOrder) {
    auto queue = audioQueue(3);
    MvFrame* a = queue->getEmptyFrame(MvTime(0));
    MvFrame* b = queue->getEmptyFrame(MvTime(0));
    MvFrame* c = queue->getEmptyFrame(MvTime(0));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(queue->getEmptyFrame(MvTime(0)), nullptr);  // all held

    EXPECT_EQ(queue->queueFrame(a), 1);
    EXPECT_EQ(queue->queueFrame(a), 0);  // not the producer's any more
    EXPECT_EQ(queue->queueFrame(nullptr), 0);
    EXPECT_EQ(queue->queueFrame(b), 1);
    EXPECT_EQ(queue->putEmptyFrame(c), 1);
    // Two queued and one handed back account for all three frames.
    EXPECT_EQ(queue->getQueuedCount(), 2);
    EXPECT_EQ(queue->getEmptyCount(), 1);

    EXPECT_EQ(queue->takeFrame(MvTime(0)), a);  // oldest first
    EXPECT_EQ(queue->releaseFrame(b), 0);       // queued, not taken
    EXPECT_EQ(queue->releaseFrame(a), 1);
    EXPECT_EQ(queue->releaseFrame(a), 0);
    // These are c and a; b is still queued.
    EXPECT_EQ(queue->getEmptyCount(), 2);
}

TEST(MvFrameQueueTest, DroppingFreesTheOldestQueuedFrameReset) {
    auto queue = audioQueue(2);
    auto* a = static_cast<MvAudioFrame*>(queue->getEmptyFrame(MvTime(0)));
    auto* b = static_cast<MvAudioFrame*>(queue->getEmptyFrame(MvTime(0)));
    // Marks the frame so that a missed reset would show when it comes back.
    a->setFilled(9);
    a->setTime(MvTime(2.5));
    queue->queueFrame(a);
    queue->queueFrame(b);
    EXPECT_EQ(queue->dropFrame(), 1);
    // Both frames were in use, so only the dropped one can be handed out.
    auto* again = static_cast<MvAudioFrame*>(queue->getEmptyFrame(MvTime(0)));
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->getFilled(), 0);  // nothing of the dropped use remains
    EXPECT_EQ(again->getTime().seconds, 0);
    EXPECT_EQ(queue->takeFrame(MvTime(0)), b);
    EXPECT_EQ(queue->dropFrame(), 0);  // nothing queued
}

TEST(MvFrameQueueTest, WaitsEndWhenAFrameComesOrAtOnceWhenNoneCan) {
    auto queue = audioQueue(1);
    MvFrame* only = queue->getEmptyFrame(MvTime(0));
    queue->queueFrame(only);
    std::thread consumer([&] {
        MvFrame* f = queue->takeFrame(MvTime(5));
        // Holds the frame for a while so that the main thread really has to wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue->releaseFrame(f);
    });
    EXPECT_EQ(queue->getEmptyFrame(MvTime(5)), only);  // woken by the release
    consumer.join();

    MvFrameQueue none({});
    // A queue that owns no frames must answer at once instead of using up the 60 seconds.
    EXPECT_EQ(none.getEmptyFrame(MvTime(60)), nullptr);  // would wait for ever

    queue->endOfStream();
    EXPECT_TRUE(queue->isEndOfStream());
    EXPECT_EQ(queue->takeFrame(MvTime(60)), nullptr);  // ended, nothing queued
}

}  // namespace

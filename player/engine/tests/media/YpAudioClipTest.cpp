/*
 * Plays AudioClip nodes on the manual media clock and checks their state, fields and log lines. A
 * test loads a world, answers the clip's file requests by index in the order they are made, and
 * then advances the clock to points just before and after a change is due. Requests are numbered
 * over the whole test, so the file of a second URL is request 1.
 */
#include "MediaTestSupport.h"

#include <playercore/YpAudioClip.h>
#include <playercore/YpMFields.h>

#include <mediacore/MvPlayer.h>
#include <mediacore/MvVrmlSupport.h>

#include <gtest/gtest.h>

namespace {
class YpAudioClipTest : public MediaWorldTest {
protected:
    void SetUp() override {
        MediaWorldTest::SetUp();
        dir.write("clip.wav", silentWav(1.5));
        dir.write("notes.txt", "These are notes, not a sound.\n");
    }
    // A playable clip that starts at 1 s.
    YpNode* playableClip() {
        // The assertions inside serveRequest end that helper alone, so a caller has to check the
        // returned clip for null itself.
        YpNode* clip = loadWorld("DEF A AudioClip { url \"clip.wav\" startTime 1 }", "A");
        serveRequest(0, "audio/wav");
        return clip;
    }
};
}  // namespace

TEST_F(YpAudioClipTest, AClipPlaysFromItsStartTimeForItsDuration) {
    YpNode* clip = playableClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(timeValue(clip, "duration_changed"), 1.5);
    EXPECT_FALSE(boolValue(clip, "isActive"));
    advance(0.99);
    EXPECT_FALSE(boolValue(clip, "isActive"));
    advance(0.02);
    EXPECT_TRUE(boolValue(clip, "isActive"));
    advance(1.4);
    EXPECT_TRUE(boolValue(clip, "isActive"));
    // Now at 2.51 s: start 1 s plus duration 1.5 s puts the end at 2.5 s; the check before was at
    // 2.41 s.
    advance(0.1);
    EXPECT_FALSE(boolValue(clip, "isActive"));
}

TEST_F(YpAudioClipTest, StartTimesWhilePlayingAreIgnoredAndAfterTheStopTaken) {
    YpNode* clip = playableClip();
    ASSERT_NE(clip, nullptr);
    advance(1.2);
    ASSERT_TRUE(boolValue(clip, "isActive"));
    // The clock is at 1.2 s, inside the playing span of 1 s to 2.5 s, so even a start still to
    // come is refused.
    sendTime(clip, "startTime", 1.5);
    EXPECT_EQ(info.count("AudioClip:<no description field>:clip.wav:  startTime sent to an active "
                         "AudioClip.  This event will be ignored."),
              1);
    // The field keeps the start it plays from.
    EXPECT_DOUBLE_EQ(timeValue(clip, "startTime"), 1.0);
    // A stop time not after the start is refused as well.
    sendTime(clip, "stopTime", 0.5);
    EXPECT_EQ(info.count("stopTime which is <= startTime sent to an active AudioClip"), 1);
    EXPECT_DOUBLE_EQ(timeValue(clip, "stopTime"), 0.0);

    // Once it has ended a new start is taken and plays again.
    advance(1.5);
    // 1.2 s + 1.5 s = 2.7 s, past the end at 2.5 s. The checks below stand at 3.9 s and 4.1 s,
    // around the new start at 4 s.
    ASSERT_FALSE(boolValue(clip, "isActive"));
    sendTime(clip, "startTime", 4.0);
    EXPECT_DOUBLE_EQ(timeValue(clip, "startTime"), 4.0);
    advance(1.2);
    EXPECT_FALSE(boolValue(clip, "isActive"));
    advance(0.2);
    EXPECT_TRUE(boolValue(clip, "isActive"));
}

TEST_F(YpAudioClipTest, ListsThatFailSayWhetherNothingCameOrNothingPlayed) {
    loadWorld("DEF A AudioClip { description \"door\" url [\"a.wav\", \"b.wav\"] }", "A");
    failRequest(0);
    // failRequest waits until the request exists, so the list may move on to its second URL in its
    // own time.
    failRequest(1);
    EXPECT_EQ(info.count("AudioClip:door:  Unable to fetch any of the files specified by the url "
                         "field"),
              1);
    // Nothing was fetched, so the line about rendering must stay away; it belongs to files that
    // arrived.
    EXPECT_EQ(info.count("Unable to render any"), 0);
}

TEST_F(YpAudioClipTest, AFileThatIsNoSoundIsRefusedAndTheListEndsUnrenderable) {
    loadWorld("DEF A AudioClip { url \"notes.txt\" }", "A");
    serveRequest(0, "text/plain");
    EXPECT_EQ(info.count("AudioClip:<no description field>:notes.txt:  Unable to play the audio "
                         "in this URL.  Probable cause is unsupported format"),
              1);
    EXPECT_EQ(info.count("AudioClip:<no description field>:  Unable to render any of the files "
                         "specified by the url field"),
              1);
    const std::string all = info.all();
    // Both texts were counted above, so neither find returns npos and the offsets give their
    // order.
    EXPECT_LT(all.find("Unable to play the audio"), all.find("Unable to render any"));
}

TEST_F(YpAudioClipTest, TwoClipsLogTheCapabilityReportOnce) {
    loadWorld("DEF A AudioClip {} DEF B AudioClip {}", "B");
    EXPECT_EQ(info.count("Audio/video Support:"), 1);
    EXPECT_EQ(info.count("Sound Library:\tlibsndfile"), 1);
    // The manual clock's sound device: OpenAL Soft's loopback.
    EXPECT_EQ(info.count("Name:\tOpenAL Soft"), 1);
}

TEST_F(YpAudioClipTest, ANewUrlPlaysTheNewFileInPlaceOfTheOld) {
    dir.write("long.wav", silentWav(3.0));
    YpNode* clip = playableClip();
    ASSERT_NE(clip, nullptr);
    onManager([&] {
        const YpString url("long.wav");
        static_cast<YpMFString*>(fieldOf(clip, "url"))->setValues(0, 1, &url);
        YpNodeFields::sendEventIn(clip->getFieldBlock(), fieldIndex(clip, "url"));
    });
    serveRequest(1, "audio/wav");
    EXPECT_DOUBLE_EQ(timeValue(clip, "duration_changed"), 3.0);
    // From the start it had, 1 s to 4 s; the old file would end at 2.5 s.
    struct Tick {
        double at;
        bool active;
    };
    double now = 0;
    for (const Tick& tick : {Tick{1.01, true}, Tick{3.91, true}, Tick{4.11, false}}) {
        // advance takes a step, not a time, so the three ticks become steps of 1.01, 2.9 and 0.2
        // s.
        advance(tick.at - now);
        now = tick.at;
        EXPECT_EQ(boolValue(clip, "isActive"), tick.active) << "at " << tick.at << " s";
    }
}

TEST_F(YpAudioClipTest, ThePlayerPausesWithTheLastLiveHolderAndResumesWithTheFirst) {
    YpNode* clip = playableClip();
    ASSERT_NE(clip, nullptr);
    MvPlayer* player = static_cast<YpAudioClip*>(clip)->getMediaSupport()->getPlayer();
    ASSERT_NE(player, nullptr);
    struct Step {
        const char* name;
        int flag;
        bool suspended;
    };
    // The world the clip stands in is its first live holder.
    EXPECT_EQ(player->isSuspended() & 0xFF, 0);
    // The live count runs 1, 2, 1, 0, 0, 1. The drop at zero must not go below it: from -1 the
    // last step would reach just 0 and leave the player suspended.
    const Step steps[] = {{"second holder", 1, false},
                          {"one of two gone", 0, false},
                          {"last gone", 0, true},
                          {"none left to drop", 0, true},
                          {"live again", 1, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        onManager([&] { clip->setLive(step.flag); });
        EXPECT_EQ((player->isSuspended() & 0xFF) != 0, step.suspended);
    }
}

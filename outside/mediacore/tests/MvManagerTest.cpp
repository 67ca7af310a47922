/*
 * Checks the manager through its public calls: the clock it is created with, the settings it
 * keeps, its diagnostics record, which sources it builds players for and which players it takes
 * back. Each test creates its own manager. The switch for manual clocks is shared by all managers,
 * so it is turned on just around createManager and off again at once. Players come out of
 * buildPlayer through a pointer argument and go back through releasePlayer of the manager that
 * built them.
 */
#include <mediacore/MvLogCapture.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvWin32Window.h>

#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using mediatest::FileSource;
using mediatest::writeSound;

TEST(MvManagerTest, ManualClocksOnRequestAndSettingsAsGiven) {
    // The switch counts at creation: the manager made between the two calls keeps its manual clock
    // after the switch is off, while the one made at the end of this test gets another kind.
    MvManager::useManualClocks(1);
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    MvManager::useManualClocks(0);
    ASSERT_NE(dynamic_cast<MvManualClock*>(manager->getClock()), nullptr);
    manager->start(1);
    EXPECT_EQ(manager->initialise(nullptr), kMvOk);

    manager->setMuteMode(2);
    // A refused mode leaves the earlier one in place, so the getter still answers 2 below.
    manager->setMuteMode(7);  // not a mode: ignored
    manager->setSpeakerConfiguration(0);
    manager->setMidiSounds(6);
    manager->setStartUpLatency(MvTime(0.25));
    EXPECT_EQ(manager->getMuteMode(), 2);
    EXPECT_EQ(manager->getSpeakerConfiguration(), 0);
    EXPECT_EQ(manager->getMidiSounds(), 6);
    EXPECT_EQ(manager->getStartUpLatency().microseconds, 250000);

    int handle = 0;
    // The manager owns a window once it is set, so nothing here deletes either one. The address of
    // a local int serves as a handle that can be told from others.
    manager->setWindow(new MvWin32Window(&handle));
    manager->setWindow(new MvWin32Window(&handle));  // the first one is deleted
    EXPECT_EQ(manager->getWindow()->getHandle(), &handle);
    MvLogCapture log;
    EXPECT_EQ(manager->setOptions(kMvOptionMediaWindow), kMvOk);
    // Unknown bits are answered with 0 and logged in hex, and the options set before them stay as
    // they were.
    EXPECT_EQ(manager->setOptions(3), 0);
    EXPECT_EQ(manager->getOptions(), kMvOptionMediaWindow);
    EXPECT_TRUE(log.contains("MvManager::setOptions: unknown options 0x3\n"));

    std::unique_ptr<MvManager> real(MvManager::createManager(nullptr));
    EXPECT_EQ(dynamic_cast<MvManualClock*>(real->getClock()), nullptr);
}

TEST(MvManagerTest, SetUpAndCapabilityReportNameTheSilentOutput) {
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    EXPECT_EQ(manager->setUp(kMvSetUpSound), kMvOk);
    EXPECT_EQ(manager->setUp(kMvSetUpMovie), kMvOk);
    MvLogCapture log;
    EXPECT_EQ(manager->setUp(1), kMvRenderFailed);

    // The record is filled by getDiagnostics and must be given back with freeDiagnostics. Its name
    // is null after that, so the strings have to be compared first.
    MvDiagnostics record;
    ASSERT_EQ(manager->getDiagnostics(&record), kMvOk);
    EXPECT_STREQ(record.decoderName, "none");
    EXPECT_STREQ(record.soundLibraryName, "libsndfile");
    // The version is packed one byte to a part, so 0x010000 stands for 1.0.0 and later 1.x
    // releases compare greater.
    EXPECT_GE(record.soundLibraryVersion, 0x010000u) << "libsndfile 1.x as 0xMMmmpp";
    EXPECT_STREQ(record.soundCardName, "silent output");
    EXPECT_NE(std::strlen(record.soundCardDescription), 0u);
    EXPECT_EQ(record.midiCapable, 0);
    MvManager::freeDiagnostics(&record);
    EXPECT_EQ(record.decoderName, nullptr);
    EXPECT_EQ(manager->getDiagnostics(nullptr), 0);
}

// What a file, or before it arrives its type and name, makes of a player.
TEST(MvManagerTest, BuildPlayerTakesSoundFilesAndRefusesWhatHasNoDecoder) {
    testsupport::ScratchDir dir("mediacore");
    const std::string wav = writeSound(dir, "a.wav", SF_FORMAT_WAV, 0.5);
    const std::string aiff = writeSound(dir, "a.aiff", SF_FORMAT_AIFF, 0.5);
    const std::string au = writeSound(dir, "a.au", SF_FORMAT_AU, 0.5);
    const std::string flac = writeSound(dir, "a.flac", SF_FORMAT_FLAC, 0.5);
    // The length is passed because the bytes contain zeros; without it the string would end at the
    // first one, after four characters. The header takes 14 bytes and the track 12, which makes
    // 26. The bad file below stops after the 14.
    const std::string midi =
        dir.write("a.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26));
    const std::string badMidi = dir.write("b.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14));
    const std::string text = dir.write("a.txt", "not a sound at all\n");
    // With arrived true the contents decide, so text sent as audio/x-wav is a bad header. With
    // arrived false only type and name are known: parameters after the type, the case of the
    // extension and a query after the name do not matter. A type that tells something wins over
    // the name, so later.wav as text/plain is refused, while an empty or general type leaves the
    // choice to the extension.
    struct Case {
        const char* name;
        std::string path;
        const char* mime;
        bool arrived;
        int expected;
    } cases[] = {
        {"wav", wav, "audio/x-wav", true, kMvOk},
        {"aiff", aiff, "", true, kMvOk},
        {"au", au, "audio/basic", true, kMvOk},
        {"flac has no decoder here", flac, "audio/flac", true, kMvRenderFailed},
        {"midi", midi, "audio/midi", true, kMvOk},
        {"midi without its track", badMidi, "audio/midi", true, kMvBadHeader},
        {"text named a sound", text, "audio/x-wav", true, kMvBadHeader},
        {"missing file", dir.file("gone.wav"), "audio/x-wav", true, kMvOpenFailed},
        {"a folder", dir.path(), "audio/x-wav", true, kMvOpenFailed},
        {"coming: wav type", dir.file("later.bin"), "audio/wav; codec=1", false, kMvOk},
        {"coming: aiff by name", dir.file("later.AIFF?v=2"), "", false, kMvOk},
        {"coming: au by name, untelling type", dir.file("x.au"), "application/octet-stream", false,
         kMvOk},
        {"coming: text", dir.file("later.wav"), "text/plain", false, kMvRenderFailed},
        {"coming: movie", dir.file("m.mpg"), "video/mpeg", false, kMvOk},
        {"coming: midi", dir.file("m.mid"), "audio/midi", false, kMvOk},
        {"coming: movie by name", dir.file("m.avi"), "", false, kMvOk},
        {"coming: unknown name", dir.file("m.xyz"), "", false, kMvRenderFailed},
    };
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSource source(c.path, c.mime, c.arrived);
        // The pointer starts as a value that is not null, so a failing build passes the check
        // below only if buildPlayer itself writes null.
        MvPlayer* player = reinterpret_cast<MvPlayer*>(1);
        EXPECT_EQ(manager->buildPlayer(&source, &player), c.expected);
        EXPECT_EQ(player != nullptr, c.expected == kMvOk);
        if (player) {
            EXPECT_EQ(manager->isPlayerUsable(player), 1);
            manager->releasePlayer(player);
        }
    }
}

TEST(MvManagerTest, PlayersHandedBackAreCheckedFirst) {
    testsupport::ScratchDir dir("mediacore");
    FileSource source(writeSound(dir, "a.wav", SF_FORMAT_WAV, 0.1), "audio/x-wav");
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    // Two managers are needed to show that each accepts only the players it built itself.
    std::unique_ptr<MvManager> other(MvManager::createManager(nullptr));
    MvLogCapture log;
    // Even the place for the result may be null: the call has to fail without writing through it.
    EXPECT_EQ(manager->buildPlayer(nullptr, nullptr), kMvRenderFailed);
    MvPlayer* player = nullptr;
    EXPECT_EQ(manager->buildPlayer(nullptr, &player), kMvRenderFailed);
    EXPECT_TRUE(log.contains("MvManager::buildPlayer: no data source\n"));

    ASSERT_EQ(manager->buildPlayer(&source, &player), kMvOk);
    EXPECT_EQ(other->isPlayerUsable(player), 0);
    other->releasePlayer(player);  // not its player: nothing happens
    EXPECT_TRUE(log.contains("MvManager::releasePlayer: not a player of this manager\n"));
    EXPECT_EQ(manager->isPlayerUsable(player), 1);
    manager->releasePlayer(player);
    // Gone: the pointer is refused, not followed.
    EXPECT_EQ(manager->isPlayerUsable(player), 0);
    // This releases the same pointer a second time. The manager must refuse it as it did for the
    // check above, or the player would be destroyed twice.
    manager->releasePlayer(player);
}

}  // namespace

// A MIDI file's length comes from its events: one note of 2 s.
TEST(MvManagerTest, AMidiFileIsMeasuredFromItsEvents) {
    testsupport::ScratchDir dir("mediacore");
    FileSource source(dir.write("note.mid", mediatest::twoSecondNote()), "audio/midi");
    MvManager::useManualClocks(1);
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    MvManager::useManualClocks(0);
    mediatest::EventRecorder events;
    MvPlayer* player = nullptr;
    ASSERT_EQ(manager->buildPlayer(&source, &player), kMvOk);
    player->setEventListener(&events);
    // Advancing by 0 leaves the time alone but lets the clock deliver what is due, here the
    // prefetch answer and then the length.
    static_cast<MvManualClock*>(manager->getClock())->advance(0);
    const auto entries = events.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].type, kMvEventDuration);
    EXPECT_NEAR(entries[1].time, 2.0, 0.05);
    // The recorder is declared after the manager and is destroyed before it, so the player must
    // let go of it first.
    player->setEventListener(nullptr);
    manager->releasePlayer(player);
}

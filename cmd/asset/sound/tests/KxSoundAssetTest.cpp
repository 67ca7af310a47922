/*
 * Checks importing a sound, measuring its length, saving it and editing it on its page. Each test
 * starts from an empty resource manager, a scripted media core that answers with a fixed length,
 * and a duration finder that the document borrows from the fixture. Imports go through a real
 * command, so the same runs also cover undo and redo. User messages are declared in advance on a
 * harness by module and number, then compared. The page tests build on the same fixture and add a
 * file manager.
 */
#include <basics/QbTaskRegistrar.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <platformui/Controls.h>
#include <scenecore/SoMFString.h>
#include <sound/KxSoundAsset.h>
#include <sound/KxSoundPropPage.h>
#include <uikit/uikit.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include "AssetRoundTrip.h"
#include "SoundFixtures.h"

void FuncRegisterKxSoundAssetDll();

namespace {

using soundtest::mediaTime;

class KxSoundAssetTest : public KxCmdTestDoc {
protected:
    // The registration needs a started resource manager, so the reset and startup come first. The
    // MIDI warning flag outlives a single test; without its reset, the test that expects message
    // 11 would depend on which tests ran before it.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        FuncRegisterKxSoundAssetDll();
        KxErrorMgr::startup();
        KxSoundAsset::resetMidiWarning();
        doc.durationFinder = &finder.finder;
    }
    void TearDown() override {
        // The document only borrows the finder, so the pointer is cleared before the base class
        // takes its part down.
        doc.durationFinder = nullptr;
        KxCmdTestDoc::TearDown();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }

    // An empty file of that name in the scratch folder, its full path.
    std::string soundFile(const std::string& name) {
        const std::string path = scratch.file(name);
        // Names such as "sounds/theme.wav" contain a folder, and an output stream creates a file
        // but no folders.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is used.
        std::ofstream(path) << "sound";
        return path;
    }

    // Imports the file through the command, as a user would, and returns null unless the command
    // was executed. Tests therefore check the result before they use it.
    KxSoundAsset* sound(const std::string& path) {
        auto* cmd = new KxCreateSoundAssetCommand(QbString("Import Sound"), nullptr);
        cmd->setSoundUrl(QbString(path.c_str()));
        if (run(cmd) != QbCmd::Executed) return nullptr;
        return dynamic_cast<KxSoundAsset*>(cmd->getAsset());
    }

    // A missing field and a field without values both give "", so an empty result does not tell
    // the two apart.
    static std::string url(KxSoundAsset* asset) {
        auto* field = static_cast<SoMFString*>(asset->getPropertyTable().getField(QbString("url")));
        return field != nullptr && field->getNum() > 0 ? (*field)[0].getString() : "";
    }

    // 12 seconds and 500000 microseconds make the 12.5 seconds the tests expect. The core is
    // installed before SetUp runs and stays until the fixture is destroyed or another core
    // replaces it.
    soundtest::ScriptedCore core{
        {MvEvent(kMvEventDuration, 0, mediaTime(12, 500000)), MvEvent(kMvEventPrefetched)}};
    soundtest::TestFinder finder;
};

TEST_F(KxSoundAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxSoundAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxSoundAssetForceInitOfTypeID")));
    const KxElementType type = KxSoundAsset::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("SoundAsset"));
    EXPECT_TRUE(type.isDerivedFrom(KxURLAsset::getClassTypeId()));

    // This asset never enters a document, so the test itself must call destroy() and then delete
    // it.
    auto* bare = new KxSoundAsset(&meta);
    EXPECT_NE(bare->getProtoDef(), nullptr);
    EXPECT_FALSE(bare->isTangible());
    EXPECT_EQ(bare->getDuration(), 0.0f);
    EXPECT_EQ(bare->isMidi(), 0);
    EXPECT_EQ(bare->getUrlType(), KxURLAsset::URL_SOUND);
    EXPECT_EQ(bare->getDefaultName(), QbString("Sound"));
    EXPECT_EQ(bare->okToChange(KxAsset::ATTR_8), 0);
    EXPECT_EQ(bare->okToChange(KxAsset::ATTR_POSITION), 1);
    bare->destroy();
    delete bare;

    auto* cmd = new KxCreateSoundAssetCommand(QbString("Import Sound"), nullptr);
    for (const char* name : {"KxCreateSoundAssetCommand", "KxCreateAssetCommand"})
        EXPECT_TRUE(cmd->isOfType(QbString(name))) << name;
    cmd->setSoundUrl(QbString("/a.wav"));
    // A copied command starts without the sound's URL, even though the source has one set.
    KxCreateSoundAssetCommand copy(*cmd);
    EXPECT_EQ(copy.getSoundUrl().getLength(), 0u);
    delete cmd;
}

// Importing names the asset after its file and measures it; undo takes it
// out and redo puts the same asset back.
TEST_F(KxSoundAssetTest, ImportNamesTheAssetAfterItsFile) {
    const std::string path = soundFile("sounds/theme.wav");
    KxSoundAsset* asset = sound(path);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->getName(), QbString("theme.wav"));
    EXPECT_FLOAT_EQ(asset->getDuration(), 12.5f);
    EXPECT_EQ(asset->isMidi(), 0);
    EXPECT_EQ(url(asset), "file://" + path);
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_SOUND), 1);
    EXPECT_EQ(assets.findAsset(asset->getId()), asset);

    // Undo empties the URL and removes the asset from the document's list, but the object lives
    // on. That is why the old pointer can still be read here and compared after redo.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(assets.findAsset(asset->getId()), nullptr);
    EXPECT_EQ(url(asset), "");
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(assets.findAsset(asset->getId()), asset);
    EXPECT_EQ(url(asset), "file://" + path);
}

// A file that is missing or cannot be measured leaves no asset behind, and
// the user is told why; a time-out is told like an unreadable file.
TEST_F(KxSoundAssetTest, FailedImportsLeaveNothing) {
    plat::ui::testing::Harness harness;
    harness.prompts().expect({"sound", 12});
    const std::string missing = scratch.file("sounds/gone.wav");
    EXPECT_EQ(sound(missing), nullptr);

    const std::string path = soundFile("sounds/silent.wav");
    {
        // Constructing this core takes the place of the fixture's. When it goes, the player
        // factory is set to null rather than back to the fixture's core, so a later import in this
        // test needs a core of its own.
        soundtest::ScriptedCore silent({});
        // The wait returns the time-out at once, so the silent core costs the test no real time.
        finder.timeOut = true;
        harness.prompts().expect({"sound", 25});
        EXPECT_EQ(sound(path), nullptr);
    }
    {
        soundtest::ScriptedCore broken({MvEvent(kMvEventError, 678)});
        // The finder must wait again, or the scripted error would never be looked at and the
        // result would be another time-out.
        finder.timeOut = false;
        // Error 678 has message 13 of its own, whereas error 999 in SetUrlChecksAndMeasures gives
        // 25, the same message as a time-out.
        harness.prompts().expect({"sound", 13});
        EXPECT_EQ(sound(path), nullptr);
    }
    EXPECT_EQ(soundtest::shownIds(harness, "sound"), (std::vector<std::string>{"12", "25", "13"}));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getSize(), 0);
}

TEST_F(KxSoundAssetTest, SetUrlChecksAndMeasures) {
    plat::ui::testing::Harness harness;
    KxSoundAsset* asset = sound(soundFile("a.wav"));
    ASSERT_NE(asset, nullptr);
    // Clearing the file needs no file and no measurement.
    const int built = core.built();
    // The number of players built is noted just before, so an unchanged count shows that no
    // measurement was started.
    EXPECT_EQ(asset->setUrl(QbString(""), &meta), 1);
    EXPECT_EQ(url(asset), "");
    EXPECT_EQ(core.built(), built);

    // A failed measurement keeps the URL as it was and notes -1.
    ASSERT_EQ(asset->setUrl(QbString(soundFile("b.wav").c_str()), &meta), 1);
    soundtest::ScriptedCore broken({MvEvent(kMvEventError, 999)});
    harness.prompts().expect({"sound", 25});
    // The file exists, so the refusal comes from the measurement. setUrl returns 0 and the URL
    // stays at b.wav, but the duration does change, from 12.5 to -1.
    EXPECT_EQ(asset->setUrl(QbString(soundFile("c.wav").c_str()), &meta), 0);
    EXPECT_EQ(asset->getDuration(), -1.0f);
    EXPECT_EQ(url(asset), "file://" + scratch.file("b.wav"));
}

// The last extension of the file name decides, in any case; a name without
// one leaves the flag as it was. The warning comes once per run.
TEST_F(KxSoundAssetTest, MidiIsTheFileNamesLastExtension) {
    plat::ui::testing::Harness harness;
    const struct {
        const char* name;
        int midi;
    } cases[] = {
        {"Sounds/Theme.MID", 1}, {"My.Sounds/theme.mid", 1}, {"x/theme.midi", 1},
        {"theme.mid.wav", 0},    {"My.Sounds/theme", -1},    {"back\\slash.mid", 1},
    };
    // The result is 1 for MIDI, 0 for another extension and -1 for none. "My.Sounds/theme" gives
    // -1 because a dot in a folder name does not count.
    for (const auto& c : cases)
        EXPECT_EQ(KxSoundAsset::midiExtension(QbString(c.name)), c.midi) << c.name;

    // Two MIDI files are imported but message 11 is expected once; the second import must stay
    // silent.
    harness.prompts().expect({"sound", 11});
    KxSoundAsset* first = sound(soundFile("My.Sounds/theme.mid"));
    KxSoundAsset* second = sound(soundFile("Sounds/Other.MIDI"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->isMidi(), 1);
    EXPECT_EQ(second->isMidi(), 1);
    EXPECT_EQ(soundtest::shownIds(harness, "sound"), std::vector<std::string>{"11"});

    // Without an extension the answer is -1, so the flag keeps its 1. The next name ends in
    // ".wav", which does clear it, although ".mid" appears earlier in the name.
    EXPECT_EQ(first->setUrl(QbString(soundFile("My.Sounds/theme").c_str()), &meta), 1);
    EXPECT_EQ(first->isMidi(), 1);
    EXPECT_EQ(first->setUrl(QbString(soundFile("theme.mid.wav").c_str()), &meta), 1);
    EXPECT_EQ(first->isMidi(), 0);
}

// Reading a saved sound keeps its measured length and measures nothing.
TEST_F(KxSoundAssetTest, ReadingKeepsTheSavedLength) {
    plat::ui::testing::Harness harness;
    harness.prompts().expect({"sound", 11});
    KxSoundAsset* asset = sound(soundFile("loop.mid"));
    ASSERT_NE(asset, nullptr);
    AssetRoundTrip trip;
    trip.save(asset, &meta);
    // Taken after the import, so the later comparison covers the reading alone: the 12.5 seconds
    // must then come from the saved text.
    const int built = core.built();
    KxElement* read = trip.read();
    auto* back = dynamic_cast<KxSoundAsset*>(read);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 12.5f);
    EXPECT_EQ(back->isMidi(), 1);
    EXPECT_EQ(url(back), "file://" + scratch.file("loop.mid"));
    EXPECT_EQ(core.built(), built);
    // The asset read back belongs to no command or document here, so the test disposes of it.
    back->destroy();
    delete back;
}

// The page in a document with a file manager: the sounds lie outside the
// published folder, so they may be copied or linked.
class KxSoundPropPageTest : public KxSoundAssetTest {
protected:
    // The published file lies in "pub" while the sounds lie beside that folder, which is what
    // makes copying a choice. The file manager is initialised before it gets its meter and publish
    // path.
    void SetUp() override {
        KxSoundAssetTest::SetUp();
        ASSERT_TRUE(uikitStart());
        ASSERT_TRUE(KxResourceMgr::Register(QbString("file")));
        files.init();
        files.setDownloadMeter(&meter);
        ASSERT_TRUE(files.setPublishFile(scratch.file("pub/world.wrl")));
    }
    // The page goes first, while its asset, the document and the UI kit still exist. The meter is
    // detached because it is declared after the file manager and so is destroyed before it.
    void TearDown() override {
        page.reset();
        KxSoundAssetTest::TearDown();
        files.setDownloadMeter(nullptr);
        uikitStop();
    }
    // The page gets its document and asset before Create. Opening another page destroys the
    // earlier one, so older references become invalid. The check is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    KxSoundPropPage& open(KxSoundAsset* asset) {
        page = std::make_unique<KxSoundPropPage>(QbString("sound"));
        page->setMetaMgr(&meta);
        page->setAsset(asset);
        EXPECT_TRUE(page->Create(KxSoundPropPage::templateId, nullptr));
        return *page;
    }

    KxFileMgr files{&meta};
    KxFakeDownloadMeter meter;
    std::unique_ptr<KxSoundPropPage> page;
};

TEST_F(KxSoundPropPageTest, ShowsTheFileAndWhatIsKnownOfIt) {
    plat::ui::testing::Harness harness;
    const std::string path = soundFile("sounds/theme.wav");
    KxSoundPropPage& p = open(sound(path));
    EXPECT_EQ(p.control<plat::ui::EditBox>(KxSoundPropPage::kFileEdit).text(), path);
    EXPECT_EQ(p.getInformation(),
              "Duration: 12.50 seconds\n12 KB, 4 s, used once in this document\n");
    // Outside the published folder a file is copied unless the user links it.
    EXPECT_EQ(p.getCopyFlag(), 1);
    EXPECT_TRUE(p.isCopyEnabled());
    EXPECT_TRUE(p.control<plat::ui::CheckBox>(KxSoundPropPage::kCopyCheck).enabled());
}

// The browsed file with the copy choice it has changes nothing; the other
// choice sets the file and the choice as one undo step.
TEST_F(KxSoundPropPageTest, BrowsedChoicesBecomeOneUndoStep) {
    plat::ui::testing::Harness harness;
    const std::string path = soundFile("sounds/theme.wav");
    KxSoundAsset* asset = sound(path);
    KxSoundPropPage& p = open(asset);
    // Every later count is relative to this one, because the import has already executed commands.
    const uint32_t before = cmds.getNumExecuted();
    p.applyBrowsed(path, true);
    EXPECT_EQ(cmds.getNumExecuted(), before);

    p.applyBrowsed(path, false);
    // Two commands run, one for the file and one for the choice, yet the single undo below must
    // take back both and return the count to its start.
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    ASSERT_NE(files.get(path), nullptr);
    EXPECT_FALSE(files.get(path)->isCopy());
    EXPECT_EQ(p.getCopyFlag(), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(files.get(path)->isCopy());
    EXPECT_EQ(cmds.getNumExecuted(), before);

    // A new file typed into the name box is set by one command.
    const std::string other = soundFile("sounds/other.wav");
    // The box still holds the old path, so it is emptied before typing; Return then applies the
    // text.
    p.control<plat::ui::EditBox>(KxSoundPropPage::kFileEdit).replaceText("");
    harness.type(p, KxSoundPropPage::kFileEdit, other);
    harness.key(p, KxSoundPropPage::kFileEdit, plat::ui::Key::Return);
    EXPECT_EQ(url(asset), "file://" + other);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
}

}  // namespace

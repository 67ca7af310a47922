/*
 * Checks how application defaults pass between memory, a user key and a factory key in the
 * registry. Each test works on a registry file in its own scratch folder; start() plays the
 * start-up tasks, and restart() drops the process-wide instance and reads the file again, which
 * shows what was really saved. Handles made inside a test share their values with the process-wide
 * instance while that exists.
 */
#include <gtest/gtest.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {
const QbString kLimit("Managers Command Stack Limit");

class KxAppDefaultMgrTest : public ::testing::Test {
protected:
    void SetUp() override { openRegistry(); }
    void TearDown() override {
        // The process-wide handle saves as it goes, so it is dropped while the registry is still
        // installed.
        stop();
        plat::Registry::setInstance(nullptr);
    }
    void openRegistry() {
        registry = std::make_unique<plat::Registry>(scratch.file("cfg/registry"));
        ASSERT_TRUE(registry->load());
        plat::Registry::setInstance(registry.get());
    }
    // The three start-up tasks, in their priority order.
    void start(void (*more)() = nullptr) {
        InitAppDefaultMgr();
        SetKxManagersDefaults();
        if (more) more();
        KxAppDefaultMgr::updateFromFactoryDefaults();
    }
    void stop() { KxAppDefaultMgr::mygBookmarkInstance = nullptr; }
    // A new process: the store file read afresh.
    void restart(void (*more)() = nullptr) {
        stop();
        openRegistry();
        start(more);
    }
    uint32_t storedWord(const char* key) {
        uint32_t word = 0;
        // Reads the registry directly and not through a handle, so it sees stored values and not
        // those still in memory.
        EXPECT_TRUE(registry->getDWord(key, "Managers Command Stack Limit", &word));
        return word;
    }

    testsupport::ScratchDir scratch{"kxdefaults"};
    std::unique_ptr<plat::Registry> registry;
};
}  // namespace

TEST_F(KxAppDefaultMgrTest, FirstRunWritesBothKeysAndLaterRunsKeepUserValues) {
    start();
    EXPECT_EQ(registry->valueType(KxAppDefaultMgr::applicationDefaultsKey,
                                  "Managers Command Stack Limit"),
              plat::Registry::Type::DWord);
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 200u);
    EXPECT_EQ(storedWord(KxAppDefaultMgr::factoryDefaultsKey), 200u);
    {
        KxCmdMgr cmdMgr(nullptr);
        EXPECT_EQ(cmdMgr.getStackLimit(), 200);
    }
    {
        KxAppDefaultMgr handle;
        // This changes the shared values only; the store gets 50 when the process-wide handle is
        // dropped in restart().
        handle.setValue(kLimit, 50L);
        // "Gone" has no factory default, so it must have disappeared after the restart.
        handle.setValue(QbString("Gone"), QbString("x"));
    }

    restart();  // the process-wide handle saves on its way out
    KxAppDefaultMgr handle;
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 50u);
    EXPECT_EQ(handle.getIntValue(kLimit), 50);
    EXPECT_FALSE(handle.isMember(QbString("Gone")));
    EXPECT_EQ(registry->valueType(KxAppDefaultMgr::applicationDefaultsKey, "Gone"),
              plat::Registry::Type::None);
    KxCmdMgr cmdMgr(nullptr);
    EXPECT_EQ(cmdMgr.getStackLimit(), 50);
}

TEST_F(KxAppDefaultMgrTest, StoredValueOfAnotherTypeTakesTheFactoryValue) {
    start();
    // The user key now holds a string where the factory value is a number. The type decides, not
    // the presence of a value, so 200 has to come back.
    ASSERT_TRUE(registry->setString(KxAppDefaultMgr::applicationDefaultsKey,
                                    "Managers Command Stack Limit", "fifty"));
    restart();
    KxAppDefaultMgr handle;
    EXPECT_EQ(handle.getIntValue(kLimit), 200);
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 200u);
}

TEST_F(KxAppDefaultMgrTest, ValuesFormatAndMoveBetweenTypes) {
    start();
    KxAppDefaultMgr handle;
    const std::string limit = static_cast<const char*>(QbCharString(handle.getValue(kLimit)));
    // A long is right-aligned in 20 characters, here 17 spaces and 3 digits. A double takes 26: 18
    // spaces and the 8 characters of "0.500000".
    EXPECT_EQ(limit, std::string(17, ' ') + "200");
    handle.setValue(QbString("Half"), 0.5);
    const std::string half =
        static_cast<const char*>(QbCharString(handle.getValue(QbString("Half"))));
    EXPECT_EQ(half, std::string(18, ' ') + "0.500000");
    EXPECT_EQ(handle.getValue(QbString("Missing")).getLength(), 0u);
    // Setting a string over a number replaces the type as well, and the save below carries the new
    // type into the registry.
    handle.setValue(kLimit, QbString("text"));
    EXPECT_TRUE(handle.isMember(kLimit));
    EXPECT_TRUE(handle.getValue(kLimit) == QbString("text"));
    EXPECT_TRUE(handle.saveRepository());
    EXPECT_EQ(registry->valueType(KxAppDefaultMgr::applicationDefaultsKey,
                                  "Managers Command Stack Limit"),
              plat::Registry::Type::String);
}

TEST_F(KxAppDefaultMgrTest, RefusedWriteKeepsThePreviousDefaults) {
    start();
    KxAppDefaultMgr handle;
    handle.setValue(kLimit, 50L);
    // This save puts 50 on disk, the value that the refused write must leave in place.
    ASSERT_TRUE(handle.saveRepository());
    // The store's folder becomes a file: every write is refused.
    const std::string folder = scratch.file("cfg");
    // The folder is moved rather than made read-only, because permission bits would not stop a
    // process running as root.
    std::filesystem::rename(folder, scratch.file("cfg.away"));
    scratch.write("cfg", "not a folder");
    handle.setValue(kLimit, 70L);
    EXPECT_FALSE(handle.saveRepository());
    // The registry in memory must have gone back to 50 too; the file is checked separately below.
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 50u);
    std::filesystem::remove(folder);
    std::filesystem::rename(scratch.file("cfg.away"), folder);
    // A second Registry object reads the file itself, so the 50 found here comes from disk and not
    // from memory.
    plat::Registry reread(scratch.file("cfg/registry"));
    ASSERT_TRUE(reread.load());
    uint32_t word = 0;
    EXPECT_TRUE(reread.getDWord(KxAppDefaultMgr::applicationDefaultsKey,
                                "Managers Command Stack Limit", &word));
    EXPECT_EQ(word, 50u);
}

TEST_F(KxAppDefaultMgrTest, TemporaryHandlesWriteNothingAndResetRestoresFactory) {
    start();
    {
        KxAppDefaultMgr temporary;
        temporary.setValue(kLimit, 10L);
    }
    // A handle that goes out of scope beside the process-wide one does not save, so the 10 never
    // reached the store.
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 200u);
    KxAppDefaultMgr handle;
    handle.resetToFactoryDefaults(QbString());
    EXPECT_EQ(handle.getIntValue(kLimit), 200);
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 200u);
}

TEST_F(KxAppDefaultMgrTest, AHandleWithoutStartUpNeverEmptiesTheUserKey) {
    start();
    // With no process-wide instance the lone handle knows no values. Its destruction must not
    // write that empty set over the user key.
    stop();
    {
        KxAppDefaultMgr lone;
        EXPECT_FALSE(lone.isMember(kLimit));
    }
    EXPECT_EQ(storedWord(KxAppDefaultMgr::applicationDefaultsKey), 200u);
}

/*
 * Stores preferences by type in a memory-only registry and reads them back. Each getter returns
 * whether a value of a fitting type was found, and otherwise fills the output with the caller's
 * default. One value is also read straight from the registry store to check what was really
 * written.
 */
#include <playerbase/YpPrefStore.h>
#include <playerbase/YpString.h>
#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a memory-only registry store.
class YpPrefStoreTest : public ::testing::Test {
protected:
    MemoryRegistry registry;
};

TEST_F(YpPrefStoreTest, ValuesRoundTripByTypeAndDefaultOtherwise) {
    std::unique_ptr<YpWin32Prefs> prefs(YpWin32Prefs::create("NimbraPlayer2.1"));
    ASSERT_TRUE(prefs->isOpen());
    EXPECT_EQ(prefs->getSetName(), "NimbraPlayer2.1");
    EXPECT_TRUE(registry.store.keyExists(YpWin32Prefs::kKey));

    EXPECT_TRUE(prefs->setInt("mute", 7));
    EXPECT_TRUE(prefs->setString("name", "value"));
    EXPECT_TRUE(prefs->setBool("Platform Checked", 1));
    // The outputs start at -1, a value no check expects, so a getter that left them alone would be
    // noticed.
    int flag = -1;
    int32_t number = -1;
    YpString text;
    EXPECT_TRUE(prefs->getBool("mute", &flag, 0));
    EXPECT_EQ(flag, 1) << "any nonzero DWORD is true";
    EXPECT_TRUE(prefs->getInt("mute", &number, 3));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(prefs->getInt("name", &number, 3)) << "a string is not an integer";
    // The output held 7 before the failed read, so 3 proves that the default was written.
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(prefs->getString("name", text, "default"));
    EXPECT_EQ(text, "value");
    EXPECT_FALSE(prefs->getString("mute", text, "default"));
    EXPECT_EQ(text, "default");
    EXPECT_FALSE(prefs->getBool("missing", &flag, 1));
    EXPECT_EQ(flag, 1);
    uint32_t stored = 0;
    EXPECT_TRUE(registry.store.getDWord(YpWin32Prefs::kKey, "Platform Checked", &stored));
    EXPECT_EQ(stored, 1u);
    EXPECT_TRUE(prefs->setInt("startUpLatency", -5));
    EXPECT_TRUE(prefs->getInt("startUpLatency", &number, 0));
    // A negative number survives the trip through an unsigned DWORD: -5 is kept as 0xFFFFFFFB.
    EXPECT_EQ(number, -5);
}

}  // namespace

// The player preferences over a memory registry: defaults of a first run,
// what save and the console placement write, the software default that the
// OpenGL dispatch override gives.

#include <playercore/YpWin32PrefPanel.h>
#include <playercore/YpWin32TeskManager.h>

#include <playerbase/YpPrefStore.h>

#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kKey = YpWin32Prefs::kKey;

TEST(YpPrefsTest, AFirstRunTakesEveryDefault) {
    MemoryRegistry registry;
    unsetenv(YpWin32TeskManager::kOverrideVariable);
    YpWin32PrefPanel prefs;
    EXPECT_EQ(prefs.animate, 1);
    EXPECT_EQ(prefs.transparency, 1);
    EXPECT_EQ(prefs.textures, 1);
    EXPECT_EQ(prefs.twoPassTextures, 1);
    EXPECT_EQ(prefs.textureQuality, 0);
    EXPECT_EQ(prefs.dragFeedback, 2);
    EXPECT_EQ(prefs.mButton, 2);
    EXPECT_EQ(prefs.rButton, 1);
    EXPECT_EQ(prefs.midiSounds, -1);
    EXPECT_EQ(prefs.customMidiSounds, 6);
    EXPECT_EQ(prefs.consolePosX, -1);
    EXPECT_EQ(prefs.consoleWidth, 450);
    EXPECT_EQ(prefs.consoleHeight, 300);
    EXPECT_STREQ(prefs.renderer.getString(), "AUTO");
    EXPECT_EQ(prefs.forceSoftwareRendering, 0);
    // Reading writes nothing.
    EXPECT_TRUE(registry.store.valueNames(kKey).empty());
}

TEST(YpPrefsTest, TheSoftwareOverrideMakesSoftwareRenderingTheDefault) {
    MemoryRegistry registry;
    registry.store.setDWord(YpWin32TeskManager::kOverrideKey, "OverrideDispatch", 1);
    EXPECT_EQ(YpWin32PrefPanel().forceSoftwareRendering, 1);
    // A stored choice holds over the default.
    registry.store.setDWord(kKey, "forceSoftwareRendering", 0);
    EXPECT_EQ(YpWin32PrefPanel().forceSoftwareRendering, 0);
}

TEST(YpPrefsTest, ConsolePlacementWritesOnlyItsFourValuesAndSaveWritesAll) {
    MemoryRegistry registry;
    YpWin32PrefPanel prefs;
    prefs.textures = 0;
    prefs.setRenderer("OpenGL");
    prefs.setConsolePlacement(10, 20, 300, 200);
    EXPECT_EQ(
        registry.store.valueNames(kKey),
        (std::vector<std::string>{"consolePosX", "consolePosY", "consoleWidth", "consoleHeight"}));
    prefs.save();
    YpWin32PrefPanel again;
    EXPECT_EQ(again.textures, 0);
    EXPECT_EQ(again.consolePosY, 20);
    EXPECT_EQ(again.consoleHeight, 200);
    EXPECT_STREQ(again.renderer.getString(), "OpenGL");
    EXPECT_EQ(registry.store.valueNames(kKey).size(), 25u);
    // A value of the wrong type reads as its default.
    registry.store.setString(kKey, "mouse", "left");
    EXPECT_EQ(YpWin32PrefPanel().mouse, 0);
}

}  // namespace

#pragma once
// The user's player preferences (rendering, navigation, mouse, sound,
// console and the renderer choice), kept in the registry preference set
// "NimbraPlayer2.1". The render action, the windows and the renderer manager
// read the fields directly; the preference panel derives from it.

#include <playerbase/YpString.h>

#include <cstdint>
#include <memory>

class YpPrefStore;

class YpPrefs {
public:
    // The store of the set is made here; values keep their defaults until
    // load.
    YpPrefs();
    // A store given by the caller (tests); owned.
    explicit YpPrefs(std::unique_ptr<YpPrefStore> store);
    virtual ~YpPrefs();
    YpPrefs(const YpPrefs&) = delete;
    YpPrefs& operator=(const YpPrefs&) = delete;

    // Runs the preference panel; nonzero when the changes were accepted.
    virtual int show(void* host, int startPage) = 0;
    virtual void close() = 0;
    // The default of forceSoftwareRendering.
    virtual int defaultForceSoftware() { return 0; }

    // Reads every value; a missing or unreadable one takes its default.
    void load();
    // Writes every value.
    void save();
    // Stores and writes the four console values at once.
    void setConsolePlacement(int32_t x, int32_t y, int32_t width, int32_t height);
    // Replaces the renderer choice in memory (not saved by itself).
    void setRenderer(const char* name);

    YpPrefStore* getStore() const { return store_.get(); }

    int animate = 1;
    int transparency = 1;
    int textures = 1;
    int twoPassTextures = 1;
    int32_t sceneQuality = 1;
    int32_t textureQuality = 0;
    int32_t textureDetail = 0;
    int32_t mouse = 0;
    int32_t dragFeedback = 2;
    int32_t mButton = 2;
    int32_t rButton = 1;
    int32_t mouseShift = 0;
    int spatialize = 1;
    int32_t speakerConfiguration = 1;
    int32_t midiSounds = -1;
    int32_t customMidiSounds = 6;
    int32_t mute = 0;
    int32_t examine = 0;
    int32_t showConsoleType = 0;
    int32_t consolePosX = -1;
    int32_t consolePosY = -1;
    int32_t consoleWidth = 450;
    int32_t consoleHeight = 300;
    YpString renderer = "AUTO";
    int forceSoftwareRendering = 0;

private:
    std::unique_ptr<YpPrefStore> store_;
};

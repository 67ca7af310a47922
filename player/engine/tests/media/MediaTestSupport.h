#pragma once
// A world for the media nodes: the application and scene of the world tests
// on a manual media clock, files served from a scratch folder as the host
// would, and small sound files.

#include "../graph/GraphTestSupport.h"
#include "../world/WorldTestSupport.h"

#include <playercore/YpSFields.h>

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>

#include <testsupport/ScratchDir.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A WAV file of `seconds` of 16-bit mono silence at 8000 Hz.
std::string silentWav(double seconds);

// A WAV file of `seconds` of a 16-bit mono sine of `hertz` at 44100 Hz,
// at half of full scale.
std::string toneWav(double seconds, double hertz);

// A General MIDI file of one piano note held 2 s.
std::string midiNote();

// One image of an animated GIF: palette indices (rows top first) into the
// colours red, green, blue, white; delay in hundredths of a second.
struct GifImage {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<unsigned char> pixels;
    int delay = 10;
    int transparent = -1;
};
// Writes an animated GIF of a screen of width x height to path.
void writeGif(const std::string& path, int width, int height, const std::vector<GifImage>& images);

class MediaWorldTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the world text and waits for the DEF node `name`.
    YpNode* loadWorld(const std::string& body, const char* name);
    // Serves request i from the scratch file its URL names, advancing the
    // media clock by nothing from this thread until the host's call returned
    // (an AudioClip holds the host until the media core prefetched).
    void serveRequest(size_t i, const char* mimeType);
    // Fails request i as a network error without a stream.
    void failRequest(size_t i);
    // Moves the media clock on and lets the manager thread catch up.
    void advance(double seconds);
    // Ticks the media clock until the scene's time has reached `seconds`
    // (it follows the clock one tick, a twelfth of a second, behind).
    void runSceneTo(double seconds);
    // Runs fn on the manager thread, then what it queued.
    void onManager(const std::function<void()>& fn);
    void sendTime(YpNode* node, const char* field, double seconds);
    bool boolValue(YpNode* node, const char* field);
    double timeValue(YpNode* node, const char* field);

    testsupport::ScratchDir dir{"media"};
    MvManualClock* clock = nullptr;
};

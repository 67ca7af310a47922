#pragma once
// A sound renderer for tests: it remembers every call and the values now in
// force. MvManager::useRecordingSoundRenderers makes players use it.

#include <mediacore/MvSoundRenderer.h>

#include <mutex>
#include <string>
#include <vector>

class MvRecordingSoundRenderer : public MvSoundRenderer {
public:
    struct Call {
        std::string operation;  // "setPosition", "setVolume", ...
        float values[3];        // what the call was given (unused ones 0)
    };
    struct Settings {
        float position[3] = {0, 0, 0};
        float volume = 1;
        float pan = 0;
        float priority = 0;
        int spatialize = 1;
    };

    // A renderer that cannot pan answers setPan with kMvCannotPan.
    explicit MvRecordingSoundRenderer(bool canPan = true) : canPan_(canPan) {}

    int setPosition(float x, float y, float z) override;
    int setVolume(float volume) override;
    int setPan(float pan) override;
    int setPriority(float priority) override;
    int setSpatialize(int on) override;

    std::vector<Call> calls() const;
    Settings settings() const;
    void clear();

private:
    void record(const char* operation, float a, float b = 0, float c = 0);

    const bool canPan_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    Settings settings_;
};

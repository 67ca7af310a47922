#pragma once
// Players for tests, whose answers follow a script: installed with
// MvManager::usePlayerFactory, they stand in for the movie decoder this
// build lacks. Each player answers from its own media thread; startUp (and
// prefetch) delivers one frame with a test pattern (pixel x, y is x, y,
// x + y in each format's byte order) to the renderer connected to its
// "Video" output, or to a renderer of its own that getVideoRenderer answers.

#include <mediacore/MvEvent.h>
#include <mediacore/MvPlayer.h>

#include <atomic>
#include <vector>

struct MvPlayerScript {
    int listenerEvent = kMvEventPrefetched;  // answer to setEventListener; 0: none
    int listenerCode = kMvPrefetchBothFine;
    int startUpEvent = kMvEventFrameSync;  // answer to startUp; 0: none
    int frameWidth = 160;                  // 0: no picture
    int frameHeight = 120;
    int pixelFormat = 0;
};

class MvScriptedPlayerFactory : public MvPlayerFactory {
public:
    explicit MvScriptedPlayerFactory(const MvPlayerScript& script) : script_(script) {}
    int build(MvManager* manager, MvPullDataSource* source, MvPlayer** player) override;
    int getBuiltCount() const { return built_.load(); }
    // Players built afterwards answer setEventListener with these events, in
    // order, in place of the script's one listener event.
    void setListenerEvents(std::vector<MvEvent> events) { listenerEvents_ = std::move(events); }
    // Non-zero: build answers this media error code and makes no player.
    void setBuildError(int code) { buildError_ = code; }

private:
    MvPlayerScript script_;
    std::vector<MvEvent> listenerEvents_;
    int buildError_ = 0;
    std::atomic<int> built_{0};
};

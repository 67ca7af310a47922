#pragma once
// A node of the media core's graph: a player, or a sound or video renderer
// that takes a player's output. Renderers follow the state of the player
// that feeds them, so that they know when frames reach the screen.

#include <atomic>

// States of a media node.
enum : int {
    kMvStateIdle = 0,
    kMvStatePrefetching = 1,
    kMvStatePrefetched = 2,
    kMvStatePaused = 3,
    kMvStateRunning = 4,
};

class MvNode {
public:
    virtual ~MvNode() = default;

    int getCurrentState() const { return state_.load(); }
    // Set by the core as the player moves; any thread.
    void setCurrentState(int state) { state_.store(state); }

private:
    std::atomic<int> state_{kMvStateIdle};
};

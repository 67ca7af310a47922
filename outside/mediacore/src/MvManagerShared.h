#pragma once
// What a manager shares with its players and supports, which may outlive it:
// the clock, and the players alive (so that pointers handed back to the
// manager are checked before use).

#include <mediacore/MvClock.h>

#include <portthread/KqrWaitNotify.h>

#include <memory>
#include <mutex>
#include <set>

class MvPlayer;

struct MvManagerShared {
    std::shared_ptr<MvClock> clock;
    std::mutex mutex;
    std::set<MvPlayer*> players;
    // Held across each call of a producer into a renderer's frames.
    KqrWaitNotify frameLock;

    // The player with a reference for the caller, null when it is unknown
    // or already going.
    MvPlayer* claim(MvPlayer* player);
};

// How players render sound (MvManager::useRecordingSoundRenderers).
struct MvSoundRendererChoice {
    bool recording;
    bool canPan;
};
MvSoundRendererChoice mvSoundRendererChoice();

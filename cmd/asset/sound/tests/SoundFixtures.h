#pragma once
// What the sound library's tests share: a scripted media core installed for
// one test, a duration finder that waits on the test's terms, a PCM WAV
// written by hand, and the ids of the messages the user was shown.

#include <mediacore/MvEvent.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvScriptedPlayer.h>
#include <platformui_testing/Harness.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>
#include <sound/KxDurationFinder.h>

#include "SoundWav.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soundtest {

inline MvTime mediaTime(int32_t seconds, int32_t microseconds) {
    MvTime time;
    time.seconds = seconds;
    time.microseconds = microseconds;
    return time;
}

// Players whose answer to a new listener is `events`; none at all when it
// is empty. Uninstalled when it goes.
class ScriptedCore {
public:
    explicit ScriptedCore(std::vector<MvEvent> events, int buildError = 0)
        : factory(silentScript()) {
        factory.setListenerEvents(std::move(events));
        factory.setBuildError(buildError);
        MvManager::usePlayerFactory(&factory);
    }
    ~ScriptedCore() { MvManager::usePlayerFactory(nullptr); }
    ScriptedCore(const ScriptedCore&) = delete;
    ScriptedCore& operator=(const ScriptedCore&) = delete;
    int built() const { return factory.getBuiltCount(); }

private:
    static MvPlayerScript silentScript() {
        MvPlayerScript script;
        script.listenerEvent = 0;
        script.startUpEvent = 0;
        script.frameWidth = 0;
        return script;
    }
    MvScriptedPlayerFactory factory;
};

// A finder whose wait is the test's: it notes each limit asked for and
// either runs out at once (`timeOut`) or waits for the core's answer, with
// a bound so that a broken finder fails instead of hanging.
struct TestFinder {
    TestFinder() {
        finder.setWait([this](KqrSyncLock& lock, int32_t milliseconds) -> uint32_t {
            asked.push_back(milliseconds);
            return timeOut ? kKqrTimedOut : lock.wait(10000);
        });
    }
    KxDurationFinder finder{nullptr};
    std::vector<int32_t> asked;
    bool timeOut = false;
};

// The ids of the messages of `module` shown so far.
inline std::vector<std::string> shownIds(plat::ui::testing::Harness& harness,
                                         const std::string& module) {
    std::vector<std::string> ids;
    for (const auto& shown : harness.prompts().shown())
        if (shown.request.source.module == module) ids.push_back(shown.request.source.name);
    return ids;
}

}  // namespace soundtest

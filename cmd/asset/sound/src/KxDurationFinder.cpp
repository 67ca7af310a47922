/*
 * Turns the media core's asynchronous events into one blocking answer. getDuration builds a
 * player, attaches this object as its listener and sleeps on the lock until eventCallback signals
 * or the limit passes. The calling thread and the core's threads share status, duration and the
 * flags under eventMutex. The status left behind is what decipherErrorMessage later turns into a
 * posted message.
 */
#include <managers/KxErrorMgr.h>
#include <mediacore/MvFilenameDataSource.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvWin32Window.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>
#include <sound/KxDurationFinder.h>

#include <utility>

KxDurationFinder::KxDurationFinder(void* handle) : windowHandle(handle) {
    duration.seconds = -1;
    manager = MvManager::createManager(KqrThreadManager::getThreadManager());
    window = new MvWin32Window(windowHandle);
    // The manager keeps the window from here on.
    manager->setWindow(window);
    manager->setUp(kMvSetUpSound);
    lock = KqrSyncLock::create();
    wait = [](KqrSyncLock& held, int32_t milliseconds) { return held.wait(milliseconds); };
}

KxDurationFinder::~KxDurationFinder() {
    if (player != nullptr) {
        manager->releasePlayer(player);
        player = nullptr;
    }
    delete source;
    source = nullptr;
    delete manager;
    manager = nullptr;
    delete lock;
    lock = nullptr;
}

void KxDurationFinder::setWait(Wait w) { wait = std::move(w); }

int KxDurationFinder::getStatus() const {
    std::lock_guard<std::mutex> held(eventMutex);
    return status;
}

double KxDurationFinder::getDuration(const char* path) {
    if (path == nullptr || *path == '\0' || manager == nullptr || lock == nullptr) {
        std::lock_guard<std::mutex> held(eventMutex);
        status = kStatusNoPlayer;
        return -1;
    }
    source = new MvFilenameDataSource(path);
    if (manager->buildPlayer(source, &player) != kMvOk || player == nullptr) {
        // No player holds the source: it is ours to let go.
        player = nullptr;
        delete source;
        source = nullptr;
        std::lock_guard<std::mutex> held(eventMutex);
        status = kStatusNoPlayer;
        return -1;
    }
    {
        std::lock_guard<std::mutex> held(eventMutex);
        status = kStatusOk;
        duration = MvTime();
        duration.seconds = -1;
        gotDuration = false;
        woken = false;
        measuring = true;
    }
    // The flags must be reset before the listener is attached, since events may arrive at once and
    // eventCallback drops them while measuring is false.
    player->setEventListener(this);
    // The answer is ignored because a timeout and a wake-up continue alike; gotDuration decides
    // the outcome. The mutex is free here so that eventCallback can get in.
    wait(*lock, kWaitMilliseconds);

    // Releasing waits for an event being delivered, so a length sent in the
    // same breath as "ready" still counts; nothing arrives afterwards.
    MvPlayer* done = std::exchange(player, nullptr);
    // eventMutex must not be held across this call: it waits for a running callback, which itself
    // needs the mutex.
    manager->releasePlayer(done);
    delete source;
    source = nullptr;
    // A wake-up that came as the wait ran out must not end the next one.
    lock->wait(0);

    std::lock_guard<std::mutex> held(eventMutex);
    measuring = false;
    if (!gotDuration) {
        // A measurement without a length is a failure the user hears of.
        if (status == kStatusOk) status = kStatusNoDuration;
        return -1;
    }
    // For example, 12 seconds and 500000 microseconds give 12.5.
    return duration.seconds + duration.microseconds * 0.000001;
}

void KxDurationFinder::eventCallback(MvEvent* event) {
    if (event == nullptr) return;
    std::lock_guard<std::mutex> held(eventMutex);
    if (!measuring) return;
    bool wake = false;
    switch (event->getType()) {
        case kMvEventError:
            status = event->getCode();
            wake = true;
            break;
        case kMvEventDuration:
            // A length alone does not wake the caller; one that follows "ready" is still stored
            // because measuring stays true until the player is released.
            duration = event->getTime();
            gotDuration = true;
            break;
        case kMvEventPrefetched: wake = true; break;
        default: break;
    }
    // At most one signal goes out per measurement: error 678 followed by "ready" signals once,
    // leaving no second wake-up behind.
    if (wake && !woken) {
        woken = true;
        lock->signal();
    }
}

unsigned long KxDurationFinder::messageFor(int code) {
    switch (code) {
        case kStatusOk: return 0;
        case kStatusNoPlayer: return 19;
        case 516: return 22;
        case 517: return 24;
        case 676: return 18;
        case 678: return 13;
        case 681: return 14;
        case 1075: return 20;
        case 1076: return 21;
        case 1077: return 23;
        case 1088: return 13;
        case 1089: return 17;
        case 1090: return 15;
        case 1091: return 16;
        // kStatusNoDuration ends here too, together with core error codes that have no text of
        // their own.
        default: return 25;
    }
}

void KxDurationFinder::decipherErrorMessage(const QbString& path) const {
    const unsigned long message = messageFor(getStatus());
    if (message == 0) return;
    KxErrorMgr::postErrorMessage(QbString("sound"), message, QbCharString(path), 0);
}

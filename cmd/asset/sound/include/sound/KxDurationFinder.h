#pragma once
// Measures how long a sound file plays: opens it through the media core,
// waits (20 s at most) for the core to report its length and answers it in
// seconds. The document owns one and measures one file at a time with it;
// the core's events may arrive on its own threads.

#include <basics/QbString.h>
#include <mediacore/MvEvent.h>
#include <mediacore/MvTime.h>

#include <cstdint>
#include <functional>
#include <mutex>

class KqrSyncLock;
class MvFilenameDataSource;
class MvManager;
class MvPlayer;
class MvWin32Window;

class KxDurationFinder : public MvEventListener {
public:
    // The status when nothing went wrong, when no player could be made for
    // the file, and when the core gave no length (time ran out, or it was
    // ready without one).
    static constexpr int kStatusOk = 1;
    static constexpr int kStatusNoPlayer = 515;
    static constexpr int kStatusNoDuration = 2;
    static constexpr int32_t kWaitMilliseconds = 20000;

    // How the finder waits on its lock: the lock and the limit in
    // milliseconds; answers 0 when signalled, kKqrTimedOut otherwise.
    using Wait = std::function<uint32_t(KqrSyncLock& lock, int32_t milliseconds)>;

    explicit KxDurationFinder(void* windowHandle);
    ~KxDurationFinder() override;
    KxDurationFinder(const KxDurationFinder&) = delete;
    KxDurationFinder& operator=(const KxDurationFinder&) = delete;

    // The length in seconds, or -1 (see getStatus). Blocks the calling
    // thread until the core has answered or the wait has run out.
    double getDuration(const char* path);
    // Posts the message of the current status (none for kStatusOk), the path
    // as its argument.
    void decipherErrorMessage(const QbString& path) const;
    int getStatus() const;
    // The string of module "sound" posted for a status; 0 for none.
    static unsigned long messageFor(int status);

    // Tests wait on a manual clock of their own.
    void setWait(Wait wait);

    void eventCallback(MvEvent* event) override;

private:
    MvManager* manager = nullptr;
    MvPlayer* player = nullptr;
    MvFilenameDataSource* source = nullptr;
    MvWin32Window* window = nullptr;
    KqrSyncLock* lock = nullptr;
    MvTime duration;
    int status = kStatusOk;
    void* windowHandle = nullptr;

    Wait wait;
    // Guards what the core's threads touch: the measured values and whether
    // a measurement takes events and may still wake the caller.
    mutable std::mutex eventMutex;
    bool measuring = false;
    bool woken = false;
    bool gotDuration = false;
};

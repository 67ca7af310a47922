#pragma once
// The lock around every call of the preview's external-authoring client. A
// call into the player control may let the user-interface thread handle
// messages while it waits; a handler that starts a second call then finds
// the lock held by its own thread and is refused (logged), where a plain
// recursive lock would let it in. Other threads wait for the holder.

#include <mutex>
#include <thread>

class KxPreviewMutex {
public:
    KxPreviewMutex() = default;
    virtual ~KxPreviewMutex();
    KxPreviewMutex(const KxPreviewMutex&) = delete;
    KxPreviewMutex& operator=(const KxPreviewMutex&) = delete;

    // False, with one log line, when the calling thread holds it already.
    bool lock();
    // Releases it when the calling thread holds it; otherwise nothing.
    void unlock();

private:
    std::recursive_mutex section;
    int locked = 0;  // changed only by the holder, inside the section
    std::thread::id holder;
};

// Holds the mutex for one scope: the lock goes on every way out.
class KxPreviewLocker {
public:
    explicit KxPreviewLocker(KxPreviewMutex* lock) : mutex(lock) {}
    virtual ~KxPreviewLocker();
    KxPreviewLocker(const KxPreviewLocker&) = delete;
    KxPreviewLocker& operator=(const KxPreviewLocker&) = delete;

    // False when this locker holds it already, has no mutex, or is refused.
    bool lock();

private:
    int held = 0;
    KxPreviewMutex* mutex;
};

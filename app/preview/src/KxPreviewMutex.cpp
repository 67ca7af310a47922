#include <velorapreview/KxPreviewMutex.h>

#include <cstdio>

KxPreviewMutex::~KxPreviewMutex() { unlock(); }

bool KxPreviewMutex::lock() {
    section.lock();
    if (locked) {
        // Only the holder gets past the section while the flag is set.
        std::fputs("KxPreviewMutex ERROR: Refusing lock since already locked by this thread.\n",
                   stderr);
        section.unlock();
        return false;
    }
    locked = 1;
    holder = std::this_thread::get_id();
    return true;
}

void KxPreviewMutex::unlock() {
    // Leaving a section this thread did not enter would be undefined.
    if (!section.try_lock()) return;
    const bool mine = locked && holder == std::this_thread::get_id();
    if (mine) {
        locked = 0;
        holder = {};
        section.unlock();
    }
    section.unlock();
}

KxPreviewLocker::~KxPreviewLocker() {
    if (!held) return;
    held = 0;
    mutex->unlock();
}

bool KxPreviewLocker::lock() {
    if (held || !mutex || !mutex->lock()) return false;
    held = 1;
    return true;
}

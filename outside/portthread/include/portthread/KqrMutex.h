#pragma once
// A mutex that its owner may lock again (as system mutexes allow); each lock
// needs its unlock.

#include <mutex>

class KqrMutex {
public:
    static KqrMutex* create();  // null when none can be made
    ~KqrMutex();
    void lock();
    void unlock();

private:
    KqrMutex() = default;
    std::recursive_mutex mutex_;
};

#pragma once
// Shared ownership of media core objects: the creator holds the first
// reference, and the object goes when the last one is given back.

#include <atomic>

class MvRefCount {
public:
    void ref() { ++count_; }
    void unref() {
        if (--count_ == 0) delete this;
    }
    int getRefCount() const { return count_; }
    // Takes a reference unless the object is already going; true when taken.
    bool refIfAlive() {
        int n = count_.load();
        while (n > 0)
            if (count_.compare_exchange_weak(n, n + 1)) return true;
        return false;
    }

protected:
    MvRefCount() = default;
    virtual ~MvRefCount() = default;
    MvRefCount(const MvRefCount&) = delete;
    MvRefCount& operator=(const MvRefCount&) = delete;

private:
    std::atomic<int> count_{1};
};

#pragma once
// Ordered list of (function, user data) pairs called with one argument;
// draggers, selections and managers keep their callbacks in one.

#include <scenecore/SbPList.h>

using SoCallbackListCB = void(void* userData, void* callbackData);

class SoCallbackList {
public:
    SoCallbackList() = default;
    ~SoCallbackList();
    SoCallbackList(const SoCallbackList&) = delete;
    SoCallbackList& operator=(const SoCallbackList&) = delete;

    // A null function is ignored; duplicates are kept.
    void addCallback(SoCallbackListCB* f, void* userData = nullptr);
    // Removes the first pair equal in both.
    void removeCallback(SoCallbackListCB* f, void* userData = nullptr);
    void clearCallbacks();
    int getNumCallbacks() const { return list_.getLength(); }
    // Calls every pair in order. Callbacks may add to the list but not remove.
    void invokeCallbacks(void* callbackData);

private:
    struct Record {
        SoCallbackListCB* func;
        void* userData;
    };
    SbPList list_;
};

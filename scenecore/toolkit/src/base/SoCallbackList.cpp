/*
 * Owns one heap-allocated Record per registered function and data pair and calls them in list
 * order.
 */
#include <scenecore/SoCallbackList.h>

SoCallbackList::~SoCallbackList() { clearCallbacks(); }

void SoCallbackList::addCallback(SoCallbackListCB* f, void* userData) {
    if (f != nullptr) list_.append(new Record{f, userData});
}

// Both function and data must match, and only the first match goes, so a pair added twice needs
// two removals.
void SoCallbackList::removeCallback(SoCallbackListCB* f, void* userData) {
    for (int i = 0; i < list_.getLength(); ++i) {
        Record* r = static_cast<Record*>(list_.get(i));
        if (r->func == f && r->userData == userData) {
            list_.remove(i);
            delete r;
            return;
        }
    }
}

void SoCallbackList::clearCallbacks() {
    for (int i = 0; i < list_.getLength(); ++i) delete static_cast<Record*>(list_.get(i));
    list_.truncate(0);
}

void SoCallbackList::invokeCallbacks(void* callbackData) {
    // The starting count bounds the pass even if callbacks add more, and the second test ends it
    // if they shorten the list.
    int count = list_.getLength();
    for (int i = 0; i < count && i < list_.getLength(); ++i) {
        Record* r = static_cast<Record*>(list_.get(i));
        r->func(r->userData, callbackData);
    }
}

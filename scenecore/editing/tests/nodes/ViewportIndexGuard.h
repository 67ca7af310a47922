#pragma once
// Restores the current viewport index that a test changes.

#include <scenecore/ZvDB.h>

class ViewportIndexGuard {
public:
    ViewportIndexGuard() : saved(ZvDB::getCurrentViewportIndex()) {}
    ~ViewportIndexGuard() { ZvDB::setCurrentViewportIndex(saved); }
    ViewportIndexGuard(const ViewportIndexGuard&) = delete;
    ViewportIndexGuard& operator=(const ViewportIndexGuard&) = delete;

private:
    long saved;
};

/*
 * Keeps the current, previous and primary tool names, a list of disabled tools and the listeners
 * to notify. Setting a name does not notify by itself: callCallbacks is a separate call.
 */
#include <managers/KxToolMgr.h>

const char* const KxToolMgr::gMyName = "KxToolMgr";

void KxToolMgr::addToolChangeCallback(ToolChangeCB* f, void* userData) {
    mygToolChangeCallbacks.push_back({f, userData});
}

void KxToolMgr::removeToolChangeCallback(ToolChangeCB* f, void* userData) {
    for (auto it = mygToolChangeCallbacks.begin(); it != mygToolChangeCallbacks.end(); ++it) {
        if (it->function == f && it->userData == userData) {
            mygToolChangeCallbacks.erase(it);
            return;
        }
    }
}

void KxToolMgr::setCurrentToolName(const QbString& name) {
    mygPreviousToolName = mygCurrentToolName;
    mygCurrentToolName = name;
    mygPrimaryToolName = name;
}

void KxToolMgr::callCallbacks() {
    // A copy: a callback may add or remove callbacks.
    const std::vector<ToolChangeListener> listeners = mygToolChangeCallbacks;
    // A listener removed during the round is still called in it, and one added waits for the next.
    for (const ToolChangeListener& l : listeners) l.function(l.userData);
}

long KxToolMgr::findDisabledTool(const QbString& name) {
    for (size_t i = 0; i < mygDisabledTools.size(); ++i)
        if (mygDisabledTools[i] == name) return static_cast<long>(i);
    return -1;
}

void KxToolMgr::enableTool(const QbString& name, int enable) {
    const long pos = findDisabledTool(name);
    if (pos < 0) {
        if (enable == 0) mygDisabledTools.push_back(name);
        return;
    }
    if (enable == 0) return;
    // The last entry fills the gap, so the list's order is not kept: enabling A in A, B, C leaves
    // C, B.
    mygDisabledTools[static_cast<size_t>(pos)] = mygDisabledTools.back();
    mygDisabledTools.pop_back();
}

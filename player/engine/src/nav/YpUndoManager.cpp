/*
 * Keeps visited camera places on an undo and a redo stack and tells the dashboard, if there is
 * one, when either becomes usable or empty. New places come in through recordUndoPoint(), which
 * also ends the redo history. The push and pop calls touch one stack each, so an undo or redo step
 * can move points between them.
 */
#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpUndoManager.h>

#include <cstdint>
#include <cstdio>

namespace {
constexpr float kSamePlace = 1e-6f;

const char* modeName(int mode) {
    switch (mode) {
        case 0: return "GO";
        case 1: return "EXAMINE";
        case 2: return "NONE";
        default: return "???";
    }
}
}  // namespace

void YpUndoManager::setUndoEnabled(int on) {
    // Stored even without a dashboard, so the flag stays right on its own.
    undoEnabled_ = on;
    if (dashboard_) dashboard_->setUndoEnabled(on);
}

void YpUndoManager::setRedoEnabled(int on) {
    redoEnabled_ = on;
    if (dashboard_) dashboard_->setRedoEnabled(on);
}

void YpUndoManager::recordUndoPoint(const YpUndoPoint& point) {
    // Done before the check for an equal place, so recording the same spot again still discards
    // the redo points.
    if (!redo_.empty()) {
        redo_.clear();
        setRedoEnabled(0);
    }
    // Gravity, mode and viewpoint do not make a place different.
    if (!undo_.empty() && undo_.back().position.equals(point.position, kSamePlace) &&
        undo_.back().orientation.equals(point.orientation, kSamePlace)) {
        return;
    }
    pushUndoPoint(point);
}

// Neither compares places nor clears the redo stack, unlike recordUndoPoint().
void YpUndoManager::pushUndoPoint(const YpUndoPoint& point) {
    undo_.push_back(point);
    setUndoEnabled(1);
}

void YpUndoManager::pushRedoPoint(const YpUndoPoint& point) {
    redo_.push_back(point);
    setRedoEnabled(1);
}

// Returns 1 and fills out, or returns 0 and leaves out as it was.
int YpUndoManager::popUndoPoint(YpUndoPoint& out) {
    int popped = 0;
    if (!undo_.empty()) {
        out = undo_.back();
        undo_.pop_back();
        popped = 1;
    }
    // Tested after the pop, so taking the last point disables undo at once: of two points, the
    // first pop leaves it on and the second turns it off.
    if (undo_.empty()) setUndoEnabled(0);
    return popped;
}

int YpUndoManager::popRedoPoint(YpUndoPoint& out) {
    int popped = 0;
    if (!redo_.empty()) {
        out = redo_.back();
        redo_.pop_back();
        popped = 1;
    }
    if (redo_.empty()) setRedoEnabled(0);
    return popped;
}

std::string YpUndoManager::listUndoStack() const {
    char line[256];
    std::snprintf(line, sizeof line, "\nUndo stack: (size = %d)", int(undo_.size()));
    std::string text = line;
    // Newest first: three points are listed as 2, marked top, then 1 and 0.
    for (int i = int(undo_.size()) - 1; i >= 0; --i) {
        const YpUndoPoint& p = undo_[size_t(i)];
        char entry[200];
        std::snprintf(entry, sizeof entry,
                      "UndoPoint: ( %.2f %.2f %.2f ) ( %.2f %.2f %.2f  %.2f ) %s / %s (vp %#zx)",
                      p.position.x, p.position.y, p.position.z, p.orientation.x, p.orientation.y,
                      p.orientation.z, p.orientation.angle, modeName(p.majorMode),
                      p.gravity ? "grav" : "float", size_t(uintptr_t(p.viewpoint)));
        // An entry has at most 199 characters, so line has room for it with the prefix and index.
        std::snprintf(line, sizeof line, "\n %s> %d: %s",
                      i == int(undo_.size()) - 1 ? "top" : "   ", i, entry);
        text += line;
    }
    return text;
}

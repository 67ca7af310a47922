#pragma once
// The two stacks of camera places behind the dashboard's Undo Move and Redo
// buttons. The user navigator records a place before every navigation step
// and applies a popped one at the next frame; the dashboard is told when
// either button becomes enabled or disabled.

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <string>
#include <vector>

class YpNode;
class YpNavigatorDashboard;

struct YpUndoPoint {
    KqrVec3f position;        // world coordinates
    KqrRotation orientation;  // world coordinates
    int gravity = 0;
    int majorMode = 2;
    YpNode* viewpoint = nullptr;  // only listed, never followed
};

class YpUndoManager {
public:
    // dashboard may be null; it must outlive the manager otherwise.
    explicit YpUndoManager(YpNavigatorDashboard* dashboard) : dashboard_(dashboard) {}
    void setDashboard(YpNavigatorDashboard* dashboard) { dashboard_ = dashboard; }

    // Empties the redo stack, then pushes the point unless the top of the
    // undo stack has the same position and orientation.
    void recordUndoPoint(const YpUndoPoint& point);
    void pushUndoPoint(const YpUndoPoint& point);
    void pushRedoPoint(const YpUndoPoint& point);
    // 1 with the top point in out, 0 when the stack was empty.
    int popUndoPoint(YpUndoPoint& out);
    int popRedoPoint(YpUndoPoint& out);

    int isUndoEnabled() const { return undoEnabled_; }
    int isRedoEnabled() const { return redoEnabled_; }
    int getUndoDepth() const { return int(undo_.size()); }
    int getRedoDepth() const { return int(redo_.size()); }
    // The undo stack as the debug listing writes it.
    std::string listUndoStack() const;

private:
    void setUndoEnabled(int on);
    void setRedoEnabled(int on);

    YpNavigatorDashboard* dashboard_;
    std::vector<YpUndoPoint> undo_;
    std::vector<YpUndoPoint> redo_;
    int undoEnabled_ = 0;
    int redoEnabled_ = 0;
};

#pragma once
// Action that adds up the triangles, line segments and points of a VRML97
// world (the editor's statistics). Only VRML97 nodes and toolkit groups take
// part; other toolkit nodes count nothing.

#include <scenecore/SoSubAction.h>

class ZvCountAction : public SoAction {
    SO_ACTION_HEADER(ZvCountAction)
    // Stored for the caller; the action itself does not interpret it.
    enum LODChoice { LOD_CURRENT = 0, LOD_HIGHEST = 1, LOD_LOWEST = 2 };

    static void initClass();

    ZvCountAction();
    ~ZvCountAction() override;

    void addTriangles(int count) { triangles_ += count; }
    void addSegments(int count) { segments_ += count; }
    void addPoints(int count) { points_ += count; }
    int getNumTriangles() const { return triangles_; }
    int getNumSegments() const { return segments_; }
    int getNumPoints() const { return points_; }
    // TRUE: culling groups culled at their last render are not counted.
    void setCulling(int flag) { culling_ = flag; }
    int isCulling() const { return culling_; }
    void setLODChoice(LODChoice choice) { lodChoice_ = choice; }
    LODChoice getLODChoice() const { return lodChoice_; }

    // The method for toolkit groups: their children are counted.
    static void countGroup(SoAction* action, SoNode* node);

protected:
    // The totals start again at 0 for every apply.
    void beginTraversal(SoNode* node) override;

private:
    LODChoice lodChoice_ = LOD_CURRENT;
    int culling_ = FALSE;
    int triangles_ = 0;
    int segments_ = 0;
    int points_ = 0;
};

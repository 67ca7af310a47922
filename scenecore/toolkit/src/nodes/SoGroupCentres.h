#pragma once
// The centre of a grouping node's box: the plain mean of the centres its
// children set, each child visited alone so that none is lost.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGetBoundingBoxAction.h>

class SoGroupCentres {
public:
    // Visits children first to last one at a time, keeping the centres they set.
    void visit(SoGetBoundingBoxAction* action, SoChildList* children, int first, int last) {
        for (int i = first; i <= last && !action->hasTerminated(); ++i) {
            children->traverse(action, i);
            if (action->isCenterSet()) {
                add(action->getCenter());
                action->resetCenter();
            }
        }
    }
    void add(const SbVec3f& centre) {
        sum_ += centre;
        ++count_;
    }
    // Sets the mean, already in the box's space, when any child set a centre.
    void finish(SoGetBoundingBoxAction* action) const {
        if (count_ > 0) action->setCenter(sum_ / static_cast<float>(count_), FALSE);
    }

    static void visitAll(SoGetBoundingBoxAction* action, SoChildList* children, int first,
                         int last) {
        SoGroupCentres centres;
        centres.visit(action, children, first, last);
        centres.finish(action);
    }

private:
    SbVec3f sum_{0.0f, 0.0f, 0.0f};
    int count_ = 0;
};

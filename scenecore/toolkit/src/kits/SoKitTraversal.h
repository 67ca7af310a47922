#pragma once
// How kits and list parts, which are not groups, still traverse their
// child lists the way a group does.

#include <scenecore/SoAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>

#include "SoGroupCentres.h"

namespace SoKitTraversal {

// The last child to visit: the last one on the path when in a path.
inline int lastChild(SoAction* action, SoChildList* children, SoAction::PathCode& code) {
    int numIndices;
    const int* indices;
    code = action->getPathCode(numIndices, indices);
    return code == SoAction::PATH_IN ? indices[numIndices - 1] : children->getLength() - 1;
}

inline void doAction(SoAction* action, SoChildList* children) {
    SoAction::PathCode code;
    children->traverse(action, 0, lastChild(action, children, code));
}

// Each child alone, the centre the mean of those the children set.
inline void getBoundingBox(SoGetBoundingBoxAction* action, SoChildList* children) {
    SoAction::PathCode code;
    SoGroupCentres::visitAll(action, children, 0, lastChild(action, children, code));
}

// Only what lies before a path's tail bears on its matrix.
inline void getMatrix(SoGetMatrixAction* action, SoChildList* children) {
    SoAction::PathCode code;
    int last = lastChild(action, children, code);
    if (code == SoAction::PATH_IN || code == SoAction::PATH_OFF)
        children->traverse(action, 0, last);
}

}  // namespace SoKitTraversal

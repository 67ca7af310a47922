#pragma once
// What LOD and Switch share: traversing the one child they show.

#include <scenecore/SoAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/ZvBaseGroup.h>

namespace zvswitching {

// TRUE when the action follows a path that goes on below the node: then
// every child on the path is traversed as a plain node does it.
inline bool followsPathBelow(SoAction* action) {
    int numIndices;
    const int* indices;
    return action->getPathCode(numIndices, indices) == SoAction::PATH_IN;
}

// Whether a render traversal is off its path (then it draws nothing here).
inline bool isOffPath(SoAction* action) { return action->getCurPathCode() == SoAction::PATH_OFF; }

}  // namespace zvswitching

#pragma once
// The points of the profile that bevels 3D text: the first profile node in
// force, with its indices into the profile coordinates expanded.

#include <vector>

#include <scenecore/SbVec2f.h>

class SoNode;
class SoState;

namespace sotext {

// Empty when the node selects no coordinates.
std::vector<SbVec2f> profileVertices(SoState* state, SoNode* profile);

}  // namespace sotext

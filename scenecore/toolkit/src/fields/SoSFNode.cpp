#include <scenecore/SoMFNode.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFNode.h>

#include "SoObjectFieldSource.h"

namespace {
// Writing a node in the counting stage counts it and what it holds.
void countNode(SoOutput* out, SoNode* node) { node->writeInstance(out); }
}  // namespace

SO_OBJECT_FIELD_SOURCE(Node, countNode)

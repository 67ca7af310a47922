#pragma once
// The node of a face set's node field when it is of the wanted type.

#include <scenecore/ZvSFNode.h>

template <class Node>
Node* pepRealNode(const ZvSFNode& field) {
    SoNode* node = field.getRealValue();
    return node != nullptr && node->isOfType(Node::getClassTypeId()) ? static_cast<Node*>(node)
                                                                     : nullptr;
}

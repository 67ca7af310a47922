#pragma once
// Every node of a type below a root in traversal order, nodes inside
// node-valued fields and unused children included; a shared node is listed
// at each place it is used.

#include <scenecore/SoType.h>

#include <vector>

class SoNode;

std::vector<SoNode*> prFindAll(SoNode* root, SoType type);

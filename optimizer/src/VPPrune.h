#pragma once
// Operations of the pruning passes that the event cascade uses too.

#include <string>
#include <unordered_set>
#include <vector>

#include <sceneslimcore/VPModel.h>

class VPScene;

using VPKeptNames = std::unordered_set<std::string>;

// DEF names that something other than a route or USE may name: Viewpoints
// (a "#name" in a URL selects them), "#name" fragments of the world's URL
// strings, and every string a Script holds or writes.
VPKeptNames collectKeptNames(VPScene& scene);

// Whether the nodes can go without changing what the world does: nothing in
// them sends or receives events, runs a script, binds, or is named from
// outside, and none is of an external type whose workings are unseen.
bool isInert(const std::vector<VPNode*>& nodes, const VPKeptNames& kept);

// Removes a node's setting of `field` (with `interfaceField`, only the one IS
// connected to it); whether it was found.
bool removeSetting(VPNode* node, VPField* field, VPField* interfaceField);
void unlinkIsLink(VPNode* node, VPNodeField* entry);
void releaseNode(VPNode* node);
void unlinkRoute(VPRoute* route);

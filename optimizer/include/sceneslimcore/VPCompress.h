#pragma once
// The passes that change the world between reading and writing, and the field
// lookups they share with the cascade, the script bridge and the writer. The
// scan pass records IS connections, parses every Script's program and gives
// each instance of a user PROTO its own copy of the body for the cascade.

#include <string_view>
#include <vector>

#include <sceneslimcore/VPModel.h>

class VPScene;

// The scan pass: runs once, right after parsing.
void scanScene(VPScene& scene);

// Every pass between reading and writing, in the program's order: the scan,
// PROTO default adoption, the event cascade, then the three pruning passes.
void optimiseScene(VPScene& scene);

// Pruning passes, in the order the program runs them around the cascade.
void adoptProtoDefaults(VPScene& scene);
void pruneProtoInterfaces(VPScene& scene);
void pruneSwitches(VPScene& scene);
void dropDefNames(VPScene& scene);

// The first setting whose field is called `name`, or whose exposedField
// `name` addresses as "set_x" or "x_changed"; nullptr if none.
VPNodeField* matchFieldName(std::string_view name, const std::vector<VPNodeField*>& settings);
// The declaration of the field `name` for `node`: a PROTO's interface; for a
// Script or other node its type's declaration, then a Script's own interface.
VPNodeField* findFieldDecl(VPNode* node, std::string_view name);
// The node's own entry for `field` (then a Script's own interface); nullptr if none.
VPNodeField* findField(VPNode* node, VPField* field);
// The entry holding the value `field` has on `node`: its own setting, the
// enclosing prototype's interface entry it is IS-connected to, or the type's default.
VPNodeField* effectiveSetting(VPNode* node, VPField* field);
// Whether two entries hold equal values (node values have no equality).
bool sameValue(const VPNodeField* a, const VPNodeField* b);

#pragma once
// The rule every property node follows for one property: an ignored field
// or an override set above leaves the property alone; a node marked
// override sets the override, so nodes below cannot change it.

#include <scenecore/SoField.h>
#include <scenecore/SoNode.h>

class SoState;

using SoOverrideGetter = SbBool (*)(SoState*);
using SoOverrideSetter = void (*)(SoState*, SoNode*, SbBool);

inline bool soMaySet(SoState* state, SoNode* node, const SoField& field, SoOverrideGetter isSet,
                     SoOverrideSetter set) {
    if (field.isIgnored() || isSet(state)) return false;
    if (node->isOverride()) set(state, node, TRUE);
    return true;
}

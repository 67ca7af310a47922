#pragma once
// The PROTO instances of the initiators: the mouse initiator's
// "MouseInitiator", fed by its asset's touch sensor, and the two "OnLoad"
// instances of the on-load initiator, which the effect manager leaves where
// the initiator puts them (insertion type 2).

#include <initiator/KxSubEffectFamily.h>

KX_FAMILY_SUBEFFECT(KxMouseSubEffect, INSERT_0);
KX_FAMILY_SUBEFFECT(KxOnLoadSubEffect, INSERT_2);

/*
 * Instantiates the hand-roll library, with a page where button 1401 stands for moveOrJump 0 and
 * 1400 for 1.
 */
#include <handroll/KxHandEffectImpl.h>
#include <handroll/KxHandRollEffect.h>

KX_HAND_LIBRARY_SOURCE(HandRoll, "handroll", "handRollProto.wrl", "HandRoll",
                       (KxHandPropPage::Layout{KxHandRollPropPage::templateId, 1401, 1400,
                                               "moveOrJump", 5, 6}));

/*
 * Instantiates the hand-twist library, with a page where button 1481 stands for moveOrJump 0 and
 * 1480 for 1.
 */
#include <handroll/KxHandEffectImpl.h>
#include <handtwist/KxHandTwistEffect.h>

KX_HAND_LIBRARY_SOURCE(HandTwist, "handtwist", "handTwistProto.wrl", "HandTwist",
                       (KxHandPropPage::Layout{KxHandTwistPropPage::templateId, 1481, 1480,
                                               "moveOrJump", 5, 6}));

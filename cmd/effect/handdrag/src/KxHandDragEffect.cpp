/*
 * Expands the shared hand-effect macro into the hand-drag library's members and start-up
 * registration.
 */
#include <handdrag/KxHandDragEffect.h>
#include <handroll/KxHandEffectImpl.h>

KX_HAND_LIBRARY_SOURCE(HandDrag, "handdrag", "handDragProto.wrl", "HandDrag",
                       (KxHandPropPage::Layout{KxHandDragPropPage::templateId, 1242, 1241,
                                               "behaviorType", 7, 8}));

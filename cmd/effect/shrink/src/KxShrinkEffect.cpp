/*
 * Registers the shrink effect with its create command; the behaviour comes from the
 * KxGrowShrinkEffect template, which kGrow = false turns to shrinking.
 */
#include <shrink/KxShrinkEffect.h>

KX_ELEMENT_SOURCE(KxShrinkEffect, KxUsesTimerEffect, &KxShrinkEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxShrinkDll, "shrink", 2, KxShrinkEffect, KxCreateShrinkCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateShrinkCmd);

KxShrinkEffect::KxShrinkEffect(KxMetaMgr* meta) : KxGrowShrinkEffect(meta) { buildEffect(); }

KxElement* KxShrinkEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxShrinkEffect(meta);
}

/*
 * Defines the grow effect's element type, library registration and create command; constructing an
 * effect builds its parts at once through buildEffect.
 */
#include <grow/KxGrowEffect.h>

KX_ELEMENT_SOURCE(KxGrowEffect, KxUsesTimerEffect, &KxGrowEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxGrowDll, "grow", 2, KxGrowEffect, KxCreateGrowCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateGrowCmd);

KxGrowEffect::KxGrowEffect(KxMetaMgr* meta) : KxGrowShrinkEffect(meta) { buildEffect(); }

KxElement* KxGrowEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxGrowEffect(meta);
}

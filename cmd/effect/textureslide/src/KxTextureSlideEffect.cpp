/*
 * Registers the texture slide effect, its create command and its sub-effect, and builds the effect
 * on construction; unlike the shake, it adds no clock or route code of its own.
 */
#include <textureslide/KxTextureSlideEffect.h>

KX_MOTION_SUBEFFECT_SOURCE(KxTextureSlideSubEffect, "textureSlideProto.wrl", "TextureSlide",
                           KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxTextureSlideEffect, KxUsesTimerEffect, &KxTextureSlideEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxTextureSlideDll, "textureslide", 2, KxTextureSlideEffect,
                  KxCreateTextureSlideCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateTextureSlideCmd);

KxTextureSlideEffect::KxTextureSlideEffect(KxMetaMgr* meta) : KxTextureTimedEffect(meta) {
    buildEffect();
}

KxElement* KxTextureSlideEffect::createInstance(KxMetaMgr* meta) {
    // Returns null when memory runs out, without throwing.
    return new (std::nothrow) KxTextureSlideEffect(meta);
}

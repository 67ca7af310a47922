#include <texturesway/KxTextureSwayEffect.h>

KX_MOTION_SUBEFFECT_SOURCE_OF(KxTextureSwaySubEffect, KxTextureCentreSubEffect,
                              "textureSwayProto.wrl", "TextureSway", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxTextureSwayEffect, KxUsesTimerEffect, &KxTextureSwayEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxTextureSwayDll, "texturesway", 2, KxTextureSwayEffect,
                  KxCreateTextureSwayCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateTextureSwayCmd);

KxTextureSwayEffect::KxTextureSwayEffect(KxMetaMgr* meta) : KxTexturePinEffect(meta) {
    buildEffect();
}

KxElement* KxTextureSwayEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxTextureSwayEffect(meta);
}

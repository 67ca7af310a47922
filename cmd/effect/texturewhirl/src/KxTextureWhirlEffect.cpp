#include <texturewhirl/KxTextureWhirlEffect.h>

KX_MOTION_SUBEFFECT_SOURCE_OF(KxTextureWhirlSubEffect, KxTextureCentreSubEffect,
                              "textureWhirlProto.wrl", "TextureWhirl", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxTextureWhirlEffect, KxUsesTimerEffect, &KxTextureWhirlEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxTextureWhirlDll, "texturewhirl", 2, KxTextureWhirlEffect,
                  KxCreateTextureWhirlCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateTextureWhirlCmd);

KxTextureWhirlEffect::KxTextureWhirlEffect(KxMetaMgr* meta) : KxTexturePinEffect(meta) {
    buildEffect();
}

KxElement* KxTextureWhirlEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxTextureWhirlEffect(meta);
}

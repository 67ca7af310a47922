/*
 * Registers the texture shake effect, its create command and its sub-effect, which is tied to the
 * TextureShake PROTO. The constructor builds the effect at once; addInternalRoutes then supplies
 * what is special to the shake, its clock cycle and its routes.
 */
#include <textureshake/KxTextureShakeEffect.h>

KX_MOTION_SUBEFFECT_SOURCE_OF(KxTextureShakeSubEffect, KxTextureCentreSubEffect,
                              "textureShakeProto.wrl", "TextureShake", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxTextureShakeEffect, KxUsesTimerEffect, &KxTextureShakeEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxTextureShakeDll, "textureshake", 2, KxTextureShakeEffect,
                  KxCreateTextureShakeCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateTextureShakeCmd);

KxTextureShakeEffect::KxTextureShakeEffect(KxMetaMgr* meta) : KxTexturePinEffect(meta) {
    buildEffect();
}

KxElement* KxTextureShakeEffect::createInstance(KxMetaMgr* meta) {
    // A failed allocation gives the caller null instead of an exception.
    return new (std::nothrow) KxTextureShakeEffect(meta);
}

void KxTextureShakeEffect::addInternalRoutes() {
    KxOscillation::setUpClock(*this, KxOscillation::kShakeCycle);
    KxMotionFrame::addRoutes(*this, KxOscillation::routes(true));
}

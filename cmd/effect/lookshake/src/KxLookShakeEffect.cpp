/*
 * Defines the look shake effect and its property page on top of the shared look classes.
 * Construction builds the effect and then starts listening for appearance changes; the page
 * repaints the preview when it is given an effect.
 */
#include <lookshake/KxLookShakeEffect.h>

KX_MOTION_SUBEFFECT_SOURCE_OF(KxLookShakeSubEffect, KxLookCentreSubEffect, "lookShakeProto.wrl",
                              "LookShake", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxLookShakeEffect, KxUsesTimerEffect, &KxLookShakeEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterLookShakeDll, "lookshake", KxLookShakeEffect::kNameId, KxLookShakeEffect,
                  KxCreateLookShakeCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateLookShakeCmd);

KxLookShakeEffect::KxLookShakeEffect(KxMetaMgr* meta) : KxLookOscillationEffect(meta) {
    buildEffect();
    // Must follow buildEffect, since listening starts only for an effect that was built
    // successfully.
    listen();
}

KxElement* KxLookShakeEffect::createInstance(KxMetaMgr* meta) {
    // Gives null instead of throwing when memory runs out.
    return new (std::nothrow) KxLookShakeEffect(meta);
}

bool KxLookShakePropPage::onCommand(plat::ui::ControlId id, int code) {
    if (id == kAppearanceButton && code == plat::ui::code::Clicked) {
        KxLookTargets::showInspector(getEffect());
        return true;
    }
    return KxShakePropPage::onCommand(id, code);
}

void KxLookShakePropPage::setEffect(KxEffect* shown) {
    KxShakePropPage::setEffect(shown);
    // Repaints only if that effect is previewing; null or another kind of effect is skipped.
    if (auto* look = dynamic_cast<KxLookShakeEffect*>(shown)) look->updateAssetAppearance();
}

/*
 * Supplies the look sway effect: its sub-effect, registration, create command, construction and
 * the property page's reactions. What the effect does while running comes from its oscillation
 * base class.
 */
#include <looksway/KxLookSwayEffect.h>

KX_MOTION_SUBEFFECT_SOURCE_OF(KxLookSwaySubEffect, KxLookCentreSubEffect, "lookSwayProto.wrl",
                              "LookSway", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxLookSwayEffect, KxUsesTimerEffect, &KxLookSwayEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterLookSwayDll, "looksway", KxLookSwayEffect::kNameId, KxLookSwayEffect,
                  KxCreateLookSwayCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateLookSwayCmd);

KxLookSwayEffect::KxLookSwayEffect(KxMetaMgr* meta) : KxLookOscillationEffect(meta) {
    // Called here and not in a base constructor, where virtual calls would not yet reach this
    // class's overrides.
    buildEffect();
    listen();
}

KxElement* KxLookSwayEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxLookSwayEffect(meta);
}

void KxLookSwayPropPage::setEffect(KxEffect* shown) {
    effect = shown;
    // The cast yields null for a null or differently typed effect, which is then stored without a
    // refresh.
    if (auto* look = dynamic_cast<KxLookSwayEffect*>(shown)) look->updateAssetAppearance();
}

bool KxLookSwayPropPage::onCommand(plat::ui::ControlId id, int code) {
    if (id == kAppearanceButton && code == plat::ui::code::Clicked) {
        KxLookTargets::showInspector(effect);
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

/*
 * Registers the smooth size sway and builds it on the shared oscillation effect, which does the
 * attaching and dragger work, leaving only the PROTO, names and page limits here.
 */
#include <sizesway/KxSizeSwayEffect.h>

KX_MOTION_SUBEFFECT_SOURCE(KxSizeSwaySubEffect, "sizeSwayProto.wrl", "SizeSway",
                           KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxSizeSwayEffect, KxUsesTimerEffect, &KxSizeSwayEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterSizeSwayDll, "sizesway", KxSizeSwayEffect::kNameId, KxSizeSwayEffect,
                  KxCreateSizeSwayCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateSizeSwayCmd);

KxSizeSwayEffect::KxSizeSwayEffect(KxMetaMgr* meta) : KxSizeOscillationEffect(meta) {
    buildEffect();
}

KxElement* KxSizeSwayEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSizeSwayEffect(meta);
}

// Limits are in percent, the field in fractions: 25 is stored as 0.25 and the top value, 10000, as
// 100.
KxSizeSwayPropPage::KxSizeSwayPropPage(const QbString& module)
    : KxSizeAmountPropPage(module, templateId,
                           {kAmount, KxSizeSwayEffect::kAmountField, 0.01f, 10000.0f, 6, 7}) {}

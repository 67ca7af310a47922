/*
 * Supplies what the random size shake adds to the shared oscillation effect: its PROTO, its
 * default centre and a page with two controls. The page base class handles the smoothness, while
 * the amount edit is a separate member that must be passed each page event by hand. Both end up in
 * the effect's property table.
 */
#include <sizeshake/KxSizeShakeEffect.h>

#include <framework/KxAsset.h>
#include <scenecore/ZvTransform.h>

namespace plui = plat::ui;

KX_MOTION_SUBEFFECT_SOURCE(KxSizeShakeSubEffect, "sizeShakeProto.wrl", "SizeShake",
                           KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxSizeShakeEffect, KxUsesTimerEffect, &KxSizeShakeEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterSizeShakeDll, "sizeshake", KxSizeShakeEffect::kNameId, KxSizeShakeEffect,
                  KxCreateSizeShakeCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateSizeShakeCmd);

KxSizeShakeEffect::KxSizeShakeEffect(KxMetaMgr* meta) : KxSizeOscillationEffect(meta) {
    buildEffect();
}

KxElement* KxSizeShakeEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSizeShakeEffect(meta);
}

int KxSizeShakeEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr;
    // Only a centre still at its default is worked out, so one already set is kept. It comes
    // before the base call so that attaching finds the centre in place.
    if (transform != nullptr && transform->center.isDefault()) asset->setDefaultCenter();
    return KxSizeOscillationEffect::setAsset(asset, slot);
}

KxSizeShakePropPage::KxSizeShakePropPage(const QbString& module)
    : KxShakePropPage(module, templateId, kSmoothness),
      amount({kAmount, KxSizeShakeEffect::kAmountField, 0.01f, 9999.0f, 4, 8}) {}

void KxSizeShakePropPage::setEffect(KxEffect* newEffect) {
    // Without a window showEffect stops before the amount, so it is loaded here for the page to
    // open with.
    if (newEffect != nullptr && !hasWindow()) amount.show(*newEffect);
    KxShakePropPage::setEffect(newEffect);
}

void KxSizeShakePropPage::showEffect() {
    KxShakePropPage::showEffect();
    if (getEffect() == nullptr || !hasWindow()) return;
    amount.show(*getEffect());
    // False sends the values out to the controls rather than reading them in.
    updateData(false);
}

bool KxSizeShakePropPage::onInitDialog() {
    KxShakePropPage::onInitDialog();
    amount.onInitDialog();
    return true;
}

void KxSizeShakePropPage::exchange(plui::Exchange& dx) {
    KxShakePropPage::exchange(dx);
    amount.exchange(dx);
}

bool KxSizeShakePropPage::onCommand(plui::ControlId id, int code) {
    // The amount edit gets the command first; whatever it doesn't handle goes on to the smoothness
    // control's base class.
    if (amount.onCommand(id, code, getEffect(), getDLLName(), getMetaMgr())) return true;
    return KxShakePropPage::onCommand(id, code);
}

void KxSizeShakePropPage::OnChangeScale() {
    if (getEffect() != nullptr) amount.apply(*getEffect(), getDLLName(), getMetaMgr());
}

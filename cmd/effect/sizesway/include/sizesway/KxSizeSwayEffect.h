#pragma once
// The size sway: it scales its asset smoothly up and down by a fraction
// ("waver") of its size along each checked axis, about a centre, once a
// clock cycle. The amount, axes and centre are set with the tri-skewer's
// relative limit markers; the amount also on the page.

#include <sizekit/KxSizeEditing.h>

#include <array>

KX_MOTION_SUBEFFECT(KxSizeSwaySubEffect);

class KxSizeSwayPropPage : public KxSizeAmountPropPage {
public:
    static constexpr unsigned int templateId = 1100;
    static constexpr plat::ui::ControlId kAmount = 1540;
    explicit KxSizeSwayPropPage(const QbString& module);
};

class KxSizeSwayEffect : public KxSizeOscillationEffect<KxSizeSwayEffect, false> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "sizesway";
    static constexpr unsigned int kNameId = 34;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{6};
    static constexpr const char* kAmountField = "waver";
    using SubEffect = KxSizeSwaySubEffect;
    using GenPage = KxSizeSwayPropPage;

    explicit KxSizeSwayEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateSizeSwayCmd, KxSizeSwayEffect);

void RegisterSizeSwayDll();

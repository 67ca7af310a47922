#pragma once
// The size shake: it scales its asset to random sizes within a fraction
// ("jitter") of its size along each checked axis, about a centre, a few
// steps every clock cycle (fewer the smoother). The amount, axes and centre
// are set with the tri-skewer's relative limit markers; the amount and the
// smoothness also on the page.

#include <effectframe/KxShakePropPage.h>
#include <sizekit/KxSizeEditing.h>

#include <array>

KX_MOTION_SUBEFFECT(KxSizeShakeSubEffect);

class KxSizeShakePropPage : public KxShakePropPage {
public:
    static constexpr unsigned int templateId = 640;
    static constexpr plat::ui::ControlId kSmoothness = 1041;
    static constexpr plat::ui::ControlId kAmount = 1040;

    explicit KxSizeShakePropPage(const QbString& module);

    void setEffect(KxEffect* effect) override;
    // The percentage the edit applied.
    void OnChangeScale();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void showEffect() override;

private:
    KxSizeAmountEdit amount;
};

class KxSizeShakeEffect : public KxSizeOscillationEffect<KxSizeShakeEffect, true> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "sizeshake";
    static constexpr unsigned int kNameId = 16;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{6};
    static constexpr const char* kAmountField = "jitter";
    using SubEffect = KxSizeShakeSubEffect;
    using GenPage = KxSizeShakePropPage;

    explicit KxSizeShakeEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    // The asset's centre is worked out first while it is unset.
    int setAsset(KxAsset* asset, uint32_t slot) override;
};

KX_PLUGIN_CREATE_CMD(KxCreateSizeShakeCmd, KxSizeShakeEffect);

void RegisterSizeShakeDll();

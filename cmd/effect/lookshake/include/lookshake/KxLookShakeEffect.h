#pragma once
// The look shake: the switched-on appearance values of its asset jump at
// random between the asset's look and the effect's targets, a few steps a
// cycle (fewer the smoother).

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxShakePropPage.h>
#include <lookshake/KxLookEffect.h>

KX_MOTION_SUBEFFECT_OF(KxLookShakeSubEffect, KxLookCentreSubEffect);

class KxLookShakePropPage : public KxShakePropPage {
public:
    static constexpr unsigned int templateId = 600;
    static constexpr plat::ui::ControlId kSmoothness = 1000;
    static constexpr plat::ui::ControlId kAppearanceButton = 1001;
    explicit KxLookShakePropPage(const QbString& module)
        : KxShakePropPage(module, templateId, kSmoothness) {}
    void setEffect(KxEffect* effect) override;

protected:
    bool onCommand(plat::ui::ControlId id, int code) override;
};

class KxLookShakeEffect : public KxLookOscillationEffect<KxLookShakeEffect, true> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "lookshake";
    static constexpr unsigned int kNameId = 16;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    using SubEffect = KxLookShakeSubEffect;
    using GenPage = KxLookShakePropPage;

    explicit KxLookShakeEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateLookShakeCmd, KxLookShakeEffect);

void RegisterLookShakeDll();

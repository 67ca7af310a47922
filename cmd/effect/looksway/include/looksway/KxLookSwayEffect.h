#pragma once
// The look sway: the switched-on appearance values of its asset swing
// smoothly from the asset's look to the effect's targets and back, once a
// cycle.

#include <effectframe/KxOscillationEditing.h>
#include <lookshake/KxLookEffect.h>
#include <managers/KxCPropertyPage.h>

KX_MOTION_SUBEFFECT_OF(KxLookSwaySubEffect, KxLookCentreSubEffect);

class KxLookSwayPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1060;
    static constexpr plat::ui::ControlId kAppearanceButton = 1500;
    explicit KxLookSwayPropPage(const QbString& module) : KxCPropertyPage(module, templateId, 0) {}
    void setEffect(KxEffect* effect) override;

protected:
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    KxEffect* effect = nullptr;
};

class KxLookSwayEffect : public KxLookOscillationEffect<KxLookSwayEffect, false> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "looksway";
    static constexpr unsigned int kNameId = 36;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    using SubEffect = KxLookSwaySubEffect;
    using GenPage = KxLookSwayPropPage;

    explicit KxLookSwayEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateLookSwayCmd, KxLookSwayEffect);

void RegisterLookSwayDll();

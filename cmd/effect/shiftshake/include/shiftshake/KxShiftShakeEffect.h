#pragma once
// The shift shake: it moves its asset by random offsets, within a limit on
// both sides of each checked axis, every clock cycle a few steps (fewer
// the smoother). The limits and axes are set with the tri-skewer; the
// smoothness on the page.

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxShakePropPage.h>

#include <array>

KX_MOTION_SUBEFFECT(KxShiftShakeSubEffect);

class KxShiftShakePropPage : public KxShakePropPage {
public:
    static constexpr unsigned int templateId = 680;
    static constexpr plat::ui::ControlId kSmoothness = 1080;
    explicit KxShiftShakePropPage(const QbString& module)
        : KxShakePropPage(module, templateId, kSmoothness) {}
};

class KxShiftShakeEffect : public KxSkewerOscillationEffect<KxShiftShakeEffect, true> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "shiftshake";
    static constexpr unsigned int kNameId = 26;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{4};
    static constexpr bool kDefaultCentre = true;
    using SubEffect = KxShiftShakeSubEffect;
    using GenPage = KxShiftShakePropPage;

    explicit KxShiftShakeEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    static KxTriSkewerEditing::Config triSkewerConfig();

    // Limits and checks from the dragger, as one undo step.
    void grabTriSkewerValues() override;

private:
    void configureTriSkewer(KxTriSkewerServices& skewer) override;
};

KX_PLUGIN_CREATE_CMD(KxCreateShiftShakeCmd, KxShiftShakeEffect);

void RegisterKxShiftShakeDll();

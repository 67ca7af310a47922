#pragma once
// The shift sway: it moves its asset smoothly back and forth along one
// axis, within a range on both sides of its place. The axis and range are
// set with the tri-skewer; its page has no controls.

#include <effectframe/KxOscillationEditing.h>
#include <managers/KxCPropertyPage.h>

#include <array>

KX_MOTION_SUBEFFECT(KxShiftSwaySubEffect);

class KxShiftSwayGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1140;
    explicit KxShiftSwayGenPropPage(const QbString& module)
        : KxCPropertyPage(module, templateId, 0) {}
    void setEffect(KxEffect* shown) override { effect = shown; }
    KxEffect* getEffect() const { return effect; }

private:
    KxEffect* effect = nullptr;
};

class KxShiftSwayEffect : public KxSkewerOscillationEffect<KxShiftSwayEffect, false> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "shiftsway";
    static constexpr unsigned int kNameId = 28;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{4};
    static constexpr bool kDefaultCentre = true;
    using SubEffect = KxShiftSwaySubEffect;
    using GenPage = KxShiftSwayGenPropPage;

    explicit KxShiftSwayEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    static KxTriSkewerEditing::Config triSkewerConfig();

    // Range and axis from the dragger, as one undo step.
    void grabTriSkewerValues() override;

private:
    void configureTriSkewer(KxTriSkewerServices& skewer) override;
};

KX_PLUGIN_CREATE_CMD(KxCreateShiftSwayCmd, KxShiftSwayEffect);

void RegisterKxShiftSwayDll();

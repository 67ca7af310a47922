#pragma once
// The angle sway: it turns its asset smoothly back and forth about its own
// centre and one axis, through a range whose size varies by a given amount
// from cycle to cycle. Axis and centre are set with the tri-skewer; range
// and variation (in degrees) on the page.

#include <effectframe/KxOscillationEditing.h>
#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

#include <array>

KX_MOTION_SUBEFFECT(KxAngleSwaySubEffect);

class KxAngleSwayPropPage : public KxCPropertyPage {
public:
    static constexpr plat::ui::ControlId kRange = 1521;
    static constexpr plat::ui::ControlId kVariation = 1520;
    static constexpr unsigned int kVariationTooLarge = 37;

    KxAngleSwayPropPage(const QbString& module, unsigned int templateId);

    void setEffect(KxEffect* effect) override;
    // An applied value: refused with a message unless the variation stays
    // below the range; else stored in radians.
    void OnChangeRange();
    void OnChangeVariation();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void apply(QbMfcFloatEdit& edit, const char* field, unsigned int nameId, unsigned int tipId);
    void showEffect();

    KxEffect* effect = nullptr;
    QbMfcFloatEdit rangeEdit;
    QbMfcFloatEdit variationEdit;
    bool busy = false;
};

// The page's template comes from the effect.
class KxAngleSwayGenPropPage : public KxAngleSwayPropPage {
public:
    static constexpr unsigned int templateId = 1080;
    explicit KxAngleSwayGenPropPage(const QbString& module)
        : KxAngleSwayPropPage(module, templateId) {}
};

class KxAngleSwayEffect : public KxSkewerOscillationEffect<KxAngleSwayEffect, false> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "anglesway";
    static constexpr unsigned int kNameId = 36;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{5};
    // It turns about the asset's own centre.
    static constexpr bool kDefaultCentre = false;
    using SubEffect = KxAngleSwaySubEffect;
    using GenPage = KxAngleSwayGenPropPage;

    explicit KxAngleSwayEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    static KxTriSkewerEditing::Config triSkewerConfig();

    // Axis and the moved centre from the dragger, as one undo step.
    void grabTriSkewerValues() override { getEditing().grabValues(); }
};

KX_PLUGIN_CREATE_CMD(KxCreateAngleSwayCmd, KxAngleSwayEffect);

void RegisterAngleSwayDll();

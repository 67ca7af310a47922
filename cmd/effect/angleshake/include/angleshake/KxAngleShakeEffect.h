#pragma once
// The angle shake: it turns its asset about its own centre by random
// angles, within a range, about each checked axis. Axes and centre are set
// with the tri-skewer; the range (in degrees) and smoothness on the page.

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxShakePropPage.h>
#include <uikit/QbMfcEdit.h>

#include <array>

KX_MOTION_SUBEFFECT(KxAngleShakeSubEffect);

class KxAngleShakePropPage : public KxShakePropPage {
public:
    static constexpr unsigned int templateId = 620;
    static constexpr plat::ui::ControlId kRange = 1020;
    static constexpr plat::ui::ControlId kSmoothness = 1021;

    explicit KxAngleShakePropPage(const QbString& module);

    // An applied range: stored in radians, one command each time.
    void OnChangeRange();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void showEffect() override;

private:
    QbMfcFloatEdit rangeEdit;
    bool busy = false;
};

class KxAngleShakeEffect : public KxSkewerOscillationEffect<KxAngleShakeEffect, true> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "angleshake";
    static constexpr unsigned int kNameId = 16;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr std::array<int, 1> kModifyAttributes{5};
    // It turns about the asset's own centre.
    static constexpr bool kDefaultCentre = false;
    using SubEffect = KxAngleShakeSubEffect;
    using GenPage = KxAngleShakePropPage;

    explicit KxAngleShakeEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    static KxTriSkewerEditing::Config triSkewerConfig();

    // Checks and the moved centre from the dragger, as one undo step.
    void grabTriSkewerValues() override;

private:
    void configureTriSkewer(KxTriSkewerServices& skewer) override;
};

KX_PLUGIN_CREATE_CMD(KxCreateAngleShakeCmd, KxAngleShakeEffect);

void RegisterAngleShakeDll();

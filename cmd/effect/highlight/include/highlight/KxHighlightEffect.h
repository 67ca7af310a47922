#pragma once
// The highlight: between its start and its stop the asset glows, its
// emissive colour raised to the effect's brightness. While edited, the
// asset shows the glow.

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxPlugInFrame.h>
#include <lookshake/KxLookPreview.h>
#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

#include <array>
#include <span>

KX_MOTION_SUBEFFECT(KxHighlightSubEffect);

class KxHighlightPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 580;
    static constexpr plat::ui::ControlId kBrightness = 981;

    explicit KxHighlightPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;
    // An applied percentage: stored as a fraction, one command each time.
    void OnChangeBrightness();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    QbMfcFloatEdit brightnessEdit;
    KxEffect* effect = nullptr;
    bool busy = false;
};

class KxHighlightEffect : public KxMotionEffect<KxHighlightEffect, KxEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "highlight";
    static constexpr std::array<int, 1> kModifyAttributes{9};
    static constexpr uint32_t kSubEffectCount = 1;
    using SubEffect = KxHighlightSubEffect;
    using GenPage = KxHighlightPropPage;
    // No timing page: the inspector and the sheet show the own page alone.
    using TimePage = KxHighlightPropPage;

    explicit KxHighlightEffect(KxMetaMgr* meta);
    ~KxHighlightEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);
    KxHighlightPropPage* getGenPage() const { return ownPage; }

    void genVrml() override;
    int setUpClass() override { return setUpClassFrame(false); }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    int setAsset(KxAsset* asset, uint32_t slot) override;
    float getDuration() const override { return -1; }
    int usesAppearanceInspector() const override { return 1; }
    void setupDraggers() override { preview.start(); }
    void unSetupDraggers() override { preview.end(); }
    void onDeselectEffect() override { preview.end(); }
    long getTapIndex(KxEffect::TapType type) const override;
    TapType getInputTapTypeFromIndex(long index) override;
    TapType getOutputTapTypeFromIndex(long index) override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;

    // Shows the glow on the asset's current look while previewing.
    void updateAssetAppearance() { preview.refresh(); }
    bool isPreviewing() const { return preview.isOn(); }

    static std::span<const KxMotionInternalTap> internalTaps() { return {}; }

private:
    // The asset's emissive colour at the effect's brightness, hue and
    // saturation kept.
    void paintGlow(KxAsset& asset);

    KxHighlightPropPage* ownPage = nullptr;
    KxLookPreview preview;
};

KX_PLUGIN_CREATE_CMD(KxCreateHighlightCmd, KxHighlightEffect);

void FuncRegisterKxHighlightDll();

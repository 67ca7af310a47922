#pragma once
// The look swap: when started, its asset takes the effect's look, at once
// or eased over the duration; it may also swap the texture image.

#include <assetkit/KxAISetAppearanceCmd.h>
#include <effectframe/KxOscillationEditing.h>
#include <effectkit/KxTimingPropPages.h>
#include <lookshake/KxLookEffect.h>
#include <managers/KxCPropertyPage.h>

KX_MOTION_SUBEFFECT_OF(KxLookSwapSubEffect, KxLookCentreSubEffect);

class KxLookSwapGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 380;
    static constexpr plat::ui::ControlId kAppearanceButton = 760;
    explicit KxLookSwapGenPropPage(const QbString& module)
        : KxCPropertyPage(module, templateId, 0) {}
    void setEffect(KxEffect* effect) override;

protected:
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    KxEffect* effect = nullptr;
};

class KxLookSwapEffect
    : public KxLookEffect<KxLookSwapEffect, KxMotionEffect<KxLookSwapEffect, KxUsesTimerEffect>>,
      public KxTextureUrlTarget {
    KX_ELEMENT_HEADER()
    using Look =
        KxLookEffect<KxLookSwapEffect, KxMotionEffect<KxLookSwapEffect, KxUsesTimerEffect>>;

public:
    static constexpr const char* kModule = "lookswap";
    static constexpr bool kTextureImage = true;
    static constexpr auto& kApplyAttributes = KxLookTargets::kSwapAttributes;
    static constexpr uint32_t kOwnIndex = 2;
    static constexpr uint32_t kSubEffectCount = 3;
    using SubEffect = KxLookSwapSubEffect;
    using GenPage = KxLookSwapGenPropPage;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxLookSwapEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    void genVrml() override;
    int setUpClass() override { return setUpClassFrame(false); }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    float getDuration() const override;
    int isInstantaneous() const override;
    long getTapIndex(KxEffect::TapType type) const override;

    // The first value of "url": the file path in URL form (empty for an
    // empty path); the URL-changed listeners see the path first.
    int setUrl(QbString fileName, KxMetaMgr* meta) override;

    static std::span<const KxMotionInternalTap> internalTaps();

protected:
    void addInternalRoutes() override;
    // A gradual swap keeps the asset's own image in the preview.
    void paintPreview(KxAsset& asset) override;
};

KX_PLUGIN_CREATE_CMD(KxCreateLookSwapCmd, KxLookSwapEffect);

void FuncRegisterKxLookSwapDll();

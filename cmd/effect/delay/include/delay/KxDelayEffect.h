#pragma once
// The delay effect: wired between two effects, it passes a start on after
// its duration. The clock and the "Delay" PROTO, two routes; it changes no
// asset. Its only page is the simple-duration timing page.

#include <effectframe/KxOscillationEditing.h>

#include <array>
#include <span>

KX_MOTION_SUBEFFECT(KxDelaySubEffect);

class KxDelayEffect : public KxMotionEffect<KxDelayEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "delay";
    static constexpr std::array<int, 0> kModifyAttributes{};
    static constexpr uint32_t kSubEffectCount = 2;
    using GenPage = KxSimpleDurationTimingPropPage;
    using TimePage = KxSimpleDurationTimingPropPage;

    explicit KxDelayEffect(KxMetaMgr* meta);
    ~KxDelayEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    // Every asset, as many as are wired.
    static void setUpEffectPolicy();
    static int okToApply(KxAsset* asset);
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    void genVrml() override;
    int setUpClass() override {
        setUpEffectPolicy();
        return setUpClassFrame(false);
    }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    long getTapIndex(KxEffect::TapType type) const override;
    int setAsset(KxAsset* asset, uint32_t slot) override;

    // The timing page alone.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    KxSimpleDurationTimingPropPage* getTimingPage() const { return timingPage; }

    static inline KxSimpleDurationTimingPropPage* mygInspDelayProp = nullptr;

    static std::span<const KxMotionInternalTap> internalTaps();

protected:
    void addInternalRoutes() override;

private:
    KxSimpleDurationTimingPropPage* timingPage = nullptr;
};

KX_PLUGIN_CREATE_CMD(KxCreateDelayCmd, KxDelayEffect);

void RegisterKxDelayDll();

#pragma once
// The size set: it changes the size of its asset once, at once or eased
// over a duration, to a fraction ("currentSizePercentage") of its size
// along the checked axes, about a centre. Clock, ease and the "SizeSet"
// PROTO, which scales the asset's scale transform. Amount, axes and centre
// are set with the tri-skewer's relative limit markers, the amount also on
// the page; the timing on the one-shot timing page.

#include <effectframe/KxPlugInFrame.h>
#include <sizekit/KxSizeEditing.h>

#include <array>
#include <span>

KX_MOTION_SUBEFFECT(KxSizeSetSubEffect);

class KxSizeSetGenPropPage : public KxSizeAmountPropPage {
public:
    static constexpr unsigned int templateId = 420;
    static constexpr plat::ui::ControlId kAmount = 802;
    explicit KxSizeSetGenPropPage(const QbString& module);
};

class KxSizeSetEffect : public KxMotionEffect<KxSizeSetEffect>, private KxTriSkewerClient {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "sizeset";
    static constexpr std::array<int, 1> kModifyAttributes{3};
    static constexpr uint32_t kSubEffectCount = 3;
    static constexpr const char* kAmountField = "currentSizePercentage";
    using GenPage = KxSizeSetGenPropPage;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxSizeSetEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    void genVrml() override;
    int setUpClass() override { return setUpClassFrame(false); }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    // 0 for an instant change.
    float getDuration() const override;
    // An instant change has no stop taps.
    long getTapIndex(KxEffect::TapType type) const override;
    // Slot 0 only; hands the asset's scale transform to the PROTO.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void initFromAsset(KxAsset* asset) override;
    bool disablesAllTools() const override { return false; }
    void disableTools() override { editing.disableTools(); }
    bool isTranslatable() const override { return false; }
    // The limits again once the dragger sits on the asset.
    void setupDraggers() override;
    void setupDraggersPostAttach() override { editing.setupDraggersPostAttach(); }
    void unSetupDraggers() override { editing.unSetupDraggers(); }
    void onSelectEffect() override { editing.onSelectEffect(); }
    void onDeselectEffect() override { editing.onDeselectEffect(); }
    void destroyMe() override {
        editing.release();
        KxMotionEffect::destroyMe();
    }
    // Amount, checks and centre from the dragger, as one undo step.
    void grabTriSkewerValues() override;

    const KxTriSkewerEditing& getTriSkewerEditing() const { return editing; }

    static std::span<const KxMotionInternalTap> internalTaps();

protected:
    void addInternalRoutes() override;

private:
    void configureTriSkewer(KxTriSkewerServices& skewer) override;

    KxTriSkewerEditing editing;
};

KX_PLUGIN_CREATE_CMD(KxCreateSizeSetCmd, KxSizeSetEffect);

void RegisterKxSizeSetDll();

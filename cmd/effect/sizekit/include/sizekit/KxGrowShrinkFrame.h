#pragma once
// Grow and shrink, built from the same code: the clock and the shared
// grow/shrink sub-effect on the asset's scale transform, about a centre
// moved with the tri-skewer (no axes, no markers). `Derived` gives kModule,
// kGrow, GenPage (a page without controls) and the statics of the frame.

#include <effectcore/KxEffectCore.h>
#include <effectframe/KxOscillationEditing.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCPropertyPage.h>

#include <array>
#include <span>

class JwMotionGesture;

namespace KxGrowShrink {
inline constexpr uint32_t kSubEffectCount = 2;
// Centre only: no arm, no picking by axis, no markers.
KxTriSkewerEditing::Config triSkewerConfig();
std::span<const KxMotionRoute> routes();
std::span<const KxMotionInternalTap> internalTaps();
// Builds sub-effect 1; false (the clock alone) when its PROTO is missing.
bool build(KxUsesTimerEffect& effect);
// "grow" of sub-effect 1 FALSE for a shrink; then the routes.
void addRoutes(KxEffect& effect, bool grow);
void handOverScaleTransform(KxEffect& effect, KxAsset* asset);
}  // namespace KxGrowShrink

// The general page of grow and shrink: it only remembers its effect.
class KxGrowShrinkGenPropPage : public KxCPropertyPage {
public:
    KxGrowShrinkGenPropPage(const QbString& module, unsigned int templateId)
        : KxCPropertyPage(module, templateId, 0) {}
    void setEffect(KxEffect* newEffect) override { effect = newEffect; }
    KxEffect* getEffect() const { return effect; }

private:
    KxEffect* effect = nullptr;
};

template <class Derived>
class KxGrowShrinkEffect : public KxMotionEffect<Derived>, private KxTriSkewerClient {
    using Frame = KxMotionEffect<Derived>;

public:
    static constexpr std::array<int, 1> kModifyAttributes{3};
    static constexpr uint32_t kSubEffectCount = KxGrowShrink::kSubEffectCount;
    using TimePage = KxSimpleDurationTimingPropPage;

    void genVrml() override {
        if (this->genTimerVrml() == nullptr) return;
        if (!KxGrowShrink::build(*this)) return;
        this->setUpPropertyTable();
        addInternalRoutes();
    }
    int setUpClass() override { return this->setUpClassFrame(false); }
    int isBuiltOK() override { return this->getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    long getTapIndex(KxEffect::TapType type) const override {
        return KxMotionFrame::startStopTapIndex(*this, type);
    }
    // Slot 0 only; hands the asset's scale transform to the sub-effect.
    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot != 0) return 0;
        KxGrowShrink::handOverScaleTransform(*this, asset);
        editing.beforeSetAsset();
        return KxEffect::setAsset(asset, 0);
    }
    void initFromAsset(KxAsset* asset) override { editing.initFromAsset(asset); }
    // The centre is taken back at the end of every gesture too.
    void respondToMotionEnd(JwMotionGesture*) override { grabTriSkewerValues(); }
    bool disablesAllTools() const override { return false; }
    void disableTools() override { editing.disableTools(); }
    bool isTranslatable() const override { return false; }
    KX_TRI_SKEWER_EDITING_OVERRIDES(editing, Frame)
    // The centre, as one undo step.
    void grabTriSkewerValues() override { editing.grabValues(); }

    const KxTriSkewerEditing& getTriSkewerEditing() const { return editing; }

    static std::span<const KxMotionInternalTap> internalTaps() {
        return KxGrowShrink::internalTaps();
    }

protected:
    explicit KxGrowShrinkEffect(KxMetaMgr* meta)
        : Frame(meta), editing(*this, *this, KxGrowShrink::triSkewerConfig()) {}
    void addInternalRoutes() override { KxGrowShrink::addRoutes(*this, Derived::kGrow); }

private:
    void configureTriSkewer(KxTriSkewerServices& skewer) override {
        skewer.setSymetricLimitMode(false);
        skewer.setBiSymetricLimitMode(false);
    }

    KxTriSkewerEditing editing;
};

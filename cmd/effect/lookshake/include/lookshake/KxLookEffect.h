#pragma once
// A look effect on top of its timing frame `Base`: the on/off fields and
// targets follow the asset, and while edited the asset shows the targets.
// `Derived` gives kTextureImage (the effect also swaps the texture image)
// and kApplyAttributes (the asset attributes okToApply asks about).

#include <effectframe/KxPlugInFrame.h>
#include <framework/KxAsset.h>
#include <lookshake/KxLookPreview.h>

#include <array>

template <class Derived, class Base>
class KxLookEffect : public Base {
public:
    static constexpr std::array<int, 8> kModifyAttributes{7, 9, 8, 10, 0, 11, 12, 13};

    ~KxLookEffect() override { removeCallbacks(); }

    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot != 0) return 0;
        KxLookTargets::follow(*this, asset, Derived::kTextureImage);
        preview.beforeAttach();
        const int attached = KxEffect::setAsset(asset, 0) != 0 ? 1 : 0;
        preview.afterAttach(asset, asset != nullptr && okToApply(asset) != 0, true);
        return attached;
    }
    void initFromAsset(KxAsset* asset) override {
        if (KxLookTargets::copyTexCenter(*this, asset)) preview.centreTaken(*asset);
    }
    int usesAppearanceInspector() const override { return 1; }
    int reconnect(ZvCullingGroup* group, int fileVersion) override {
        if (Base::reconnect(group, fileVersion) == 0) return 0;
        if (fileVersion < KxLookTargets::kTexCenterSignVersion)
            KxLookTargets::negateTexCenter(*this);
        return 1;
    }
    void respondToMotionStart(JwMotionGesture*) override {}
    void respondToMotionMiddle(JwMotionGesture* g) override { preview.followGesture(g, false); }
    void respondToMotionEnd(JwMotionGesture* g) override { preview.followGesture(g, true); }
    bool disablesAllTools() const override { return false; }
    void disableTools() override { KxLookTargets::disableTools(*this); }
    void setupDraggers() override { preview.start(); }
    void unSetupDraggers() override { preview.end(); }
    void onDeselectEffect() override { preview.end(); }
    void addCallbacks() override { preview.listenForAppearance(true); }
    void removeCallbacks() override { preview.listenForAppearance(false); }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    // Shows the effect's targets on its asset while previewing.
    void updateAssetAppearance() { preview.refresh(); }
    bool isPreviewing() const { return preview.isOn(); }

    // Any one of the eight values may change on the asset.
    static int okToApply(KxAsset* asset) {
        Base::setUpEffectPolicy();
        return asset != nullptr && KxLookTargets::assetTakesAny(*asset, Derived::kApplyAttributes)
                   ? 1
                   : 0;
    }

protected:
    explicit KxLookEffect(KxMetaMgr* meta)
        : Base(meta),
          preview(
              *this, [this](KxAsset& asset) { paintPreview(asset); }, true) {}
    // After buildEffect: new effects follow appearance changes too.
    void listen() {
        if (this->isBuiltOK() != 0) addCallbacks();
    }
    virtual void paintPreview(KxAsset& asset) { KxLookTargets::paintTargets(*this, asset); }
    const KxLookPreview& getPreview() const { return preview; }

private:
    KxLookPreview preview;
};

// A look shake or look sway on the oscillation clock.
template <class Derived, bool Shake>
class KxLookOscillationEffect : public KxLookEffect<Derived, KxOscillationEffect<Derived, Shake>> {
public:
    static constexpr bool kTextureImage = false;
    static constexpr auto& kApplyAttributes = KxLookTargets::kShakeAttributes;

protected:
    using KxLookEffect<Derived, KxOscillationEffect<Derived, Shake>>::KxLookEffect;
};

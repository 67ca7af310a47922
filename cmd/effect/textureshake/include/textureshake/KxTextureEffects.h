#pragma once
// What the texture effects share: the kind of asset they move the texture
// of ("isType", "isGroup"), the texture centre placed with the push pin,
// the tools they leave, the no-texture warning, the centre's sign in older
// files, and the timed base of the whirl and the slide.

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxPlugInFrame.h>

#include <array>
#include <cstdint>
#include <span>

class JwMotionGesture;
class KxMotionMgr;
class KxPushPinServices;
class ZvProtoUse;

namespace KxTextureEffects {
// Files before this version stored the centre with the other sign.
inline constexpr int kTexCenterVersion = 22;
// Before this version the centre was stored as "center".
inline constexpr int kTexCenterNameVersion = 20;
inline constexpr long kNoTextureMessage = 44;

// "isType" and "isGroup" of the asset (0 and 0 without one).
void markAssetKind(KxEffect& effect, const KxAsset* asset);
// "Scale", "Rotate" and "Distance" off; "Selection" current when the
// current tool is then off.
void disableTools(KxEffect& effect);
// Message 44 of "effectkit" when the asset at slot 0 has no texture.
bool noTexture(const KxEffect& effect, long& messageId, QbString& moduleName);
// The effect's "texCenter" negated, when it has one.
void negateTexCenter(KxEffect& effect);
// After a sub-effect's instance of an older file was replaced: the new
// instance's "texCenter" from the held one, with the other sign.
void convertReplacedInstance(ZvProtoUse* held, ZvProtoUse* fresh, int fileVersion);
// The clock's "easeFraction" on.
void easeClock(KxEffect& effect);
}  // namespace KxTextureEffects

// The texture centre of an effect and the push pin that places it.
class KxTextureCentre {
public:
    explicit KxTextureCentre(KxEffect& owner) : effect(owner) {}

    bool isPinUp() const { return pinUp; }
    // Before the effect takes `asset`: the kind fields and the pin.
    void beforeSetAsset(KxAsset* asset);
    void initFromAsset(KxAsset* asset);
    void setupDraggers();
    void unSetupDraggers();
    void respondToMotionMiddle(JwMotionGesture* gesture);
    void respondToMotionEnd(JwMotionGesture* gesture);

private:
    KxMotionMgr* motionMgr() const;
    KxPushPinServices* pin() const;
    // A background image can only carry the pin while it is pickable.
    static void setPickable(KxAsset* asset, bool pickable);
    void showPinOn(KxAsset* asset, const SbVec3f& location);

    KxEffect& effect;
    bool pinUp = false;
};

// An effect whose texture centre is placed with the push pin. `Base` is
// the effect's frame; it gives setAsset and reconnect.
template <class Base>
class KxTexturePinEffect : public Base {
public:
    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot != 0) return 0;
        centre.beforeSetAsset(asset);
        return KxEffect::setAsset(asset, 0);
    }
    void initFromAsset(KxAsset* asset) override { centre.initFromAsset(asset); }
    int reconnect(ZvCullingGroup* cullingGroup, int fileVersion) override {
        if (Base::reconnect(cullingGroup, fileVersion) == 0) return 0;
        if (fileVersion < KxTextureEffects::kTexCenterVersion)
            KxTextureEffects::negateTexCenter(*this);
        return 1;
    }
    void respondToMotionStart(JwMotionGesture*) override {}
    void respondToMotionMiddle(JwMotionGesture* g) override { centre.respondToMotionMiddle(g); }
    void respondToMotionEnd(JwMotionGesture* g) override { centre.respondToMotionEnd(g); }
    bool disablesAllTools() const override { return false; }
    void disableTools() override { KxTextureEffects::disableTools(*this); }
    void setupDraggers() override { centre.setupDraggers(); }
    void unSetupDraggers() override { centre.unSetupDraggers(); }
    void onDeselectEffect() override {
        if (centre.isPinUp()) centre.unSetupDraggers();
    }
    KxEffect::QueryResult whatsWrong(long& messageId, QbString& moduleName) override {
        if (KxTextureEffects::noTexture(*this, messageId, moduleName)) return KxEffect::QUERY_ERROR;
        return KxEffect::whatsWrong(messageId, moduleName);
    }
    bool isPinUp() const { return centre.isPinUp(); }

protected:
    explicit KxTexturePinEffect(KxMetaMgr* meta) : Base(meta) {}

private:
    KxTextureCentre centre{*this};
};

// The sub-effect of a texture effect with a centre: the centre's sign is
// turned when an older file is read. Its classes are made with
// KX_MOTION_SUBEFFECT_OF.
class KxTextureCentreSubEffect : public KxSubEffect {
public:
    using KxSubEffect::KxSubEffect;
    using KxSubEffect::replaceProto;

protected:
    void replaceProto(SoNode* parent, int fileVersion) override;
};

// The texture whirl and slide: the clock (0) runs the own PROTO (1) with
// an eased fraction, without damping; the tap mapping of a timed effect.
template <class Derived>
class KxTextureTimedEffect : public KxMotionEffect<Derived, KxUsesTimerEffect> {
    using Frame = KxMotionEffect<Derived, KxUsesTimerEffect>;

public:
    static constexpr uint32_t kSubEffectCount = 2;
    using TimePage = KxContinuousPlusDurationTimingPropPage;

    void genVrml() override {
        if (this->genTimerVrml() == nullptr) return;
        if (!KxMotionFrame::addSubEffects(
                *this, {new (std::nothrow) typename Derived::SubEffect(this->getMetaMgr())}))
            return;
        this->setUpPropertyTable();
        addInternalRoutes();
    }
    int setUpClass() override { return this->setUpClassFrame(false); }
    int isBuiltOK() override { return this->getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot != 0) return 0;
        KxTextureEffects::markAssetKind(*this, asset);
        return KxEffect::setAsset(asset, 0);
    }
    KxEffect::QueryResult whatsWrong(long& messageId, QbString& moduleName) override {
        if (KxTextureEffects::noTexture(*this, messageId, moduleName)) return KxEffect::QUERY_ERROR;
        return KxEffect::whatsWrong(messageId, moduleName);
    }

    static std::span<const KxMotionInternalTap> internalTaps() { return kTaps; }
    static std::span<const KxMotionRoute> routes() { return kRoutes; }

protected:
    explicit KxTextureTimedEffect(KxMetaMgr* meta) : Frame(meta) {}
    // Also when a file is read, so a stored clock always eases.
    void addInternalRoutes() override {
        KxTextureEffects::easeClock(*this);
        KxMotionFrame::addRoutes(*this, kRoutes);
    }

private:
    static constexpr std::array<KxMotionRoute, 3> kRoutes{{
        {1, "start_changed", 0, "start"},
        {0, "stopTime", 1, "stop"},
        {0, "fraction", 1, "set_fraction"},
    }};
    static constexpr std::array<KxMotionInternalTap, 5> kTaps{{
        {false, "start_changed", 1},
        {true, "start", 0},
        {true, "stop", 1},
        {false, "fraction", 0},
        {true, "set_fraction", 1},
    }};
};

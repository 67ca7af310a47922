#pragma once
// What the look effects share: the eight on/off fields and targets that
// follow the asset's abilities, and the preview that shows the effect's
// look on its asset while the effect is edited. The asset's own look waits
// in a saved appearance and goes back when editing ends, when the effect
// is given another asset, and before the document is saved or published,
// so a written document never holds the preview.

#include <assetkit/KxAppearance.h>
#include <basics/QbCallbackObj.h>
#include <framework/KxElementId.h>
#include <framework/KxSubEffect.h>

#include <functional>
#include <span>

class JwMotionGesture;
class KxAsset;
class KxEffect;
class KxMetaMgr;
class KxPushPinServices;

namespace KxLookTargets {
// The asset attributes the look shakes and sways ask the asset about.
inline constexpr int kShakeAttributes[8] = {4, 5, 6, 7, 0, 9, 10, 11};
// The effect types' policy modify flags.
inline constexpr int kModifyAttributes[8] = {7, 9, 8, 10, 0, 11, 12, 13};

// The asset may change at least one of `attributes`.
bool assetTakesAny(const KxAsset& asset, std::span<const int> attributes);
// The look swap asks about the texture values first.
inline constexpr int kSwapAttributes[8] = {9, 10, 11, 4, 5, 6, 7, 0};

// "isType" and "isGroup" from the asset (0 without one).
void setKinds(KxEffect& effect, KxAsset* asset);
// Switches each on/off field off when the asset cannot change the value,
// and on, with a fresh target, when it can and the field was off. Targets
// of fields already on stay as edited. "isType" and "isGroup" follow the
// asset (0 without one). With `textureImage`, "doTexURL" follows too.
void follow(KxEffect& effect, KxAsset* asset, bool textureImage);
// "texCenter" and "texCenterCoord" from the asset when it has both.
bool copyTexCenter(KxEffect& effect, KxAsset* asset);
// Files before version 22 stored the texture centre negated.
inline constexpr int kTexCenterSignVersion = 22;
void negateTexCenter(KxEffect& effect);
// The effect's targets written onto the asset.
void paintTargets(const KxEffect& effect, KxAsset& asset);
// The appearance inspector, shown for the effect alone (its page's button).
void showInspector(KxEffect* effect);
// The tools a look effect leaves: no scale, rotate or distance.
void disableTools(KxEffect& effect);
}  // namespace KxLookTargets

// The own sub-effect of a look effect. The instance read from a file before
// version 22 is replaced by a fresh one that copies its fields; the copied
// texture centre then takes the current sign.
class KxLookCentreSubEffect : public KxSubEffect {
public:
    using KxSubEffect::KxSubEffect;
    using KxSubEffect::replaceProto;

protected:
    void replaceProto(SoNode* parent, int fileVersion) override;
};

class KxLookPreview {
public:
    // Writes the effect's look onto the asset (transparent commands).
    using Painter = std::function<void(KxAsset& asset)>;

    KxLookPreview(KxEffect& effect, Painter paint, bool pushPin);
    ~KxLookPreview();
    KxLookPreview(const KxLookPreview&) = delete;
    KxLookPreview& operator=(const KxLookPreview&) = delete;

    bool isOn() const { return on; }
    // Editing starts: the asset's own look is saved and the effect's shown.
    void start();
    // Editing ends: the asset's own look goes back.
    void end();
    // The effect's look changed: shown again on its asset.
    void refresh();

    // Around giving the effect an asset: the last asset's look goes back
    // before, and after, the new asset's look is saved (and, when
    // `paintNew`, replaced by the effect's).
    void beforeAttach();
    void afterAttach(KxAsset* asset, bool previewable, bool paintNew);

    // The effect manager's appearance-changed notice refreshes the preview.
    void listenForAppearance(bool listen);

    // The texture centre was taken from `asset`: the pin follows it.
    void centreTaken(KxAsset& asset);
    // A texture-centre gesture on a textured asset moves the pin; at its
    // end the centre is stored.
    void followGesture(JwMotionGesture* gesture, bool ended);

    const KxAppearance& getSaved() const { return saved; }

private:
    static void appearanceChangedCB(QbCallbackObj*, void* clientData, void* callData);
    static void beforeWriteCB(QbCallbackObj*, void* clientData, void* callData);
    void listenForWrite(bool listen);
    void restore(KxAsset& asset);
    void enablePushPin(bool enable);
    // The pin dragger shown on the asset at "texCenterCoord", or hidden.
    KxPushPinServices* pinDragger() const;
    void showPin(KxAsset& asset);
    void hidePin();
    // A background image can only carry the pin while it is pickable.
    void setPickable(KxAsset* asset, bool pickable) const;
    KxMetaMgr* meta() const;

    KxEffect& effect;
    Painter paint;
    bool pushPin;
    bool on = false;
    bool appearanceListening = false;
    bool writeListening = false;
    KxAppearance saved;
    KxElementId savedId;
};

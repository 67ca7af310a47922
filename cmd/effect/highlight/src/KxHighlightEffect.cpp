/*
 * Makes an asset glow and lets the user edit how brightly. The effect owns a look preview that
 * calls paintGlow to recolour the asset, and a property page that shows the stored brightness
 * fraction as a percentage. An applied edit becomes a field change on the effect, and when the
 * page is given an effect it refills its edit box and refreshes the preview. Start and stop taps
 * are matched by connection name, with KxEffect handling the rest.
 */
#include <highlight/KxHighlightEffect.h>

#include <framework/KxAsset.h>
#include <framework/KxPropertyTable.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

KX_MOTION_SUBEFFECT_SOURCE(KxHighlightSubEffect, "highlightProto.wrl", "Highlight",
                           KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxHighlightEffect, KxEffect, &KxHighlightEffect::createInstance);
KX_MOTION_LIBRARY(Highlight, "highlight", KxHighlightEffect, KxCreateHighlightCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateHighlightCmd);

namespace {
KxEffect::TapType highlightTapOf(const KxEffectPolicy::ConnectionDesc* tap, const char* on,
                                 KxEffect::TapType onType, const char* off,
                                 KxEffect::TapType offType) {
    // TAP_NONE covers both a missing connection and an unknown name; the callers then ask
    // KxEffect.
    if (tap == nullptr) return KxEffect::TAP_NONE;
    if (tap->name == QbString(on)) return onType;
    if (tap->name == QbString(off)) return offType;
    return KxEffect::TAP_NONE;
}
}  // namespace

// The preview's callback captures this object, and the preview is a member, so the two share one
// lifetime.
KxHighlightEffect::KxHighlightEffect(KxMetaMgr* meta)
    : KxMotionEffect(meta),
      preview(
          *this, [this](KxAsset& asset) { paintGlow(asset); }, false) {
    buildEffect();
}

KxHighlightEffect::~KxHighlightEffect() { delete ownPage; }

KxElement* KxHighlightEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxHighlightEffect(meta);
}

void KxHighlightEffect::genVrml() {
    // On failure the property table and routes are not set up; isBuiltOK tells the caller by
    // comparing the number of sub-effects with the one expected.
    if (!KxMotionFrame::addSubEffects(*this,
                                      {new (std::nothrow) KxHighlightSubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

int KxHighlightEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    // The order matters: the preview is told before anything changes, then the kinds are set for
    // the new asset, and only then is the preview given that asset. A null asset is passed on as
    // not applicable.
    preview.beforeAttach();
    KxLookTargets::setKinds(*this, asset);
    preview.afterAttach(asset, asset != nullptr && okToApply(asset) != 0, false);
    return KxEffect::setAsset(asset, 0) != 0 ? 1 : 0;
}

long KxHighlightEffect::getTapIndex(KxEffect::TapType type) const {
    return KxMotionFrame::startStopTapIndex(*this, type);
}

KxEffect::TapType KxHighlightEffect::getInputTapTypeFromIndex(long index) {
    // A negative index must not reach the unsigned cast below, and without a policy there is no
    // connection to name.
    if (index < 0 || getPolicy() == nullptr) return KxEffect::getInputTapTypeFromIndex(index);
    const TapType type = highlightTapOf(getPolicy()->getInput(static_cast<uint32_t>(index)),
                                        "start", TAP_START, "stop", TAP_STOP);
    return type != TAP_NONE ? type : KxEffect::getInputTapTypeFromIndex(index);
}

KxEffect::TapType KxHighlightEffect::getOutputTapTypeFromIndex(long index) {
    if (index < 0 || getPolicy() == nullptr) return KxEffect::getOutputTapTypeFromIndex(index);
    const TapType type = highlightTapOf(getPolicy()->getOutput(static_cast<uint32_t>(index)),
                                        "startTime", TAP_START_TIME, "stopTime", TAP_STOP_TIME);
    return type != TAP_NONE ? type : KxEffect::getOutputTapTypeFromIndex(index);
}

void KxHighlightEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(ownPage, getDllName(), meta, sheet, this);
}

void KxHighlightEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    // The inspector's page is kept in mygInspGenProp, apart from the sheet's ownPage. The pointer
    // is written back afterwards so that a page made by addEffectPage is found again next time;
    // the destructor deletes only ownPage.
    auto* page = static_cast<KxHighlightPropPage*>(mygInspGenProp);
    KxMotionFrame::addEffectPage(page, getDllName(), meta, sheet, this);
    mygInspGenProp = page;
}

void KxHighlightEffect::paintGlow(KxAsset& asset) {
    KxAppearance look;
    look.setAppearance(&asset);
    // When the flag is set, black replaces the asset's emissive colour. Black has no saturation,
    // so the glow is then a plain grey: brightness 0.8 gives (0.8, 0.8, 0.8).
    const SbColor emissive = (look.getTrivalueFlags() & KxAppearance::EmissiveColorSet) != 0
                                 ? KxAppearance::mygBlackColor
                                 : look.getEmissiveColor();
    float h = 0;
    float s = 0;
    float v = 0;
    emissive.getHSVValue(h, s, v);
    float brightness = 0;
    getPropertyTable().getValue(QbString("brightness"), brightness);
    SbColor glow;
    // Only the value is replaced. An emissive red of (0.5, 0, 0) has hue 0 and saturation 1, so
    // brightness 0.8 gives (0.8, 0, 0).
    glow.setHSVValue(h, s, brightness);
    look.setEmissiveColor(glow);
    look.applyAppearance(getMetaMgr(), &asset, true, true);
}

KxHighlightPropPage::KxHighlightPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    // The edit works in percent, the property in fractions: 0.35 is shown as 35.
    brightnessEdit.setRange(0.0f, 100.0f);
    brightnessEdit.setFormat("%.4g");
}

bool KxHighlightPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    brightnessEdit.showSpinner(true);
    return result;
}

void KxHighlightPropPage::setEffect(KxEffect* shown) {
    effect = shown;
    if (effect == nullptr) return;
    float brightness = 0;
    effect->getPropertyTable().getValue(QbString("brightness"), brightness);
    brightnessEdit.setValue(brightness * 100);
    // While an edit from this page is being run, the window is not written to, so a call back into
    // setEffect leaves the user's control alone.
    if (hasWindow() && !busy) updateData(false);
    if (auto* highlight = dynamic_cast<KxHighlightEffect*>(effect))
        highlight->updateAssetAppearance();
}

void KxHighlightPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    DDX_QbMfcEdit(dx, kBrightness, brightnessEdit);
}

bool KxHighlightPropPage::onCommand(plui::ControlId id, int code) {
    if (id == kBrightness && code == QBMFC_APPLY && effect != nullptr) {
        OnChangeBrightness();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxHighlightPropPage::OnChangeBrightness() {
    if (effect == nullptr) return;
    // One set of changes per applied edit gives one undo step; 35 in the box is stored as 0.35.
    KxFieldChanges changes(*effect);
    changes.setNames(getDLLName(), 5, 6);
    changes.setFloat("brightness", brightnessEdit.getValue() * 0.01f, true);
    // Held only around run, the one place where the page's own edit can lead back into setEffect.
    busy = true;
    changes.run();
    busy = false;
}

/*
 * Runs a one-time look change through three sub-effects: the clock at index 0, the ease at 1 and
 * the swap's own PROTO at 2. A start enters at the PROTO, which starts the clock; the clock's
 * fraction passes through the ease and returns to the PROTO as the eased fraction. Whether the
 * swap is instant or gradual is read afresh from the effect on each query, and decides its
 * duration, its stop taps and what the preview shows.
 */
#include <lookswap/KxLookSwapEffect.h>

#include <ease/KxEaseSubEffect.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxURLAsset.h>

KX_MOTION_SUBEFFECT_SOURCE_OF(KxLookSwapSubEffect, KxLookCentreSubEffect, "lookSwapProto.wrl",
                              "LookSwap", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxLookSwapEffect, KxUsesTimerEffect, &KxLookSwapEffect::createInstance);
KX_PLUGIN_LIBRARY(FuncRegisterKxLookSwapDll, "lookswap", 2, KxLookSwapEffect, KxCreateLookSwapCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateLookSwapCmd);

namespace {
// The clock's linear fraction goes through the ease to the own PROTO; the
// ease stops the clock when it has finished.
constexpr KxMotionRoute kLookSwapRoutes[] = {
    {2, "start_changed", 0, "start"},
    {0, "stopTime", 2, "stop"},
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {0, "fixedDuration_changed", 1, "set_duration"},
    {0, "startTime", 1, "superStart"},
    {0, "stopTime", 1, "superStop"},
    {1, "stopped", 0, "stop"},
    {1, "eased", 2, "set_fraction"},
};
// The clock's stop and start time stay offered: no other sub-effect has a
// stop input or a start-time output, and a gradual swap is stopped and
// reports its start through them.
constexpr KxMotionInternalTap kLookSwapInternalTaps[] = {
    {true, "start", 0},
    {true, "stop", 2},
};
}  // namespace

KxLookSwapEffect::KxLookSwapEffect(KxMetaMgr* meta) : Look(meta) {
    buildEffect();
    listen();
}

// Returns null when memory runs out instead of throwing.
KxElement* KxLookSwapEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxLookSwapEffect(meta);
}

// The order matters: the timer comes first, and the routes last because they address sub-effects
// by index. A failed step returns early without a property table or routes.
void KxLookSwapEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    // The ease must come before the own PROTO, to match kOwnIndex and the indexes in the route
    // table.
    if (!KxMotionFrame::addSubEffects(*this,
                                      {new (std::nothrow) KxEaseSubEffect(getMetaMgr()),
                                       new (std::nothrow) KxLookSwapSubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

void KxLookSwapEffect::addInternalRoutes() {
    KxMotionFrame::addRoutes(*this, kLookSwapRoutes);
    KxMotionFrame::runFixedDuration(*this);
}

std::span<const KxMotionInternalTap> KxLookSwapEffect::internalTaps() {
    return kLookSwapInternalTaps;
}

int KxLookSwapEffect::isInstantaneous() const {
    return KxMotionFrame::instantOrGradual(*this, 0) != 0 ? 1 : 0;
}

float KxLookSwapEffect::getDuration() const {
    if (KxMotionFrame::instantOrGradual(*this, 0) == 1) return 0;
    return KxUsesTimerEffect::getDuration();
}

// An instant swap leaves the switch for its stop taps and gets the general lookup, which finds
// none (-1), although the clock is still there. The start taps are the same for both kinds.
long KxLookSwapEffect::getTapIndex(KxEffect::TapType type) const {
    const bool instant = KxMotionFrame::instantOrGradual(*this, 0) != 0;
    switch (type) {
        case TAP_START:
        case TAP_START_TIME: return KxMotionFrame::startStopTapIndex(*this, type);
        case TAP_STOP:
        case TAP_STOP_TIME:
            if (!instant) return KxMotionFrame::startStopTapIndex(*this, type);
            break;
        default: break;
    }
    return KxEffect::getTapIndex(type);
}

// Listeners run before the table is written, so one that reads "url" there still finds the old
// value. The callback data lives on the stack and must not be kept after the call. A path that
// cannot be converted is stored as an empty string, and the result is 1 in that case too.
int KxLookSwapEffect::setUrl(QbString fileName, KxMetaMgr*) {
    KxUrlCallback change;
    change.sender = this;
    change.url = fileName;
    change.fieldName = QbString("url");
    callCallbacks(KxURLAsset::URL_CHANGED_CB, &change);
    QbString url;
    if (fileName.getLength() != 0 && !KxURLAsset::convertDosToUrl(fileName, url)) url = QbString();
    getPropertyTable().set1Value(QbString("url"), 0,
                                 SbString(static_cast<const char*>(QbCharString(url))));
    return 1;
}

// The own image comes from the saved look, because the asset may already show painted values. With
// own.png on the asset and swap.png on the effect, a gradual swap paints own.png and an instant
// one swap.png. A saved image marked trivalue has no single URL to give back, so the empty URL is
// used.
void KxLookSwapEffect::paintPreview(KxAsset& asset) {
    KxAppearance targets;
    targets.setAppearance(this);
    const KxAppearance& own = getPreview().getSaved();
    if (isInstantaneous() == 0 && (own.getChangeableFlags() & KxAppearance::UrlSet) != 0)
        targets.setUrl((own.getTrivalueFlags() & KxAppearance::UrlSet) != 0
                           ? KxAppearance::mygEmptyUrl
                           : own.getUrl());
    targets.applyAppearance(getMetaMgr(), &asset, true, true);
}

// Null or another kind of effect is stored too, but the cast then fails and no asset appearance is
// updated.
void KxLookSwapGenPropPage::setEffect(KxEffect* shown) {
    effect = shown;
    if (auto* look = dynamic_cast<KxLookSwapEffect*>(shown)) look->updateAssetAppearance();
}

// Only a click on the appearance button is consumed; its other notifications go to the base page.
bool KxLookSwapGenPropPage::onCommand(plat::ui::ControlId id, int code) {
    if (id == kAppearanceButton && code == plat::ui::code::Clicked) {
        KxLookTargets::showInspector(effect);
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

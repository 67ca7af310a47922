/*
 * Supplies the parts of the grow/shrink frame that do not depend on the derived class: dragger
 * setup, route and tap tables, and the wiring of clock and sub-effect. The template calls build
 * first and goes on to addRoutes only if that succeeds. The scale transform arrives separately,
 * whenever an asset is set.
 */
#include <sizekit/KxGrowShrinkFrame.h>

#include <framework/KxAsset.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvTransform.h>

namespace {
// Index 0 is the clock and 1 the sub-effect. The start passes from the sub-effect to the clock,
// while fraction and stop come back the other way.
constexpr KxMotionRoute kGrowShrinkRoutes[] = {
    {1, "start_changed", 0, "start"},
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {0, "stopTime", 1, "stop"},
};
// Both ends of the start and fraction routes, output before input; the flag is true for an input.
constexpr KxMotionInternalTap kGrowShrinkTaps[] = {
    {false, "start_changed", 1},
    {true, "start", 0},
    {false, "fixedDurationFraction", 0},
    {true, "set_fraction", 1},
};
}  // namespace

KxTriSkewerEditing::Config KxGrowShrink::triSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.needsSelectionTool = false;
    config.axisPicking = false;
    config.moveCenter = true;
    config.singleAxisMode = false;
    config.symmetricAxisMode = false;
    config.limitMarkers = false;
    config.axisGeometryType = 0;
    return config;
}

std::span<const KxMotionRoute> KxGrowShrink::routes() { return kGrowShrinkRoutes; }

std::span<const KxMotionInternalTap> KxGrowShrink::internalTaps() { return kGrowShrinkTaps; }

bool KxGrowShrink::build(KxUsesTimerEffect& effect) {
    return KxMotionFrame::addSubEffects(
        effect, {new (std::nothrow) KxGrowShrinkSubEffect(effect.getMetaMgr())});
}

void KxGrowShrink::addRoutes(KxEffect& effect, bool grow) {
    KxSubEffect* own = effect.getSubEffect(1);
    SoField* field = own != nullptr ? own->findFieldByName(QbString("grow")) : nullptr;
    // A grow leaves the field as it is. The type check must come before the static_cast, which
    // checks nothing itself.
    if (!grow && field != nullptr && field->isOfType(SoSFBool::getClassTypeId()))
        static_cast<SoSFBool*>(field)->setValue(FALSE);
    KxMotionFrame::addRoutes(effect, kGrowShrinkRoutes);
    // The size follows the clock's fixed-duration fraction, which the clock
    // sends only with its flag set.
    KxMotionFrame::runFixedDuration(effect);
}

void KxGrowShrink::handOverScaleTransform(KxEffect& effect, KxAsset* asset) {
    if (asset == nullptr) return;
    effect.getPropertyTable().setValue(QbString("_assetScaleTransform"),
                                       static_cast<SoNode*>(asset->getScaleTransform()));
}

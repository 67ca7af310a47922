/*
 * Builds a size change from three sub-effects in a fixed order: clock 0, ease 1 and the scaling
 * PROTO 2. A start at the PROTO starts the clock, whose fraction passes through the ease and
 * returns to the PROTO as the amount of change done. The property table holds the amount, and both
 * the page and the dragger edit that same field. Construction must finish all three parts before
 * the effect counts as built.
 */
#include <sizeset/KxSizeSetEffect.h>

#include <ease/KxEaseSubEffect.h>
#include <framework/KxAsset.h>
#include <scenecore/ZvTransform.h>

KX_MOTION_SUBEFFECT_SOURCE(KxSizeSetSubEffect, "sizeSetProto.wrl", "SizeSet",
                           KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxSizeSetEffect, KxUsesTimerEffect, &KxSizeSetEffect::createInstance);
KX_PLUGIN_LIBRARY(RegisterKxSizeSetDll, "sizeset", 2, KxSizeSetEffect, KxCreateSizeSetCmd);
KX_PLUGIN_CREATE_CMD_SOURCE(KxCreateSizeSetCmd);

namespace {
// Each row reads source sub-effect, its field, target sub-effect, its field, so the numbers depend
// on the order genVrml adds the parts. The last two rows close the loop: the ease's end stops the
// clock, and the eased fraction drives the PROTO.
constexpr KxMotionRoute kSizeSetRoutes[] = {
    {2, "start_changed", 0, "start"},
    {0, "stopTime", 2, "stop"},
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {0, "fixedDuration_changed", 1, "set_duration"},
    {0, "startTime", 1, "superStart"},
    {0, "stopTime", 1, "superStop"},
    {1, "stopped", 0, "stop"},
    {1, "eased", 2, "set_fraction"},
};
// These ends are driven by the routes above, so they are kept from the user's wiring; true marks
// an input, false an output. The PROTO's own start stays open.
constexpr KxMotionInternalTap kSizeSetInternalTaps[] = {
    {true, "start", 0},
    {true, "stop", 2},
    {false, "startTime", 0},
    {true, "stop", 0},
};
}  // namespace

KxSizeSetEffect::KxSizeSetEffect(KxMetaMgr* meta)
    : KxMotionEffect(meta), editing(*this, *this, KxSizeEditing::triSkewerConfig()) {
    // Virtual calls made from this constructor body already reach this class's genVrml.
    buildEffect();
}

KxElement* KxSizeSetEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSizeSetEffect(meta);
}

std::span<const KxMotionInternalTap> KxSizeSetEffect::internalTaps() {
    return kSizeSetInternalTaps;
}

void KxSizeSetEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    KxMetaMgr* meta = getMetaMgr();
    // If the parts can't be added, the clock stays alone and no route is made, so isBuiltOK sees
    // one sub-effect, not three, and returns 0.
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxEaseSubEffect(meta),
                                              new (std::nothrow) KxSizeSetSubEffect(meta)}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

void KxSizeSetEffect::addInternalRoutes() {
    KxMotionFrame::addRoutes(*this, kSizeSetRoutes);
    // The ease follows the clock's fixed-duration fraction, which the clock
    // sends only with its flag set.
    KxMotionFrame::runFixedDuration(*this);
}

float KxSizeSetEffect::getDuration() const { return KxMotionFrame::oneShotDuration(*this); }

long KxSizeSetEffect::getTapIndex(KxEffect::TapType type) const {
    return KxMotionFrame::oneShotTapIndex(*this, type);
}

int KxSizeSetEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    // A null asset leaves the old transform in the property, but the call still goes on to the
    // base class.
    if (asset != nullptr)
        getPropertyTable().setValue(QbString("_assetScaleTransform"),
                                    static_cast<SoNode*>(asset->getScaleTransform()));
    editing.beforeSetAsset();
    return KxEffect::setAsset(asset, 0);
}

void KxSizeSetEffect::initFromAsset(KxAsset* asset) {
    KxSizeEditing::initFromAsset(editing, *this, asset);
}

void KxSizeSetEffect::setupDraggers() {
    const bool was = editing.isEditing();
    editing.setupDraggers();
    KxTriSkewerServices* skewer = editing.getTriSkewer();
    // Only the change from not editing to editing sets the markers, so a repeated call leaves
    // limits already being dragged alone. A stored 1.5 puts them at 1.5 times the size.
    if (was || !editing.isEditing() || skewer == nullptr) return;
    float amount = 1;
    getPropertyTable().getValue(QbString(kAmountField), amount);
    KxSizeEditing::setRelativeLimits(*skewer, amount);
}

void KxSizeSetEffect::configureTriSkewer(KxTriSkewerServices& skewer) {
    KxSizeEditing::configure(*this, skewer, kAmountField);
}

void KxSizeSetEffect::grabTriSkewerValues() {
    KxTriSkewerServices* skewer = editing.getTriSkewer();
    if (!editing.triSkewerEnabled() || skewer == nullptr) return;
    KxSizeEditing::grab(*this, *skewer, kAmountField);
}

// The bounds are percentages while the field holds a fraction: 150 is stored as 1.5, and 0.5 is
// refused as below 1.
KxSizeSetGenPropPage::KxSizeSetGenPropPage(const QbString& module)
    : KxSizeAmountPropPage(module, templateId,
                           {kAmount, KxSizeSetEffect::kAmountField, 1.0f, 9999.0f, 20, 21}) {}

/*
 * Turns an asset by chaining a clock (0) and the spin PROTO (1). The PROTO's start sets off the
 * clock, whose fraction drives the turn and whose stop time ends it. Axis and pivot editing is
 * left to the tri-skewer helper that the effect owns.
 */
#include <spin/KxSpinEffect.h>

#include <scenecore/SoSFBool.h>

KX_MOTION_SUBEFFECT_SOURCE(KxSpinSubEffect, "spinProto.wrl", "Spin", KxSubEffect::INSERT_IN_XFORMS);
KX_ELEMENT_SOURCE(KxSpinEffect, KxUsesTimerEffect, &KxSpinEffect::createInstance);
KX_MOTION_LIBRARY(Spin, "spin", KxSpinEffect, KxCreateSpinCmd);

namespace {
constexpr KxMotionRoute kSpinRoutes[] = {
    {1, "start_changed", 0, "start"},
    {0, "stopTime", 1, "stop"},
    {0, "fraction", 1, "set_fraction"},
};

constexpr KxMotionInternalTap kSpinInternalTaps[] = {
    {false, "start_changed", 1}, {true, "start", 0},        {true, "stop", 1},
    {false, "fraction", 0},      {true, "set_fraction", 1},
};

KxTriSkewerEditing::Config spinTriSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.axisKind = KxTriSkewerEditing::AxisKind::AxisPair;
    config.axisProperty = "xyztoggle";
    config.axisPicking = true;
    config.singleAxisMode = true;
    config.symmetricAxisMode = true;
    config.axisGeometryType = 1;
    return config;
}
}  // namespace

KxSpinEffect::KxSpinEffect(KxMetaMgr* meta)
    : KxMotionEffect(meta), editing(*this, *this, spinTriSkewerConfig()) {
    // The helper is a member and so already constructed here, ready for overrides that buildEffect
    // may reach.
    buildEffect();
}

KxElement* KxSpinEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSpinEffect(meta);
}

std::span<const KxMotionInternalTap> KxSpinEffect::internalTaps() { return kSpinInternalTaps; }

void KxSpinEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxSpinSubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

// There is no ease sub-effect here: the clock is told to ease its own fraction. The type is
// checked before the cast, and a clock without such a field is simply left as it is.
void KxSpinEffect::addInternalRoutes() {
    KxSubEffect* clock = getSubEffect(0);
    SoField* ease = clock != nullptr ? clock->findFieldByName(QbString("easeFraction")) : nullptr;
    if (ease != nullptr && ease->isOfType(SoSFBool::getClassTypeId()))
        static_cast<SoSFBool*>(ease)->setValue(TRUE);
    KxMotionFrame::addRoutes(*this, kSpinRoutes);
}

int KxSpinEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    // Comes before the base call, while the effect still holds its previous asset.
    editing.beforeSetAsset();
    return KxEffect::setAsset(asset, 0);
}

const QbString& KxCreateSpinCmd::doGetType() {
    static const QbString type("KxCreateSpinCmd");
    return type;
}

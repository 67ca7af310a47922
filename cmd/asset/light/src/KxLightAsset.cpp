/*
 * Turns a light's settings into the fields of its PROTO instance and keeps the icon in step with
 * them. Setters write through the property table, recompute the terms that depend on the value and
 * pass it on to an icon if there is one. The angle and softness are also held as whole numbers,
 * because the instance stores the cone in radians. A new light goes through genVrml and one from a
 * file through reconnect; both build the icon. Manager callbacks then drive the icon's arrow and
 * colour.
 */
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <light/KxLightAsset.h>
#include <light/KxLightIcon.h>
#include <light/KxLightPropPage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr unsigned long kLightMissingProtoMessage = 4;
constexpr unsigned int kLightDefaultNameString = 11;
constexpr double kLightDegreesToRadians = 0.017453292519943295;
constexpr double kLightRadiansToDegrees = 57.29577951308232;
// Lower limit in radians for both cone angles: an angle of 0 still stores a beam of 0.001, by
// which reconnect can divide.
constexpr double kLightSmallestCone = 0.001;
// The constant term is stored no smaller than this. getFalloff compares with a slightly larger
// number, so this floor isn't taken for a negative falloff.
constexpr float kLightSmallestConstant = 0.001f;
// Above this constant term the falloff is negative (no falloff at -1).
constexpr float kLightConstantThreshold = 0.00101f;
// Attributes 4 and 1 (bits 3 and 8), 0 and 14 (bits 7 and 18); attribute 2
// (bit 9) only when the light has a direction.
constexpr uint32_t kLightCapabilities = (1u << 3) | (1u << 8) | (1u << 7) | (1u << 18);
constexpr uint32_t kLightDirectionBit = 1u << 9;
// Files before this version kept the light's position in "location".
constexpr long kLightOriginVersion = 14;

QbString lightProp(const char* name) { return QbString(name); }

// Rounds half down: the fraction must be above 0.5 to round up.
int lightRound(double x) {
    // Angles come back from radians a hair off, so 29.999998 must give 30 where a plain cast would
    // give 29. An exact 2.5 gives 2.
    const double whole = std::floor(x);
    return static_cast<int>(whole) + (x - whole > 0.5 ? 1 : 0);
}

// Null for an element of another kind and also for a light that has no icon yet.
KxLightAsset* lightOf(KxSelectableElement* element) {
    auto* light = dynamic_cast<KxLightAsset*>(element);
    return light != nullptr && light->getIcon() != nullptr ? light : nullptr;
}
}  // namespace

KX_ELEMENT_SOURCE(KxLightAsset, KxAsset, &KxLightAsset::createInstance);
KX_ASSET_LIBRARY(Light, "light");

const QbString KxLightAsset::mygImplFile("lightProto.wrl");
const QbString KxLightAsset::mygProtoName("Light");
ZvProtoDef* KxLightAsset::mygProtoDef = nullptr;
// One pointer shared by the whole class, unlike page, which belongs to a single light and is
// deleted with it.
KxLightPropPage* KxLightAsset::mygInspProp = nullptr;
static KxAssetFrame::ProtoDefRelease kxLightProtoRelease(KxLightAsset::mygProtoDef);

KxLightAsset::KxLightAsset(KxMetaMgr* meta) : KxAsset(meta) {
    setPlanarFeedback(false);
    KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                  kLightMissingProtoMessage);
}

// The managers forget the light's callbacks by themselves when it goes.
KxLightAsset::~KxLightAsset() {
    delete page;
    // Gives back the reference taken in makeIcon; the icon lives on while the scene still refers
    // to it.
    if (icon != nullptr) icon->unref();
}

KxElement* KxLightAsset::createInstance(KxMetaMgr* meta) {
    // Gives null instead of throwing when the allocation fails.
    return new (std::nothrow) KxLightAsset(meta);
}

void KxLightAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

QbString KxLightAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kLightDefaultNameString);
}

void KxLightAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(page, getDllName(), meta, sheet, this);
}

void KxLightAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspProp, getDllName(), meta, sheet, this);
}

void KxLightAsset::genVrml() {
    KxAsset::genVrml();
    if (getProto() == nullptr) return;
    // A new light has no icon yet, so the values go to the fields first and makeIcon picks them
    // up. Angle 30 with softness 50 ends as a beam of about 0.262 and a cut-off of about 0.393
    // radians.
    setDistance(kNewDistance);
    setFalloff(0);
    setAngle(30);
    setSoftness(50);
    makeIcon();
    // A center still flagged as default would be left out when the scene is written.
    if (ZvTransform* xf = getTransform()) xf->center.setDefault(FALSE);
    // The base registers callbacks only for a light read from a file; a
    // new one needs them as much to show its arrow when selected.
    addCallbacks();
}

int KxLightAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (KxAsset::reconnect(root, fileVersion) == 0) return 0;
    float bw = 0, co = 0;
    getPropertyTable().getValue(lightProp("beamWidth"), bw);
    getPropertyTable().getValue(lightProp("cutOffAngle"), co);
    // Undoes computeCone, so the two must change together. The beam is half the spread: 0.2618
    // radians gives 30 degrees. The softness is the cut-off's excess over the beam: 0.3927 /
    // 0.2618 - 1 gives 50 percent.
    angle = lightRound(2.0 * bw * kLightRadiansToDegrees);
    // A zero beam (from a damaged file) leaves the softness as it is.
    if (bw > 0) softness = lightRound((static_cast<double>(co) / bw - 1.0) * 100.0);
    makeIcon();
    return 1;
}

int KxLightAsset::okToChange(Attributes attribute) const {
    return attribute == ATTR_SIZE ? 0 : KxAsset::okToChange(attribute);
}

void KxLightAsset::setVisibility(int visible) {
    if (icon != nullptr) {
        // Exactly 1 shows the icon; any other value hides it.
        if (visible == 1)
            icon->show();
        else
            icon->hide();
    }
    KxAsset::setVisibility(visible);
}

void KxLightAsset::updateCapabilities() {
    setCapabilityBits(kLightCapabilities);
    // The kind can change during the light's life, so the bit has to be cleared as well as set.
    if (getType() != POINT_LIGHT)
        setCapabilityBits(kLightDirectionBit);
    else
        clearCapabilityBits(kLightDirectionBit);
}

void KxLightAsset::addCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    // A second call adds nothing, so no handler is registered twice. Without a meta manager the
    // flag stays off and a later call can still register.
    if (meta == nullptr || callbacksOn) return;
    // Registered as receiver: the managers forget the light when it goes.
    if (QbMgr* assets = meta->getAssetMgr())
        assets->addCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, this,
                            static_cast<Method>(&KxLightAsset::onAppearanceChanged), this);
    if (QbMgr* selection = meta->getSelectionMgr())
        selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, this,
                               static_cast<Method>(&KxLightAsset::onSelectionChanged), this);
    callbacksOn = true;
}

void KxLightAsset::removeCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr || !callbacksOn) return;
    // Reason, receiver, method and user data repeat those in addCallbacks; change them in both
    // places.
    if (QbMgr* assets = meta->getAssetMgr())
        assets->removeCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, this,
                               static_cast<Method>(&KxLightAsset::onAppearanceChanged), this);
    if (QbMgr* selection = meta->getSelectionMgr())
        selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, this,
                                  static_cast<Method>(&KxLightAsset::onSelectionChanged), this);
    callbacksOn = false;
}

void KxLightAsset::onAppearanceChanged(QbCallbackObj* sender, void* userData, void* callData) {
    // The handler finds its light through userData, which addCallbacks set to this.
    appearanceChangedCB(sender, userData, callData);
}

void KxLightAsset::onSelectionChanged(QbCallbackObj* sender, void* userData, void* callData) {
    selectionChangedCB(sender, userData, callData);
}

void KxLightAsset::appearanceChangedCB(QbCallbackObj*, void* userData, void* callData) {
    auto* self = static_cast<KxLightAsset*>(userData);
    // callData is a bare address, so self is converted to KxAsset* before comparing; base and
    // derived pointers can differ in value. Changes to other assets are ignored.
    if (self != nullptr && callData == static_cast<void*>(static_cast<KxAsset*>(self)))
        self->setIconColor();
}

void KxLightAsset::selectionChangedCB(QbCallbackObj*, void* userData, void* callData) {
    auto* self = static_cast<KxLightAsset*>(userData);
    const auto* change = static_cast<const KxSelectionChange*>(callData);
    if (self == nullptr || change == nullptr || self->icon == nullptr) return;
    // Every light registers: each handles only itself, so one change
    // reaches each icon once.
    auto* me = static_cast<KxSelectableElement*>(self);
    // Removals go first, so a light named in both lists ends with its arrow showing.
    for (KxSelectableElement* e : change->removed)
        if (e == me && lightOf(e) != nullptr) self->icon->hideArrow();
    for (KxSelectableElement* e : change->added)
        if (e == me && lightOf(e) != nullptr) self->icon->showArrow();
}

void KxLightAsset::replaceProto(ZvBaseGroup* parent, long fileVersion) {
    if (fileVersion >= kLightOriginVersion) {
        KxAsset::replaceProto(parent, fileVersion);
        return;
    }
    ZvProtoUse* old = getProto();
    // Held across the base call, which may drop the instance's last reference. The location field
    // belongs to it, so z is copied out before the unref.
    if (old != nullptr) old->ref();
    KxAsset::replaceProto(parent, fileVersion);
    SoField* location = old != nullptr ? findFieldByName(lightProp("location"), old) : nullptr;
    SoField* distance = findFieldByName(lightProp("distance"), getProto());
    float z = 0;
    const bool moved = location != nullptr && location->isOfType(SoSFVec3f::getClassTypeId());
    if (moved) z = static_cast<SoSFVec3f*>(location)->getValue()[2];
    if (old != nullptr) old->unref();
    if (!moved) return;
    // The property table is bound to the new instance only after this.
    if (distance != nullptr && distance->isOfType(SoSFFloat::getClassTypeId()))
        static_cast<SoSFFloat*>(distance)->setValue(z);
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    // Built from the old translation before that is overwritten. With z 2 and a plain translation
    // of (5, 0, 0), the light moves to (5, 0, 2) with distance 2, and its aim point stays at (5,
    // 0, 0). Rotation and scale take part, so a turned light moves along its own axis.
    SbMatrix m;
    m.setTransform(xf->translation.getValue(), xf->rotation.getValue(), xf->scale.getValue(),
                   xf->scaleOrientation.getValue(), xf->center.getValue());
    SbVec3f origin;
    m.multVecMatrix(SbVec3f(0, 0, z), origin);
    xf->translation.setValue(origin);
}

int KxLightAsset::getType() const {
    int type = POINT_LIGHT;
    getPropertyTable().getValue(lightProp("type"), type);
    return type;
}

void KxLightAsset::setType(int type) {
    if (icon != nullptr) icon->setType(type);
    // Must come before updateCapabilities, which reads the type back from the table.
    getPropertyTable().setValue(lightProp("type"), type);
    updateCapabilities();
}

float KxLightAsset::getDistance() const {
    float distance = 0;
    getPropertyTable().getValue(lightProp("distance"), distance);
    return distance;
}

void KxLightAsset::setDistance(float distance) {
    // Read before the distance changes, because getFalloff multiplies by the stored distance. At
    // falloff 0.5 and distance 2 the quadratic term is 0.125, and 0.125 * 2 * 2 gives 0.5; with a
    // new distance of 4 already stored it would give 2.
    const float falloff = getFalloff();
    getPropertyTable().setValue(lightProp("distance"), static_cast<double>(distance));
    computeAttenuation(falloff);
    if (icon != nullptr) icon->setDistance(distance);
}

void KxLightAsset::setAngle(int degrees) {
    angle = degrees;
    computeCone();
}

void KxLightAsset::setSoftness(int percent) {
    softness = percent;
    computeCone();
}

void KxLightAsset::computeCone() {
    const double r = angle * kLightDegreesToRadians;
    double beam = r * 0.5;
    // The cut-off stops at a right angle: 120 degrees with softness 100 would need 2.09 radians
    // and gets 1.57.
    double cutOff = std::min((1.0 + softness * 0.01) * r * 0.5, std::numbers::pi / 2);
    beam = std::max(beam, kLightSmallestCone);
    cutOff = std::max(cutOff, kLightSmallestCone);
    getPropertyTable().setValue(lightProp("beamWidth"), beam);
    getPropertyTable().setValue(lightProp("cutOffAngle"), cutOff);
}

float KxLightAsset::getFalloff() const {
    SbVec3f terms(0, 0, 0);
    getPropertyTable().getValue(lightProp("attenuation"), terms);
    if (terms[0] > kLightConstantThreshold) return -terms[0];
    const float d = getDistance();
    return terms[2] * d * d;
}

void KxLightAsset::computeAttenuation(float falloff) {
    const float d = getDistance();
    // For a falloff from 0 to 1 the linear and quadratic parts add up to 1 at the light's
    // distance: 0.5 at distance 2 stores 0.25 and 0.125, and 0.25 * 2 + 0.125 * 4 = 1. A falloff
    // of -1 leaves only a constant term of 1.
    float constant = falloff < 0 ? -falloff : 0.0f;
    float linear = (1.0f - std::fabs(falloff)) / d;
    float quadratic = falloff > 0 ? falloff / (d * d) : 0.0f;
    constant = std::max(constant, kLightSmallestConstant);
    // A zero distance would give infinite terms; the light then keeps only
    // its constant term.
    if (!std::isfinite(linear) || linear < 0) linear = 0;
    // Testing the sign alone would miss 0 / 0, which is not a number and compares false with
    // everything.
    if (!std::isfinite(quadratic) || quadratic < 0) quadratic = 0;
    getPropertyTable().setValue(lightProp("attenuation"), SbVec3f(constant, linear, quadratic));
}

SbColor KxLightAsset::getColor() const {
    SbColor color(1, 1, 1);
    getPropertyTable().getValue(lightProp("diffuseColor"), color);
    return color;
}

void KxLightAsset::setColor(const SbColor& color) {
    getPropertyTable().setValue(lightProp("diffuseColor"), color);
    if (icon != nullptr) icon->setColor(color);
}

void KxLightAsset::setIconColor() {
    if (icon != nullptr) icon->setColor(getColor());
}

void KxLightAsset::makeIcon() {
    KxLightIcon::initClass();
    // Drops the reference to an earlier icon, so this can run again on the same light.
    if (icon != nullptr) icon->unref();
    icon = new KxLightIcon;
    icon->ref();
    // A fresh icon starts white, at distance 0.5 and as a point light, so the stored values are
    // pushed into it.
    icon->setDistance(getDistance());
    setIconColor();
    icon->setType(getType());
    icon->show();
    // Marked default, the icon is never written with the page.
    getPropertyTable().set1Value(lightProp("icon"), 0, icon);
    getPropertyTable().resetProperty(lightProp("icon"));
}

KxCreateLightAssetCommand::KxCreateLightAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "light", 2, 3) {}

const QbString& KxCreateLightAssetCommand::doGetType() {
    static const QbString name("KxCreateLightAssetCommand");
    return name;
}

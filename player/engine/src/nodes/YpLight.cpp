/*
 * Describes the directional, point and spot light nodes and hands them to the render action while
 * they are on. Each nodeClass() names its base's, so a concrete light's field list starts with the
 * shared light fields, and the getters read current values by position in that list. A directional
 * light is added in render(), and its handle is kept until endScope() removes it. Point and spot
 * lights come in through YpLocalLight::traverseFlagged(), which calls their addToRenderAction().
 */
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpLight.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSpotLight.h>

namespace {
// The cast is unchecked: k must be the position of a float field in the node's class list, or the
// value is read through the wrong type.
float floatOf(const YpNode* node, int k) {
    return static_cast<YpSFFloat*>(node->currentClassField(k))->value;
}
// Colours and vectors are both read through YpSFFloats. The caller gets a pointer and not a copy
// of the numbers, so it must know how many floats the field holds.
const float* floatsOf(const YpNode* node, int k) {
    return static_cast<YpSFFloats*>(node->currentClassField(k))->value;
}
}  // namespace

// ---- YpLight

const std::vector<YpClassField>& YpLight::lightFields() {
    // The order here fixes positions 0 to 3 in every light's list, because derived classes append
    // after them. Moving or inserting an entry shifts the positions of all later fields, such as
    // radius at 4.
    static const std::vector<YpClassField> fields = {
        {"ambientIntensity", kYpSFFloat, kYpKindExposedField, "0"},
        {"color", kYpSFColor, kYpKindExposedField, "1 1 1"},
        {"intensity", kYpSFFloat, kYpKindExposedField, "1"},
        {"on", kYpSFBool, kYpKindExposedField, "TRUE"},
    };
    return fields;
}

const YpNodeClass& YpLight::nodeClass() {
    // With no base class given, buildType() puts this type directly under the registry's node
    // base.
    static const YpNodeClass c("YpLight", ypNodeClassGuid(0x3B), nullptr, lightFields());
    return c;
}

YpLight::YpLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpLight::getTypeGuid() const { return nodeClass().getGuid(); }

float YpLight::getAmbientIntensity() const { return floatOf(this, kAmbientIntensity); }
const float* YpLight::getColor() const { return floatsOf(this, kColor); }
float YpLight::getIntensity() const { return floatOf(this, kIntensity); }
bool YpLight::isOn() const { return static_cast<YpSFBool*>(currentClassField(kOn))->value != 0; }

// ---- YpLocalLight

const YpNodeClass& YpLocalLight::nodeClass() {
    // Calling YpLight::nodeClass() here builds the base description first, which the constructor
    // needs because it copies the base's fields. Radius, attenuation and location thus land at 4,
    // 5 and 6.
    static const YpNodeClass c("YpLocalLight", ypNodeClassGuid(0x3A), &YpLight::nodeClass(),
                               {
                                   {"radius", kYpSFFloat, kYpKindExposedField, "100"},
                                   {"attenuation", kYpSFVec3f, kYpKindExposedField, "1 0 0"},
                                   {"location", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                               });
    return c;
}

YpLocalLight::YpLocalLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpLight(block, type, scene) {}

const YpGuid& YpLocalLight::getTypeGuid() const { return nodeClass().getGuid(); }

// Without kGlobalLightFlag in the mask the light is skipped. Whether it is on is left to
// addToRenderAction(), whose returned handle is not needed here.
void YpLocalLight::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (mask & kGlobalLightFlag) addToRenderAction(action);
}

float YpLocalLight::getRadius() const { return floatOf(this, kRadius); }
const float* YpLocalLight::getAttenuation() const { return floatsOf(this, kAttenuation); }
const float* YpLocalLight::getLocation() const { return floatsOf(this, kLocation); }

// ---- YpDirectionalLight

const YpNodeClass& YpDirectionalLight::nodeClass() {
    // Direction follows the four shared fields, so its position is 4; in a spot light it is 9,
    // after the local light's and the spot's own fields.
    static const YpNodeClass c("YpDirectionalLight", ypNodeClassGuid(0x80), &YpLight::nodeClass(),
                               {{"direction", kYpSFVec3f, kYpKindExposedField, "0 0 -1"}});
    return c;
}

YpNode* YpDirectionalLight::create(YpNodeFields* block, YpNodeType* type,
                                   YpExecutionContext* scene) {
    return ypCreateNativeNode<YpDirectionalLight>(block, type, scene);
}

YpNode* createYpDirectionalLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpDirectionalLight::create(block, type, scene);
}

YpDirectionalLight::YpDirectionalLight(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene)
    : YpLight(block, type, scene) {}

const YpGuid& YpDirectionalLight::getTypeGuid() const { return nodeClass().getGuid(); }

// An unlit node stores null, which makes the matching endScope() do nothing. The handle is
// overwritten each time, so a render() must be closed by endScope() before the next one.
void YpDirectionalLight::render(YpRenderAction* action) {
    lightHandle_ = isOn() ? action->addDirectionalLight(this) : nullptr;
}

// Ends what render() began. The test is on the handle and not on isOn(), so a light switched off
// in between is still removed; clearing the handle makes a second call harmless.
void YpDirectionalLight::endScope(YpRenderAction* action) {
    if (!lightHandle_) return;
    action->removeLight(lightHandle_);
    lightHandle_ = nullptr;
}

const float* YpDirectionalLight::getDirection() const { return floatsOf(this, kDirection); }

// ---- YpPointLight

const YpNodeClass& YpPointLight::nodeClass() {
    // Adds no fields of its own: a point light has the seven of YpLocalLight and differs in name
    // and GUID.
    static const YpNodeClass c("YpPointLight", ypNodeClassGuid(0x69), &YpLocalLight::nodeClass(),
                               {});
    return c;
}

YpNode* YpPointLight::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpPointLight>(block, type, scene);
}

YpNode* createYpPointLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpPointLight::create(block, type, scene);
}

YpPointLight::YpPointLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpLocalLight(block, type, scene) {}

const YpGuid& YpPointLight::getTypeGuid() const { return nodeClass().getGuid(); }

// Returns null for a light that is off, before the action is touched, so a caller must accept null
// as no light added.
YpRenderLight* YpPointLight::addToRenderAction(YpRenderAction* action) {
    if (!isOn()) return nullptr;
    lightHandle_ = action->addPointLight(this);
    return lightHandle_;
}

// ---- YpSpotLight

const YpNodeClass& YpSpotLight::nodeClass() {
    // The angles are in radians: 1.570796 is 90 degrees and 0.785398 is 45. These three fields
    // take positions 7, 8 and 9.
    static const YpNodeClass c("YpSpotLight", ypNodeClassGuid(0x5F), &YpLocalLight::nodeClass(),
                               {
                                   {"beamWidth", kYpSFFloat, kYpKindExposedField, "1.570796"},
                                   {"cutOffAngle", kYpSFFloat, kYpKindExposedField, "0.785398"},
                                   {"direction", kYpSFVec3f, kYpKindExposedField, "0 0 -1"},
                               });
    return c;
}

YpNode* YpSpotLight::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpSpotLight>(block, type, scene);
}

YpNode* createYpSpotLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpSpotLight::create(block, type, scene);
}

YpSpotLight::YpSpotLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpLocalLight(block, type, scene) {}

const YpGuid& YpSpotLight::getTypeGuid() const { return nodeClass().getGuid(); }

// Follows the same on/off rule as the point light, but registers through addSpotLight(), which
// receives the node itself.
YpRenderLight* YpSpotLight::addToRenderAction(YpRenderAction* action) {
    if (!isOn()) return nullptr;
    lightHandle_ = action->addSpotLight(this);
    return lightHandle_;
}

float YpSpotLight::getBeamWidth() const { return floatOf(this, kBeamWidth); }
float YpSpotLight::getCutOffAngle() const { return floatOf(this, kCutOffAngle); }
const float* YpSpotLight::getDirection() const { return floatsOf(this, kDirection); }

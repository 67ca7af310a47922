/*
 * Translates material, texture and texture transform nodes into one render material, together with
 * the values kept beside it: transparency, repeat flags, component count and texture matrix. The
 * constructor asks the action's factory for the render material. Without one, the texture and
 * matrix fields are still maintained, but transparency stays 0.
 */
#include <playercore/YpAppearanceState.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpMaterial.h>
#include <playercore/YpTextureNode.h>
#include <playercore/YpTextureTransform.h>

#include <renderutil/TeskFactory.h>
#include <renderutil/TeskMaterial.h>

#include <algorithm>

namespace {
constexpr uint32_t kMsgBadMaterial = 0x4000056B;

// Values outside [0, 1] (NaN included) are brought into it; true when one
// was.
bool clampUnit(float& v) {
    // NaN fails both comparisons here and the one below, so it becomes 0. Likewise 1.5 becomes 1
    // and -0.2 becomes 0.
    if (v >= 0 && v <= 1) return false;
    v = v > 1 ? 1.0f : 0.0f;
    return true;
}
}  // namespace

YpAppearanceState::YpAppearanceState(YpRenderAction* action)
    : context_(action ? action->getRenderContext() : 0) {
    TeskFactory* factory = action ? action->getFactory() : nullptr;
    TeskObject* made = factory ? factory->create(TESK_MATERIAL) : nullptr;
    // The type is checked before the cast; an object of another type is released and not used.
    if (made && made->getType() == TESK_MATERIAL)
        material_ = static_cast<TeskMaterial*>(made);
    else if (made)
        made->release();
    setMaterial(nullptr);
}

YpAppearanceState::~YpAppearanceState() {
    if (material_) material_->release();
}

void YpAppearanceState::setMaterial(YpMaterial* material) {
    transparency_ = 0;
    if (!material_) return;
    if (!material) {
        material_->reset();
        material_->setToken(0);
        return;
    }
    float ambient = floatField(material, YpMaterial::kAmbientIntensity);
    float diffuse[3], specular[3], emissive[3];
    // The colours are copied because clamping writes in place, and the node's own fields must keep
    // their values.
    std::copy_n(floatsField(material, YpMaterial::kDiffuseColor), 3, diffuse);
    std::copy_n(floatsField(material, YpMaterial::kSpecularColor), 3, specular);
    std::copy_n(floatsField(material, YpMaterial::kEmissiveColor), 3, emissive);
    float transparency = floatField(material, YpMaterial::kTransparency);
    float shininess = floatField(material, YpMaterial::kShininess);
    bool bad = false;
    // The |= form calls clampUnit for each value even after a bad one was found; a
    // short-circuiting || would leave later values unclamped.
    for (float* v : {&ambient, &transparency, &shininess}) bad |= clampUnit(*v);
    for (float* colour : {diffuse, specular, emissive})
        for (int k = 0; k < 3; ++k) bad |= clampUnit(colour[k]);
    material_->setAmbientIntensity(ambient);
    material_->setDiffuseColor(diffuse);
    material_->setEmissiveColor(emissive);
    material_->setShininess(shininess);
    material_->setSpecularColor(specular);
    material_->setTransparency(transparency);
    transparency_ = transparency;
    if (bad)
        nodeInfo(kMsgBadMaterial,
                 "A Material value was encountered with bad values.  All values must be [0,1].");
    // The token is the material's serial, or 0 when there is no material.
    material_->setToken(material->getSerial());
}

void YpAppearanceState::attach(YpTextureNode* texture) {
    texture_ = texture;
    flags_ |= kHasTexture;
    repeatS_ = texture->getRepeatS();
    repeatT_ = texture->getRepeatT();
    stateMask_ = kTextured;
    if (material_) {
        TeskTexture* object = texture->getTextureObject();
        // The repeat flags are set on the texture object itself, so they are passed on before the
        // render material takes it.
        if (object) object->setRepeat(repeatS_, repeatT_);
        material_->setTexture(object);
    }
    textureComponents_ = texture->getTextureFormat();
}

void YpAppearanceState::clearTexture() {
    stateMask_ = kUntextured;
    flags_ &= ~uint32_t(kHasTexture);
    texture_ = nullptr;
    textureComponents_ = 0;
    if (material_) material_->setTexture(nullptr);
}

void YpAppearanceState::setTextureTransform(YpTextureTransform* transform) {
    // Without a transform no matrix is kept: the one of a node that went
    // away must not be read.
    textureMatrix_ = transform ? &transform->getMatrix() : nullptr;
    matrixChanged_ = 1;
}

// Reading clears the flag: a second call returns 0 until setTextureTransform runs again.
int YpAppearanceState::takeChangedFlags() {
    const int changed = matrixChanged_;
    matrixChanged_ = 0;
    return changed;
}

int YpAppearanceState::hasTextureProperty() {
    return texture_ && (flags_ & kHasTexture) && texture_->skipsTransparencySort() ? 1 : 0;
}

/*
 * Puts colours, transparency, shininess and the light model into the traversal state for the
 * shapes that come after. Each node first drops what is empty, ignored or held by an override from
 * above, then hands the rest to the lazy element, which delays the OpenGL calls until they are
 * needed. When a colour node holds exactly one colour, its GLRender has the pending settings sent
 * at once. The material and base colour nodes each own a colour packer, which they pass along with
 * their colours.
 */
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoColorIndex.h>
#include <scenecore/SoColorPacker.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPackedColor.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>

#include "SoEnableElements.h"
#include "SoPropertyOverride.h"

SO_NODE_SOURCE(SoMaterial, SoNode)
SO_NODE_SOURCE(SoBaseColor, SoNode)
SO_NODE_SOURCE(SoPackedColor, SoNode)
SO_NODE_SOURCE(SoColorIndex, SoNode)
SO_NODE_SOURCE(SoLightModel, SoNode)

namespace {
// A node with one colour reaches OpenGL where it stands, as a material
// change would be expected to.
void sendAllAtOnce(SoGLRenderAction* action) {
    SoState* state = action->getState();
    SoGLLazyElement* lazy = SoGLLazyElement::getInstance(state);
    // Sending is skipped when nothing is pending, except while a cache is open: the cache should
    // then record the settings at this place.
    if (lazy != nullptr && (lazy->getPendingMask() != 0 || state->isCacheOpen()))
        lazy->send(state, SoLazyElement::ALL_MASK);
}
}  // namespace

// ---- material ---------------------------------------------------------------------

void SoMaterial::initClass() {
    SO_NODE_INIT_CLASS(SoMaterial, SoNode, "Material");
    enableElements<SoCallbackAction, SoLazyElement>();
    enableElements<SoGLRenderAction, SoGLLazyElement>();
}

// The packer lives as long as the node and is deleted in the destructor, because the lazy element
// is handed it on each traversal.
SoMaterial::SoMaterial() : colorPacker(new SoColorPacker) {
    SO_NODE_CONSTRUCTOR(SoMaterial);
    SO_NODE_ADD_FIELD(ambientColor, (SoLazyElement::getDefaultAmbient()));
    SO_NODE_ADD_FIELD(diffuseColor, (SoLazyElement::getDefaultDiffuse()));
    SO_NODE_ADD_FIELD(specularColor, (SoLazyElement::getDefaultSpecular()));
    SO_NODE_ADD_FIELD(emissiveColor, (SoLazyElement::getDefaultEmissive()));
    SO_NODE_ADD_FIELD(shininess, (SoLazyElement::getDefaultShininess()));
    SO_NODE_ADD_FIELD(transparency, (SoLazyElement::getDefaultTransparency()));
    SO_NODE_IS_BUILT_IN();
}

SoMaterial::~SoMaterial() { delete colorPacker; }

void SoMaterial::doAction(SoAction* action) {
    SoState* state = action->getState();
    // One row ties a field to its lazy element bit and to the override that guards it, so the two
    // loops below treat all components alike. The rows refer to the fields without copying them
    // and last only for this call.
    struct Component {
        const SoMField& field;
        uint32_t bit;
        SoOverrideGetter isSet;
        SoOverrideSetter set;
    };
    const Component components[] = {
        {ambientColor, SoLazyElement::AMBIENT_MASK, SoOverrideElement::getAmbientColorOverride,
         SoOverrideElement::setAmbientColorOverride},
        {diffuseColor, SoLazyElement::DIFFUSE_MASK, SoOverrideElement::getDiffuseColorOverride,
         SoOverrideElement::setDiffuseColorOverride},
        {transparency, SoLazyElement::TRANSPARENCY_MASK, SoOverrideElement::getTransparencyOverride,
         SoOverrideElement::setTransparencyOverride},
        {specularColor, SoLazyElement::SPECULAR_MASK, SoOverrideElement::getSpecularColorOverride,
         SoOverrideElement::setSpecularColorOverride},
        {emissiveColor, SoLazyElement::EMISSIVE_MASK, SoOverrideElement::getEmissiveColorOverride,
         SoOverrideElement::setEmissiveColorOverride},
        {shininess, SoLazyElement::SHININESS_MASK, SoOverrideElement::getShininessOverride,
         SoOverrideElement::setShininessOverride},
    };
    // Every component is judged before any override is set: diffuse colour
    // and transparency share one.
    uint32_t mask = 0;
    for (const Component& c : components) {
        // A component left out here keeps the value already in the state; the others are still
        // set. With only shininess overridden from above, the mask holds the other five bits.
        if (c.field.getNum() > 0 && !c.field.isIgnored() && !c.isSet(state)) mask |= c.bit;
    }
    // With nothing left to set, neither the overrides nor the lazy element are touched.
    if (mask == 0) return;
    // An overriding node claims only what it really sets, so an ignored or empty field does not
    // block the nodes below. If a flag were set during the first loop, the diffuse row would make
    // the transparency row look overridden.
    if (isOverride()) {
        for (const Component& c : components)
            if ((mask & c.bit) != 0) c.set(state, this, TRUE);
    }
    // One call passes all the fields, but the mask decides which of them take effect.
    SoLazyElement::setMaterials(state, this, mask, colorPacker, diffuseColor, transparency,
                                ambientColor, emissiveColor, specularColor, shininess);
}

void SoMaterial::GLRender(SoGLRenderAction* action) {
    SoMaterial::doAction(action);
    // Several diffuse colours wait, since the shape picks among them. The test looks only at the
    // field, so pending settings are sent even when an override kept this node's own diffuse
    // colour out.
    if (diffuseColor.getNum() == 1 && !diffuseColor.isIgnored()) sendAllAtOnce(action);
}

void SoMaterial::callback(SoCallbackAction* action) { SoMaterial::doAction(action); }

// ---- base colour ------------------------------------------------------------------

void SoBaseColor::initClass() { SO_NODE_INIT_CLASS(SoBaseColor, SoNode, "BaseColor"); }

SoBaseColor::SoBaseColor() : colorPacker(new SoColorPacker) {
    SO_NODE_CONSTRUCTOR(SoBaseColor);
    SO_NODE_ADD_FIELD(rgb, (SoLazyElement::getDefaultDiffuse()));
    SO_NODE_IS_BUILT_IN();
}

SoBaseColor::~SoBaseColor() { delete colorPacker; }

void SoBaseColor::doAction(SoAction* action) {
    SoState* state = action->getState();
    // The empty test comes first, so a node without colours never reaches soMaySet and cannot
    // claim the override for a value it does not have.
    if (rgb.getNum() == 0 || !soMaySet(state, this, rgb, SoOverrideElement::getDiffuseColorOverride,
                                       SoOverrideElement::setDiffuseColorOverride))
        return;
    // Only the diffuse colours are passed on; transparency and the other material settings stay as
    // an earlier node left them.
    SoLazyElement::setDiffuse(state, this, rgb.getNum(), rgb.getValues(0), colorPacker);
}

void SoBaseColor::GLRender(SoGLRenderAction* action) {
    SoBaseColor::doAction(action);
    if (rgb.getNum() == 1 && !rgb.isIgnored()) sendAllAtOnce(action);
}

void SoBaseColor::callback(SoCallbackAction* action) { SoBaseColor::doAction(action); }

// ---- packed colour ----------------------------------------------------------------

void SoPackedColor::initClass() { SO_NODE_INIT_CLASS(SoPackedColor, SoNode, "PackedColor"); }

SoPackedColor::SoPackedColor() {
    SO_NODE_CONSTRUCTOR(SoPackedColor);
    SO_NODE_ADD_FIELD(orderedRGBA, (SoLazyElement::getDefaultPacked()));
    SO_NODE_IS_BUILT_IN();
}

SoPackedColor::~SoPackedColor() = default;

void SoPackedColor::updateTransparent() {
    transparent_ = FALSE;
    // The alpha is the top byte of the word: 0xFF0000FF shifts down to 0xFF and is opaque, while
    // 0x800000FF gives 0x80 and counts as transparent. One such colour settles it for the whole
    // field, and an empty field counts as opaque.
    for (int i = 0; i < orderedRGBA.getNum() && !transparent_; ++i)
        transparent_ = (orderedRGBA[i] >> 24) != 0xFF;
}

bool SoPackedColor::readInstance(SoInput* in, unsigned short flags) {
    bool ok = SoNode::readInstance(in, flags);
    // The flag is worked out again from whatever was read, even when reading failed; the result of
    // the read is passed on unchanged.
    updateTransparent();
    return ok;
}

void SoPackedColor::notify(SoNotList* list) {
    // The flag is renewed before the change is passed on, so that a traversal set off by the
    // notification already finds the right value.
    updateTransparent();
    SoNode::notify(list);
}

void SoPackedColor::doAction(SoAction* action) {
    SoState* state = action->getState();
    if (orderedRGBA.getNum() == 0 ||
        !soMaySet(state, this, orderedRGBA, SoOverrideElement::getDiffuseColorOverride,
                  SoOverrideElement::setDiffuseColorOverride))
        return;
    // The packed words go over as they are, with no colour packer. The transparency flag goes with
    // them, so the colours need not be scanned at every traversal.
    SoLazyElement::setPacked(state, this, orderedRGBA.getNum(), orderedRGBA.getValues(0),
                             transparent_);
}

void SoPackedColor::GLRender(SoGLRenderAction* action) {
    SoPackedColor::doAction(action);
    if (orderedRGBA.getNum() == 1 && !orderedRGBA.isIgnored()) sendAllAtOnce(action);
}

void SoPackedColor::callback(SoCallbackAction* action) { SoPackedColor::doAction(action); }

// ---- colour index -----------------------------------------------------------------

void SoColorIndex::initClass() {
    SO_NODE_INIT_CLASS(SoColorIndex, SoNode, "ColorIndex");
    enableElements<SoGLRenderAction, SoGLLazyElement>();
}

SoColorIndex::SoColorIndex() {
    SO_NODE_CONSTRUCTOR(SoColorIndex);
    SO_NODE_ADD_FIELD(index, (1));
    SO_NODE_IS_BUILT_IN();
}

SoColorIndex::~SoColorIndex() = default;

void SoColorIndex::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // This node acts in GLRender alone and has its own override, so an overridden diffuse colour
    // does not stop the indices.
    if (index.getNum() == 0 ||
        !soMaySet(state, this, index, SoOverrideElement::getColorIndexOverride,
                  SoOverrideElement::setColorIndexOverride))
        return;
    SoLazyElement::setColorIndices(state, this, index.getNum(), index.getValues(0));
}

// ---- light model ------------------------------------------------------------------

void SoLightModel::initClass() {
    SO_NODE_INIT_CLASS(SoLightModel, SoNode, "LightModel");
    // Both the callback and the render action get the elements, because both methods run the same
    // doAction.
    enableElements<SoCallbackAction, SoLazyElement, SoShapeStyleElement>();
    enableElements<SoGLRenderAction, SoGLLazyElement, SoShapeStyleElement>();
}

SoLightModel::SoLightModel() {
    SO_NODE_CONSTRUCTOR(SoLightModel);
    SO_NODE_ADD_FIELD(model, (PHONG));
    SO_NODE_DEFINE_ENUM_VALUE(Model, BASE_COLOR);
    SO_NODE_DEFINE_ENUM_VALUE(Model, PHONG);
    SO_NODE_SET_SF_ENUM_TYPE(model, Model);
    SO_NODE_IS_BUILT_IN();
}

SoLightModel::~SoLightModel() = default;

void SoLightModel::doAction(SoAction* action) {
    SoState* state = action->getState();
    // The model is a single value, so no empty test is needed, unlike in the colour nodes.
    if (!soMaySet(state, this, model, SoOverrideElement::getLightModelOverride,
                  SoOverrideElement::setLightModelOverride))
        return;
    SoLazyElement::setLightModel(state, model.getValue());
}

void SoLightModel::GLRender(SoGLRenderAction* action) { SoLightModel::doAction(action); }

void SoLightModel::callback(SoCallbackAction* action) { SoLightModel::doAction(action); }

/*
 * Declares the Material fields with their defaults and hands the node itself to
 * ZvGLLazyMaterialElement during GL rendering, leaving the sending of values to that element.
 * ZvShape asks needsTwoPasses whether highlights must be drawn apart from the texture.
 */
#include <scenecore/ZvMaterial.h>

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/ZvGLLazyMaterialElement.h>

SO_NODE_SOURCE(ZvMaterial, ZvNode);

void ZvMaterial::initClass() { SO_NODE_INIT_CLASS(ZvMaterial, ZvNode, "Material"); }

ZvMaterial::ZvMaterial() {
    SO_NODE_CONSTRUCTOR(ZvMaterial);
    SO_NODE_ADD_FIELD(ambientIntensity, (0.2f));
    SO_NODE_ADD_FIELD(diffuseColor, (0.8f, 0.8f, 0.8f));
    SO_NODE_ADD_FIELD(specularColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(emissiveColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(shininess, (0.2f));
    SO_NODE_ADD_FIELD(transparency, (0.0f));
}

ZvMaterial::~ZvMaterial() = default;

// True once emissive plus specular reaches 0.01 in one channel: 0.004 + 0.004 = 0.008 stays at one
// pass, 0.004 + 0.2 = 0.204 needs two.
SbBool ZvMaterial::needsTwoPasses() {
    const SbColor& e = emissiveColor.getValue();
    const SbColor& s = specularColor.getValue();
    for (int i = 0; i < 3; ++i)
        if (e[i] + s[i] >= 0.01f) return TRUE;
    return FALSE;
}

ZvNode::FieldAccess ZvMaterial::getFieldAccess(const SoField* field) const {
    if (field == &ambientIntensity || field == &diffuseColor || field == &specularColor ||
        field == &emissiveColor || field == &shininess || field == &transparency)
        return EXPOSED_FIELD;
    return ZvNode::getFieldAccess(field);
}

void ZvMaterial::GLRenderChildren(SoGLRenderAction* action) {
    ZvGLLazyMaterialElement::setMaterial(action->getState(), this);
    ZvNode::GLRenderChildren(action);
}

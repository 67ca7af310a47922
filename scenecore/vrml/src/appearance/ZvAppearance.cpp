/*
 * Groups a material, a texture and a texture transform, and answers two questions about drawing
 * them: whether the result is transparent and whether it takes two passes. Both answers are
 * computed on first request and kept until notify marks them unknown again.
 */
#include <scenecore/ZvAppearance.h>

#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvTexture.h>
#include <scenecore/ZvTextureTransform.h>

SO_NODE_SOURCE(ZvAppearance, ZvNode);

namespace {

template <class Node>
Node* realNodeOf(const ZvSFNode& field) {
    // Gives null for an empty field and for a node of another type, so callers need only one test
    // before using the typed pointer.
    SoNode* node = field.getRealValue();
    if (node == nullptr || !node->isOfType(Node::getClassTypeId())) return nullptr;
    return static_cast<Node*>(node);
}

bool hasAlpha(int components) { return components == 2 || components == 4; }

}  // namespace

void ZvAppearance::initClass() { SO_NODE_INIT_CLASS(ZvAppearance, ZvNode, "Appearance"); }

ZvAppearance::ZvAppearance() {
    SO_NODE_CONSTRUCTOR(ZvAppearance);
    SO_NODE_ADD_FIELD(material, (nullptr));
    SO_NODE_ADD_FIELD(texture, (nullptr));
    SO_NODE_ADD_FIELD(textureTransform, (nullptr));
    material.setValidType(ZvMaterial::getClassTypeId());
    texture.setValidType(ZvTexture::getClassTypeId());
    textureTransform.setValidType(ZvTextureTransform::getClassTypeId());
    registerSFNode(&material);
    registerSFNode(&texture);
    registerSFNode(&textureTransform);
}

ZvAppearance::~ZvAppearance() = default;

int ZvAppearance::isTransparent() {
    if (transparentState_ == UNKNOWN) {
        bool yes = false;
        if (ZvMaterial* m = realNodeOf<ZvMaterial>(material))
            yes = m->transparency.getValue() > 0.0f;
        // The texture counts only when the material is opaque: transparency 0 with a 4-component
        // image still answers yes, with a 3-component image no.
        if (!yes)
            if (ZvTexture* t = realNodeOf<ZvTexture>(texture))
                yes = hasAlpha(t->getNumComponents());
        transparentState_ = yes ? YES : NO;
    }
    return transparentState_ == YES;
}

int ZvAppearance::needsTwoPasses() {
    if (twoPassState_ == UNKNOWN) {
        ZvMaterial* m = realNodeOf<ZvMaterial>(material);
        ZvTexture* t = realNodeOf<ZvTexture>(texture);
        // All conditions must hold: a texture with image bytes and no alpha channel, and a
        // material that itself asks for two passes.
        const bool yes = m != nullptr && t != nullptr && t->hasImage() &&
                         !hasAlpha(t->getNumComponents()) && m->needsTwoPasses();
        twoPassState_ = yes ? YES : NO;
    }
    return twoPassState_ == YES;
}

SbBool ZvAppearance::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // Each result goes into its own variable first, so a failure in one field does not stop the
    // others from reporting theirs.
    const SbBool materialOk = material.isValid(badNodes, messages);
    const SbBool textureOk = texture.isValid(badNodes, messages);
    const SbBool transformOk = textureTransform.isValid(badNodes, messages);
    const SbBool nodeOk = ZvNode::isValid(badNodes, messages);
    return materialOk && textureOk && transformOk && nodeOk;
}

ZvNode::FieldAccess ZvAppearance::getFieldAccess(const SoField* field) const {
    if (field == &material || field == &texture || field == &textureTransform) return EXPOSED_FIELD;
    return ZvNode::getFieldAccess(field);
}

void ZvAppearance::notify(SoNotList* list) {
    // Cleared before the base class passes the change on, so anyone asking during the notification
    // gets a fresh answer.
    transparentState_ = UNKNOWN;
    twoPassState_ = UNKNOWN;
    ZvNode::notify(list);
}

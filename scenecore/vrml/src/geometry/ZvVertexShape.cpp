/*
 * Holds what shapes built from coordinate and colour nodes have in common: the two fields, a
 * cached bounding box and the GL set-up for unlit drawing. The box is stored by createBBoxCache,
 * served until a notification arrives and then dropped. Calls to beginUnlitDraw and endUnlitDraw
 * come in pairs, joined by the flag the first returns.
 */
#include <platformgl/Gl.h>
#include <scenecore/SbXfBox3f.h>

#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvVertexShape.h>

SO_NODE_ABSTRACT_SOURCE(ZvVertexShape, ZvGeometry)

void ZvVertexShape::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvVertexShape, ZvGeometry, "VertexShape");
}

ZvVertexShape::ZvVertexShape() {
    SO_NODE_CONSTRUCTOR(ZvVertexShape);
    SO_NODE_ADD_FIELD(coord, (nullptr));
    SO_NODE_ADD_FIELD(color, (nullptr));
    coord.setValidType(ZvCoordinate::getClassTypeId());
    color.setValidType(ZvColor::getClassTypeId());
    registerSFNode(&coord);
    registerSFNode(&color);
    // The attribute nodes are children for the editor, never for actions.
    setNumChildrenToTraverse(0);
}

ZvVertexShape::~ZvVertexShape() { releaseBBoxCache(); }

void ZvVertexShape::releaseBBoxCache() {
    // The shape holds one reference on the cache, taken in createBBoxCache; the pointer is cleared
    // so that a second release does nothing.
    if (bboxCache_ != nullptr) bboxCache_->unref();
    bboxCache_ = nullptr;
}

void ZvVertexShape::notify(SoNotList* list) {
    // Any change may move the coordinates, so the box is dropped before others hear of the change
    // and ask for it.
    releaseBBoxCache();
    ZvGeometry::notify(list);
}

SbBool ZvVertexShape::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // All three checks run before they are combined, since a short-circuiting && would lose the
    // later messages.
    const SbBool coordOk = coord.isValid(badNodes, messages);
    const SbBool colorOk = color.isValid(badNodes, messages);
    const SbBool nodeOk = ZvGeometry::isValid(badNodes, messages);
    return coordOk && colorOk && nodeOk;
}

ZvNode::FieldAccess ZvVertexShape::getFieldAccess(const SoField* field) const {
    if (field == &coord || field == &color) return EXPOSED_FIELD;
    return ZvGeometry::getFieldAccess(field);
}

SbBool ZvVertexShape::getBoundingBoxFromCache(SbBox3f& box, SbVec3f& center) const {
    // FALSE leaves `box` and `center` untouched; the caller must then compute them.
    if (bboxCache_ == nullptr) return FALSE;
    box = bboxCache_->getProjectedBox();
    center = bboxCache_->getCenter();
    return TRUE;
}

void ZvVertexShape::createBBoxCache(SoState* state, const SbBox3f& box, const SbVec3f& center) {
    releaseBBoxCache();
    bboxCache_ = new SoBoundingBoxCache(state);
    bboxCache_->ref();
    bboxCache_->set(SbXfBox3f(box), TRUE, center);
}

int ZvVertexShape::beginUnlitDraw(SoState* state, int hasColors) {
    // An overridden diffuse colour wins over per-vertex colours, so colour tracking stays off
    // then.
    const int colorMaterial = hasColors && !SoOverrideElement::getDiffuseColorOverride(state);
    if (colorMaterial) gl::Enable(GL_COLOR_MATERIAL);
    SoGLTextureEnabledElement::set(state, FALSE);
    ZvGLLazyMaterialElement::sendMaterial(state, FALSE, ZvGLLazyMaterialElement::LINES_AND_POINTS);
    return colorMaterial;
}

void ZvVertexShape::endUnlitDraw(SoState* state, int colorMaterial) {
    if (!colorMaterial) return;
    gl::Disable(GL_COLOR_MATERIAL);
    // The colours replaced the diffuse colour GL had.
    ZvGLLazyMaterialElement::clearSent(state, ZvGLLazyMaterialElement::DIFFUSE);
}

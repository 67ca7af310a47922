#include <scenecore/JwFeedbackObject.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTexture.h>
#include <scenecore/ZvTextureTransform.h>
#include <scenecore/ZvTransform.h>

#include <cmath>

SO_NODE_SOURCE(JwShapeObject, JwTransformableObject);

void JwShapeObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwShapeObject, JwTransformableObject, "ShapeObject");
    registerCreationMethod(classTypeId, &JwShapeObject::canCreate);
}

JwShapeObject::JwShapeObject() { SO_NODE_CONSTRUCTOR(JwShapeObject); }

JwShapeObject::~JwShapeObject() {
    if (highlightFeedback == nullptr) return;
    if (highlightSeparator != nullptr) {
        highlightFeedback->removeOstrelGeometry(highlightSeparator);
        highlightSeparator->unref();
    }
    if (ZvNode* shape = highlightFeedback->getNode()) {
        highlightFeedback->setNode(nullptr);
        shape->unref();
    }
    highlightFeedback->unref();
}

int JwShapeObject::canCreate(ZvNode* node) { return isNodeOfType(node, ZvShape::getClassTypeId()); }

int JwShapeObject::isGeometryOfType(ZvNode* node, SoType type, ZvShape** shapeOut) {
    if (shapeOut != nullptr) *shapeOut = nullptr;
    if (node == nullptr) return FALSE;
    ZvNode* found = nullptr;
    if (node->isOfType(ZvShape::getClassTypeId())) {
        found = node;
    } else if (node->isOfType(ZvTransform::getClassTypeId())) {
        auto* transform = static_cast<ZvTransform*>(node);
        int index = -1;
        if (getNonAccessoryChild(transform, index) &&
            transform->getChild(index)->isOfType(ZvShape::getClassTypeId()))
            found = transform->getChild(index);
    }
    if (found == nullptr) return FALSE;
    auto* shape = static_cast<ZvShape*>(found);
    if (shapeOut != nullptr) *shapeOut = shape;
    SoNode* geometry = shape->geometry.getRealValue();
    return geometry != nullptr && geometry->isOfType(type);
}

void JwShapeObject::setNode(ZvNode* node) { setNodeWithTransform(node, ZvShape::getClassTypeId()); }

ZvShape* JwShapeObject::getShapeNode() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || transform->getNumChildren() == 0) return nullptr;
    ZvNode* child = transform->getChild(0);
    return child != nullptr && child->isOfType(ZvShape::getClassTypeId())
               ? static_cast<ZvShape*>(child)
               : nullptr;
}

void JwShapeObject::addInternalNodes(SoNodeList& list) {
    JwTransformableObject::addInternalNodes(list);
    if (ZvShape* shape = getShapeNode()) list.append(shape);
}

ZvNode* JwShapeObject::getAppearance() const {
    ZvShape* shape = getShapeNode();
    return shape != nullptr ? static_cast<ZvNode*>(shape->appearance.getRealValue()) : nullptr;
}

void JwShapeObject::setAppearance(ZvNode* appearance) {
    if (ZvShape* shape = getShapeNode()) shape->appearance.setValue(appearance);
}

ZvNode* JwShapeObject::getGeometry() const {
    ZvShape* shape = getShapeNode();
    return shape != nullptr ? static_cast<ZvNode*>(shape->geometry.getRealValue()) : nullptr;
}

void JwShapeObject::setGeometry(ZvNode* geometry) {
    if (ZvShape* shape = getShapeNode()) shape->geometry.setValue(geometry);
}

namespace {
ZvAppearance* shapeAppearanceOf(const JwShapeObject* object) {
    ZvNode* node = object->getAppearance();
    return node != nullptr && node->isOfType(ZvAppearance::getClassTypeId())
               ? static_cast<ZvAppearance*>(node)
               : nullptr;
}
ZvNode* shapeRealNode(const ZvSFNode& field) { return static_cast<ZvNode*>(field.getRealValue()); }
}  // namespace

ZvNode* JwShapeObject::getOrMakeAppearance() {
    if (getShapeNode() == nullptr) return nullptr;
    if (shapeAppearanceOf(this) == nullptr) setAppearance(new ZvAppearance);
    return getAppearance();
}

ZvNode* JwShapeObject::getMaterial() const {
    ZvAppearance* appearance = shapeAppearanceOf(this);
    return appearance != nullptr ? shapeRealNode(appearance->material) : nullptr;
}

void JwShapeObject::setMaterial(ZvNode* material) {
    if (getOrMakeAppearance() == nullptr) return;
    shapeAppearanceOf(this)->material.setValue(material);
}

ZvNode* JwShapeObject::getTexture() const {
    ZvAppearance* appearance = shapeAppearanceOf(this);
    return appearance != nullptr ? shapeRealNode(appearance->texture) : nullptr;
}

void JwShapeObject::setTexture(ZvNode* texture) {
    if (getOrMakeAppearance() == nullptr) return;
    shapeAppearanceOf(this)->texture.setValue(texture);
}

ZvNode* JwShapeObject::getTextureTransform() const {
    ZvAppearance* appearance = shapeAppearanceOf(this);
    return appearance != nullptr ? shapeRealNode(appearance->textureTransform) : nullptr;
}

void JwShapeObject::setTextureTransform(ZvNode* textureTransform) {
    if (getOrMakeAppearance() == nullptr) return;
    shapeAppearanceOf(this)->textureTransform.setValue(textureTransform);
}

int JwShapeObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvShape* shape = getShapeNode();
    ZvAppearance* appearance = shapeAppearanceOf(this);
    const bool handled = field != nullptr && shape != nullptr &&
                         (field == &shape->appearance ||
                          (appearance != nullptr &&
                           (field == &appearance->material || field == &appearance->texture ||
                            field == &appearance->textureTransform)));
    if (!handled) return JwTransformableObject::deleteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwShapeObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvShape* shape = getShapeNode();
    auto* node = field != nullptr ? static_cast<ZvNode*>(field->getRealValue()) : nullptr;
    const bool isAppearance = node != nullptr && node->isOfType(ZvAppearance::getClassTypeId());
    const bool isPart = node != nullptr && (node->isOfType(ZvMaterial::getClassTypeId()) ||
                                            node->isOfType(ZvTexture::getClassTypeId()) ||
                                            node->isOfType(ZvTextureTransform::getClassTypeId()));
    if (shape == nullptr || (!isAppearance && !isPart))
        return JwTransformableObject::pasteSubselectionField(mode, field, saveUndo);
    if (mode != JW_APPLY) return TRUE;
    if (isAppearance) {
        setSubselectionFieldValue(&shape->appearance, node, saveUndo);
        return TRUE;
    }
    // The new appearance is recorded with the paste.
    if (shapeAppearanceOf(this) == nullptr)
        setSubselectionFieldValue(&shape->appearance, new ZvAppearance, saveUndo);
    ZvAppearance* appearance = shapeAppearanceOf(this);
    ZvSFNode* target = &appearance->textureTransform;
    if (node->isOfType(ZvMaterial::getClassTypeId()))
        target = &appearance->material;
    else if (node->isOfType(ZvTexture::getClassTypeId()))
        target = &appearance->texture;
    setSubselectionFieldValue(target, node, saveUndo);
    return TRUE;
}

int JwShapeObject::getTangentPlane(const ZvPickedPoint& picked, int& snap, int& pointOnly,
                                   int& turnOnEdge, SbVec3f& point, SbVec3f& normal, SbVec3f& xAxis,
                                   SbVec3f& zAxis) {
    ZvNode* geometry = getGeometry();
    if (geometry != nullptr && geometry->isOfType(ZvGeometry::getClassTypeId()))
        return static_cast<ZvGeometry*>(geometry)->getTangentPlane(
            picked, snap, pointOnly, turnOnEdge, point, normal, xAxis, zAxis);
    point = picked.getWorldPoint();
    normal = picked.getWorldNormal();
    const SbVec3f n = picked.getObjectNormal();
    // The axis least parallel to the normal gives a well-defined direction.
    const SbVec3f axis = std::fabs(n.dot(SbVec3f(0, 1, 0))) > std::fabs(n.dot(SbVec3f(1, 0, 0)))
                             ? SbVec3f(1, 0, 0)
                             : SbVec3f(0, 1, 0);
    const SbVec3f t = n.cross(axis).cross(n);
    picked.getObjectToWorld().multDirMatrix(t, xAxis);
    xAxis.normalize();
    zAxis = normal.cross(xAxis);
    zAxis.normalize();
    xAxis = zAxis.cross(normal);
    xAxis.normalize();
    return 0;
}

int JwShapeObject::locateHighlight(const SoDetail* detail) {
    ZvNode* geometry = getGeometry();
    if (geometry == nullptr || !geometry->isOfType(ZvGeometry::getClassTypeId())) return FALSE;
    auto* shaped = static_cast<ZvGeometry*>(geometry);
    if (shaped->canLocateHighlightSelf()) return shaped->locateHighlightSelf(detail);
    ZvShape* shape = getShapeNode();
    if (shape == nullptr) return FALSE;
    // A shape that another object owns is left alone.
    if (shape->getObject() != nullptr && shape->getObject() != highlightFeedback) return FALSE;
    clearHighlight(shape);
    if (detail == nullptr) return FALSE;
    SoSeparator* graph = shaped->getLocateHighlightSceneGraph(detail);
    if (graph == nullptr) return FALSE;
    highlightSeparator = graph;
    highlightSeparator->ref();
    if (highlightFeedback == nullptr) {
        highlightFeedback = new JwFeedbackObject;
        highlightFeedback->ref();
    }
    highlightFeedback->addOstrelGeometry(highlightSeparator);
    if (highlightFeedback->getNode() != shape) {
        shape->ref();
        highlightFeedback->setNode(shape);
    }
    highlightFeedback->setPosition(BEFORE_AND_AFTER);
    highlightFeedback->setDrawInFrontOfNode(TRUE);
    return TRUE;
}

void JwShapeObject::clearHighlight(ZvShape* shape) {
    if (highlightFeedback != nullptr && highlightSeparator != nullptr) {
        highlightFeedback->removeOstrelGeometry(highlightSeparator);
        highlightSeparator->unref();
        highlightSeparator = nullptr;
    }
    if (highlightFeedback != nullptr && highlightFeedback->getNode() != nullptr) {
        highlightFeedback->setDrawInFrontOfNode(FALSE);
        highlightFeedback->setPosition(NONE);
    }
    shape->startNotify();
}

/*
 * Lets an editor treat a node's vertex geometry as a selectable object whose colour and coordinate
 * nodes can be deleted or pasted. Both edit methods find the shape through getVertexShape, claim
 * the fields they know and pass the rest to JwShapeObject. They share one protocol: the return
 * value says whether the edit is possible, and the scene changes here only when the mode is
 * JW_APPLY.
 */
#include <scenecore/JwVertexShapeObject.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvVertexShape.h>

SO_NODE_SOURCE(JwVertexShapeObject, JwShapeObject);

void JwVertexShapeObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwVertexShapeObject, JwShapeObject, "VertexShapeObject");
    registerCreationMethod(classTypeId, &JwVertexShapeObject::canCreate);
}

JwVertexShapeObject::JwVertexShapeObject() { SO_NODE_CONSTRUCTOR(JwVertexShapeObject); }

JwVertexShapeObject::~JwVertexShapeObject() = default;

int JwVertexShapeObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvVertexShape::getClassTypeId());
}

ZvVertexShape* JwVertexShapeObject::getVertexShape() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvVertexShape::getClassTypeId())
               ? static_cast<ZvVertexShape*>(geometry)
               : nullptr;
}

int JwVertexShapeObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvVertexShape* shape = getVertexShape();
    // A FALSE here refuses the deletion outright, without asking the base class, so the shape
    // keeps its coordinates.
    if (shape != nullptr && field == &shape->coord) return FALSE;
    if (shape == nullptr || field != &shape->color)
        return JwShapeObject::deleteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwVertexShapeObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvVertexShape* shape = getVertexShape();
    // The pasted node's own type picks the target, not the field it came from: a ZvColor goes to
    // the shape's color. A null field or an empty one leaves target null and falls through to the
    // base class.
    SoNode* node = field != nullptr ? field->getRealValue() : nullptr;
    ZvSFNode* target = nullptr;
    if (shape != nullptr && node != nullptr) {
        if (node->isOfType(ZvCoordinate::getClassTypeId())) target = &shape->coord;
        if (node->isOfType(ZvColor::getClassTypeId())) target = &shape->color;
    }
    if (target == nullptr) return JwShapeObject::pasteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) setSubselectionFieldValue(target, static_cast<ZvNode*>(node), saveUndo);
    return TRUE;
}

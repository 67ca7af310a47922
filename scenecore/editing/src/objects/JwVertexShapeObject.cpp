#include <scenecore/JwVertexShapeObject.h>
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

/*
 * A shape object for cylinder geometry: canCreate, registered at class set-up, accepts a node by
 * its geometry type, and getCylinder and setCylinder read and replace that geometry.
 */
#include <scenecore/JwCylinderObject.h>
#include <scenecore/ZvCylinder.h>

SO_NODE_SOURCE(JwCylinderObject, JwShapeObject);

void JwCylinderObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwCylinderObject, JwShapeObject, "CylinderObject");
    registerCreationMethod(classTypeId, &JwCylinderObject::canCreate);
}

JwCylinderObject::JwCylinderObject() { SO_NODE_CONSTRUCTOR(JwCylinderObject); }

JwCylinderObject::~JwCylinderObject() = default;

int JwCylinderObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvCylinder::getClassTypeId());
}

// The type test guards the cast; absent geometry and geometry of another type both give null, so
// test the result.
ZvCylinder* JwCylinderObject::getCylinder() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvCylinder::getClassTypeId())
               ? static_cast<ZvCylinder*>(geometry)
               : nullptr;
}

void JwCylinderObject::setCylinder(ZvCylinder* node) { setGeometry(node); }

/*
 * A shape object for cone geometry: canCreate, registered at class set-up, accepts a node by its
 * geometry type, and getCone and setCone read and replace that geometry.
 */
#include <scenecore/JwConeObject.h>
#include <scenecore/ZvCone.h>

SO_NODE_SOURCE(JwConeObject, JwShapeObject);

void JwConeObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwConeObject, JwShapeObject, "ConeObject");
    registerCreationMethod(classTypeId, &JwConeObject::canCreate);
}

JwConeObject::JwConeObject() { SO_NODE_CONSTRUCTOR(JwConeObject); }

JwConeObject::~JwConeObject() = default;

int JwConeObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvCone::getClassTypeId());
}

// Gives null both for absent geometry and for geometry of another type, so test the result before
// use.
ZvCone* JwConeObject::getCone() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvCone::getClassTypeId())
               ? static_cast<ZvCone*>(geometry)
               : nullptr;
}

void JwConeObject::setCone(ZvCone* node) { setGeometry(node); }

#include <scenecore/JwSphereObject.h>
#include <scenecore/ZvSphere.h>

SO_NODE_SOURCE(JwSphereObject, JwShapeObject);

void JwSphereObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSphereObject, JwShapeObject, "SphereObject");
    registerCreationMethod(classTypeId, &JwSphereObject::canCreate);
}

JwSphereObject::JwSphereObject() { SO_NODE_CONSTRUCTOR(JwSphereObject); }

JwSphereObject::~JwSphereObject() = default;

int JwSphereObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvSphere::getClassTypeId());
}

ZvSphere* JwSphereObject::getSphere() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvSphere::getClassTypeId())
               ? static_cast<ZvSphere*>(geometry)
               : nullptr;
}

void JwSphereObject::setSphere(ZvSphere* node) { setGeometry(node); }

/*
 * Makes JwBoxObject the shape object for nodes whose geometry is a ZvBox, and gives typed access
 * to that geometry.
 */
#include <scenecore/JwBoxObject.h>
#include <scenecore/ZvBox.h>

SO_NODE_SOURCE(JwBoxObject, JwShapeObject);

void JwBoxObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwBoxObject, JwShapeObject, "BoxObject");
    registerCreationMethod(classTypeId, &JwBoxObject::canCreate);
}

JwBoxObject::JwBoxObject() { SO_NODE_CONSTRUCTOR(JwBoxObject); }

JwBoxObject::~JwBoxObject() = default;

int JwBoxObject::canCreate(ZvNode* node) { return isGeometryOfType(node, ZvBox::getClassTypeId()); }

// Null means that there is no geometry or that it is of another type, so callers must test the
// result.
ZvBox* JwBoxObject::getBox() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvBox::getClassTypeId())
               ? static_cast<ZvBox*>(geometry)
               : nullptr;
}

void JwBoxObject::setBox(ZvBox* node) { setGeometry(node); }

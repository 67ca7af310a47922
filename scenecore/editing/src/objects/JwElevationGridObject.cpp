#include <scenecore/JwElevationGridObject.h>
#include <scenecore/ZvElevationGrid.h>

SO_NODE_SOURCE(JwElevationGridObject, JwShapeObject);

void JwElevationGridObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwElevationGridObject, JwShapeObject, "ElevationGridObject");
    registerCreationMethod(classTypeId, &JwElevationGridObject::canCreate);
}

JwElevationGridObject::JwElevationGridObject() { SO_NODE_CONSTRUCTOR(JwElevationGridObject); }

JwElevationGridObject::~JwElevationGridObject() = default;

int JwElevationGridObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvElevationGrid::getClassTypeId());
}

ZvElevationGrid* JwElevationGridObject::getElevationGrid() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvElevationGrid::getClassTypeId())
               ? static_cast<ZvElevationGrid*>(geometry)
               : nullptr;
}

/*
 * Holds a list of points as its one exposed field, created empty; access queries for other fields
 * go to the base class.
 */
#include <scenecore/ZvCoordinate.h>

SO_NODE_SOURCE(ZvCoordinate, ZvNode);

void ZvCoordinate::initClass() { SO_NODE_INIT_CLASS(ZvCoordinate, ZvNode, "Coordinate"); }

ZvCoordinate::ZvCoordinate() {
    SO_NODE_CONSTRUCTOR(ZvCoordinate);
    SO_NODE_ADD_FIELD(point, (0.0f, 0.0f, 0.0f));
    emptyField(&point);
}

ZvCoordinate::~ZvCoordinate() = default;

ZvNode::FieldAccess ZvCoordinate::getFieldAccess(const SoField* field) const {
    return field == &point ? EXPOSED_FIELD : ZvNode::getFieldAccess(field);
}

/*
 * Holds texture coordinates in one exposed field, which the constructor empties so that an unset
 * node offers no points instead of the single (0, 0) from its declaration.
 */
#include <scenecore/ZvTextureCoordinate.h>

SO_NODE_SOURCE(ZvTextureCoordinate, ZvNode);

void ZvTextureCoordinate::initClass() {
    SO_NODE_INIT_CLASS(ZvTextureCoordinate, ZvNode, "TextureCoordinate");
}

ZvTextureCoordinate::ZvTextureCoordinate() {
    SO_NODE_CONSTRUCTOR(ZvTextureCoordinate);
    SO_NODE_ADD_FIELD(point, (0.0f, 0.0f));
    emptyField(&point);
}

ZvTextureCoordinate::~ZvTextureCoordinate() = default;

ZvNode::FieldAccess ZvTextureCoordinate::getFieldAccess(const SoField* field) const {
    return field == &point ? EXPOSED_FIELD : ZvNode::getFieldAccess(field);
}

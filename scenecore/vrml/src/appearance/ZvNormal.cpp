/*
 * Holds normal vectors in one exposed field, which the constructor empties because its declaration
 * puts a single zero vector in it.
 */
#include <scenecore/ZvNormal.h>

SO_NODE_SOURCE(ZvNormal, ZvNode);

void ZvNormal::initClass() { SO_NODE_INIT_CLASS(ZvNormal, ZvNode, "Normal"); }

ZvNormal::ZvNormal() {
    SO_NODE_CONSTRUCTOR(ZvNormal);
    SO_NODE_ADD_FIELD(vector, (0.0f, 0.0f, 0.0f));
    emptyField(&vector);
}

ZvNormal::~ZvNormal() = default;

ZvNode::FieldAccess ZvNormal::getFieldAccess(const SoField* field) const {
    return field == &vector ? EXPOSED_FIELD : ZvNode::getFieldAccess(field);
}

/*
 * Adds no fields, only an abstract node type that child fields can require.
 */
#include <scenecore/ZvChildNode.h>

SO_NODE_ABSTRACT_SOURCE(ZvChildNode, ZvNode);

void ZvChildNode::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(ZvChildNode, ZvNode, "ChildNode"); }

ZvChildNode::ZvChildNode() { SO_NODE_CONSTRUCTOR(ZvChildNode); }

ZvChildNode::~ZvChildNode() = default;

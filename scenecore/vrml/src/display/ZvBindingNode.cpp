/*
 * Declares the bind events shared by bindable nodes, one incoming and one outgoing, and passes
 * questions about other fields to the parent class.
 */
#include <scenecore/ZvBindingNode.h>

SO_NODE_ABSTRACT_SOURCE(ZvBindingNode, ZvChildNode);

void ZvBindingNode::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvBindingNode, ZvChildNode, "BindingNode");
}

ZvBindingNode::ZvBindingNode() {
    SO_NODE_CONSTRUCTOR(ZvBindingNode);
    SO_NODE_ADD_FIELD(set_bind, (FALSE));
    SO_NODE_ADD_FIELD(isBound, (FALSE));
}

ZvBindingNode::~ZvBindingNode() = default;

ZvNode::FieldAccess ZvBindingNode::getFieldAccess(const SoField* field) const {
    if (field == &set_bind) return EVENT_IN;
    if (field == &isBound) return EVENT_OUT;
    return ZvChildNode::getFieldAccess(field);
}

// Draws nothing by default, so a subclass overrides this just when it has a scene-wide effect.
void ZvBindingNode::globalRender(SoGLRenderAction*, const SbMatrix&) {}

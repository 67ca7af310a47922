/*
 * Declares the Anchor node as a culling group with a link's url, description and parameter, all
 * exposed fields. It only stores them; following the link is not done here.
 */
#include <scenecore/ZvAnchor.h>

SO_NODE_SOURCE(ZvAnchor, ZvCullingGroup);

void ZvAnchor::initClass() { SO_NODE_INIT_CLASS(ZvAnchor, ZvCullingGroup, "Anchor"); }

ZvAnchor::ZvAnchor() {
    SO_NODE_CONSTRUCTOR(ZvAnchor);
    SO_NODE_ADD_FIELD(url, (""));
    SO_NODE_ADD_FIELD(description, (""));
    SO_NODE_ADD_FIELD(parameter, (""));
    emptyField(&url);
    emptyField(&parameter);
}

ZvAnchor::~ZvAnchor() = default;

ZvNode::FieldAccess ZvAnchor::getFieldAccess(const SoField* field) const {
    if (field == &url || field == &description || field == &parameter) return EXPOSED_FIELD;
    return ZvCullingGroup::getFieldAccess(field);
}

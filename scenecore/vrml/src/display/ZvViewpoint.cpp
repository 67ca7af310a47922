/*
 * Declares the fields of a viewpoint, their defaults and how events may reach them; binding
 * behaviour comes from ZvBindingNode.
 */
#include <scenecore/ZvViewpoint.h>

SO_NODE_SOURCE(ZvViewpoint, ZvBindingNode);

void ZvViewpoint::initClass() { SO_NODE_INIT_CLASS(ZvViewpoint, ZvBindingNode, "Viewpoint"); }

ZvViewpoint::ZvViewpoint() {
    SO_NODE_CONSTRUCTOR(ZvViewpoint);
    // The defaults put the eye at z = 10, unrotated, with a field of view of 45 degrees in
    // radians.
    SO_NODE_ADD_FIELD(position, (0.0f, 0.0f, 10.0f));
    SO_NODE_ADD_FIELD(orientation, (SbVec3f(0.0f, 0.0f, 1.0f), 0.0f));
    SO_NODE_ADD_FIELD(fieldOfView, (0.785398f));
    SO_NODE_ADD_FIELD(jump, (TRUE));
    SO_NODE_ADD_FIELD(description, (""));
    SO_NODE_ADD_FIELD(bindTime, (SbTime::zero()));
}

ZvViewpoint::~ZvViewpoint() = default;

ZvNode::FieldAccess ZvViewpoint::getFieldAccess(const SoField* field) const {
    if (field == &position || field == &orientation || field == &fieldOfView || field == &jump)
        return EXPOSED_FIELD;
    // Set from the file only, with no events, whereas bindTime below only sends them.
    if (field == &description) return FIELD;
    if (field == &bindTime) return EVENT_OUT;
    return ZvBindingNode::getFieldAccess(field);
}

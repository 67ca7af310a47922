/*
 * Defines a node that can receive a routed value of many field types, with one input field for
 * each type it supports. The constructor gives the fields neutral starting values, and
 * getFieldAccess then declares them as event inputs. When a scene is upgraded, the node hands its
 * paths to JwCompat with no successor.
 */
#include <scenecore/JwCompat.h>
#include <scenecore/SbTime.h>
#include <scenecore/VqRouteDebugger.h>

SO_NODE_SOURCE(VqRouteDebugger, ZvChildNode);

void VqRouteDebugger::initClass() {
    SO_NODE_INIT_CLASS(VqRouteDebugger, ZvChildNode, "VqRouteDebugger");
}

VqRouteDebugger::VqRouteDebugger() {
    SO_NODE_CONSTRUCTOR(VqRouteDebugger);
    SO_NODE_ADD_FIELD(SFBool, (FALSE));
    SO_NODE_ADD_FIELD(SFColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(SFFloat, (0.0f));
    SO_NODE_ADD_FIELD(SFImage, (SbVec2s(0, 0), 0, nullptr));
    SO_NODE_ADD_FIELD(SFInt32, (0));
    SO_NODE_ADD_FIELD(SFNode, (nullptr));
    SO_NODE_ADD_FIELD(SFRotation, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(SFString, (""));
    SO_NODE_ADD_FIELD(SFTime, (SbTime::zero()));
    SO_NODE_ADD_FIELD(SFVec2f, (0.0f, 0.0f));
    SO_NODE_ADD_FIELD(SFVec3f, (0.0f, 0.0f, 0.0f));
    // Setting a multiple-value field from one value leaves it with one element, not empty:
    // MFInt32, for instance, starts as a single 0 and MFNode as a single null.
    SO_NODE_ADD_FIELD(MFColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(MFFloat, (0.0f));
    SO_NODE_ADD_FIELD(MFInt32, (0));
    SO_NODE_ADD_FIELD(MFNode, (nullptr));
    SO_NODE_ADD_FIELD(MFRotation, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(MFString, (""));
    SO_NODE_ADD_FIELD(MFVec2f, (0.0f, 0.0f));
    SO_NODE_ADD_FIELD(MFVec3f, (0.0f, 0.0f, 0.0f));
    // Not a standard class: the upgrade looks for it.
    isBuiltIn = FALSE;
}

VqRouteDebugger::~VqRouteDebugger() = default;

ZvNode::FieldAccess VqRouteDebugger::getFieldAccess(const SoField* field) const {
    // Fields are recognised by address, so this matches the members of this very instance. A field
    // added to the class must be listed here too, or its access is decided by the base class.
    if (field == &SFBool || field == &SFColor || field == &SFFloat || field == &SFImage ||
        field == &SFInt32 || field == &SFNode || field == &SFRotation || field == &SFString ||
        field == &SFTime || field == &SFVec2f || field == &SFVec3f || field == &MFColor ||
        field == &MFFloat || field == &MFInt32 || field == &MFNode || field == &MFRotation ||
        field == &MFString || field == &MFVec2f || field == &MFVec3f)
        return EVENT_IN;
    return ZvChildNode::getFieldAccess(field);
}

void VqRouteDebugger::upgradeToVRML(SoPathList& paths) {
    // The null is the replacement: unlike a text node, this one has no counterpart to build or to
    // move routes to.
    JwCompat::replaceInGroups(paths, nullptr);
}

/*
 * Defines a child node that carries two plain fields, title and info.
 */
#include <scenecore/ZvWorldInfo.h>

SO_NODE_SOURCE(ZvWorldInfo, ZvChildNode);

void ZvWorldInfo::initClass() { SO_NODE_INIT_CLASS(ZvWorldInfo, ZvChildNode, "WorldInfo"); }

ZvWorldInfo::ZvWorldInfo() {
    SO_NODE_CONSTRUCTOR(ZvWorldInfo);
    SO_NODE_ADD_FIELD(title, (""));
    SO_NODE_ADD_FIELD(info, (""));
    // Drops the value the macro put in, then marks the list without values as the default.
    info.setNum(0);
    info.setDefault(TRUE);
}

ZvWorldInfo::~ZvWorldInfo() = default;

ZvNode::FieldAccess ZvWorldInfo::getFieldAccess(const SoField* field) const {
    if (field == &title || field == &info) return FIELD;
    return ZvChildNode::getFieldAccess(field);
}

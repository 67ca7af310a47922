#include <scenecore/ZvLight.h>

SO_NODE_ABSTRACT_SOURCE(ZvLight, ZvBindingNode);

void ZvLight::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(ZvLight, ZvBindingNode, "Light"); }

ZvLight::ZvLight() {
    SO_NODE_CONSTRUCTOR(ZvLight);
    SO_NODE_ADD_FIELD(on, (TRUE));
    SO_NODE_ADD_FIELD(intensity, (1.0f));
    SO_NODE_ADD_FIELD(color, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(ambientIntensity, (0.0f));
}

ZvLight::~ZvLight() = default;

ZvNode::FieldAccess ZvLight::getFieldAccess(const SoField* field) const {
    if (field == &on || field == &intensity || field == &color || field == &ambientIntensity)
        return EXPOSED_FIELD;
    return ZvBindingNode::getFieldAccess(field);
}

/*
 * Supplies an abstract layer between the light base class and lights such as ZvPointLight, adding
 * no fields.
 */
#include <scenecore/ZvGlobalLight.h>

SO_NODE_ABSTRACT_SOURCE(ZvGlobalLight, ZvLight);

void ZvGlobalLight::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvGlobalLight, ZvLight, "GlobalLight");
}

ZvGlobalLight::ZvGlobalLight() { SO_NODE_CONSTRUCTOR(ZvGlobalLight); }

ZvGlobalLight::~ZvGlobalLight() = default;

/*
 * An editing object for a ZvFog node; it adds only its creation test, which takes derived types
 * too, to the intangible object.
 */
#include <scenecore/JwFogObject.h>
#include <scenecore/ZvFog.h>

SO_NODE_SOURCE(JwFogObject, JwIntangibleObject);

void JwFogObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwFogObject, JwIntangibleObject, "FogObject");
    registerCreationMethod(classTypeId, &JwFogObject::canCreate);
}

JwFogObject::JwFogObject() { SO_NODE_CONSTRUCTOR(JwFogObject); }

JwFogObject::~JwFogObject() = default;

int JwFogObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvFog::getClassTypeId());
}

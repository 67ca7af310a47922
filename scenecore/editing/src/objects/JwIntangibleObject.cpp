/*
 * Abstract base that adds no behaviour of its own to JwObject and gives its subclasses a common
 * type to test for.
 */
#include <scenecore/JwIntangibleObject.h>

SO_NODE_ABSTRACT_SOURCE(JwIntangibleObject, JwObject);

void JwIntangibleObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_ABSTRACT_CLASS(JwIntangibleObject, JwObject, "IntangibleObject");
}

JwIntangibleObject::JwIntangibleObject() { SO_NODE_CONSTRUCTOR(JwIntangibleObject); }

JwIntangibleObject::~JwIntangibleObject() = default;

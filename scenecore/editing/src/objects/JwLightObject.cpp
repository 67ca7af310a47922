/*
 * Common base for light objects, with one switch for the icons of them all. The functions pass
 * this class's type to JwIconicObject, where the isOfType test extends it to the subclasses.
 */
#include <scenecore/JwLightObject.h>
#include <scenecore/ZvLight.h>

SO_NODE_ABSTRACT_SOURCE(JwLightObject, JwIconicObject);

void JwLightObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_ABSTRACT_CLASS(JwLightObject, JwIconicObject, "LightObject");
    // The guard above also keeps this type from being listed twice, which would upset the counts
    // in areAnyIconsVisible.
    addPotentialHiddenType(classTypeId);
}

JwLightObject::JwLightObject() { SO_NODE_CONSTRUCTOR(JwLightObject); }

JwLightObject::~JwLightObject() = default;

void JwLightObject::hideAllIcons() { hideIconsOfType(classTypeId); }

void JwLightObject::showAllIcons() { showIconsOfType(classTypeId); }

int JwLightObject::areIconsVisible() { return JwIconicObject::areIconsVisible(classTypeId); }

ZvLight* JwLightObject::getLight() const {
    ZvNode* node = getNode();
    return node != nullptr && node->isOfType(ZvLight::getClassTypeId())
               ? static_cast<ZvLight*>(node)
               : nullptr;
}

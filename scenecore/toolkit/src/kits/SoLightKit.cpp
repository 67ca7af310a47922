/*
 * Describes a kit holding a light, with an optional transform and icon, under one transform group.
 * Parents are entered before their parts, and an empty right sibling puts each part last under its
 * parent, so the transform comes before the light and the icon.
 */
#include <scenecore/SoLightKit.h>

#include <scenecore/SoCube.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTransformSeparator.h>

SO_KIT_SOURCE(SoLightKit, SoBaseKit)

void SoLightKit::initClass() { SO_KIT_INIT_CLASS(SoLightKit, SoBaseKit, "LightKit"); }

SoLightKit::SoLightKit() {
    SO_KIT_CONSTRUCTOR(SoLightKit);
    SO_KIT_ADD_CATALOG_ENTRY(transformGroup, SoTransformSeparator, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(transform, SoTransform, TRUE, transformGroup, , TRUE);
    SO_KIT_ADD_CATALOG_ABSTRACT_ENTRY(light, SoLight, SoDirectionalLight, FALSE, transformGroup, ,
                                      TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(iconSeparator, SoSeparator, TRUE, transformGroup, , TRUE);
    SO_KIT_ADD_CATALOG_ABSTRACT_ENTRY(icon, SoNode, SoCube, TRUE, iconSeparator, , TRUE);
    SO_KIT_INIT_INSTANCE();
}

/*
 * Defines a node kit that gathers nodes affecting appearance as public parts directly under the
 * kit. The constructor enters them in the class catalog, and with the null-by-default flag TRUE
 * throughout, a new kit has none of them until asked for.
 */
#include <scenecore/SoAppearanceKit.h>

#include <scenecore/SoComplexity.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoEnvironment.h>
#include <scenecore/SoFont.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoTexture2.h>

SO_KIT_SOURCE(SoAppearanceKit, SoBaseKit)

void SoAppearanceKit::initClass() {
    SO_KIT_INIT_CLASS(SoAppearanceKit, SoBaseKit, "AppearanceKit");
}

SoAppearanceKit::SoAppearanceKit() {
    SO_KIT_CONSTRUCTOR(SoAppearanceKit);
    SO_KIT_ADD_CATALOG_ENTRY(lightModel, SoLightModel, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(environment, SoEnvironment, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(drawStyle, SoDrawStyle, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(material, SoMaterial, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(complexity, SoComplexity, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(texture2, SoTexture2, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(font, SoFont, TRUE, this, , TRUE);
    // Must follow the catalog entries, since the instance's parts list is built from them.
    SO_KIT_INIT_INSTANCE();
}

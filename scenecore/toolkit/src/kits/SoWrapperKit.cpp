/*
 * Adds to the separator kit a local transform followed by a contents separator, so the transform
 * moves the contents but not the child list before it.
 */
#include <scenecore/SoWrapperKit.h>

#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>

SO_KIT_SOURCE(SoWrapperKit, SoSeparatorKit)

void SoWrapperKit::initClass() { SO_KIT_INIT_CLASS(SoWrapperKit, SoSeparatorKit, "WrapperKit"); }

SoWrapperKit::SoWrapperKit() {
    SO_KIT_CONSTRUCTOR(SoWrapperKit);
    SO_KIT_ADD_CATALOG_ENTRY(localTransform, SoTransform, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(contents, SoSeparator, TRUE, topSeparator, , TRUE);
    SO_KIT_INIT_INSTANCE();
}

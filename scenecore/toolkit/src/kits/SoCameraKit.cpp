/*
 * Describes a kit whose camera sits beside an optional transform under one transform group. The
 * group is entered before its parts because a parent must already be in the catalog; the camera is
 * made by default.
 */
#include <scenecore/SoCameraKit.h>

#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTransformSeparator.h>

SO_KIT_SOURCE(SoCameraKit, SoBaseKit)

void SoCameraKit::initClass() { SO_KIT_INIT_CLASS(SoCameraKit, SoBaseKit, "CameraKit"); }

SoCameraKit::SoCameraKit() {
    SO_KIT_CONSTRUCTOR(SoCameraKit);
    SO_KIT_ADD_CATALOG_ENTRY(transformGroup, SoTransformSeparator, TRUE, this, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(transform, SoTransform, TRUE, transformGroup, , TRUE);
    SO_KIT_ADD_CATALOG_ABSTRACT_ENTRY(camera, SoCamera, SoPerspectiveCamera, FALSE, transformGroup,
                                      , TRUE);
    SO_KIT_INIT_INSTANCE();
}

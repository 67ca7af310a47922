/*
 * Extends the separator kit with property parts, a profile list and a shape under a separator of
 * its own. Parts added with childList as right sibling are traversed before the child kits and so
 * affect them too. The local transform and the shape's separator come after the child list and
 * concern this kit's own shape.
 */
#include <scenecore/SoShapeKit.h>

#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCoordinate4.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoProfile.h>
#include <scenecore/SoProfileCoordinate2.h>
#include <scenecore/SoProfileCoordinate3.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoTextureCoordinate2.h>
#include <scenecore/SoTextureCoordinateBinding.h>
#include <scenecore/SoTextureCoordinateDefault.h>
#include <scenecore/SoTextureCoordinateFunction.h>
#include <scenecore/SoTransform.h>

SO_KIT_SOURCE(SoShapeKit, SoSeparatorKit)

void SoShapeKit::initClass() { SO_KIT_INIT_CLASS(SoShapeKit, SoSeparatorKit, "ShapeKit"); }

SoShapeKit::SoShapeKit() {
    // The base constructor has run by now, so topSeparator and childList are already in the
    // catalog and can be named as parent and sibling.
    SO_KIT_CONSTRUCTOR(SoShapeKit);
    // Property parts stand before the child list, so they reach its kits.
    SO_KIT_ADD_CATALOG_ENTRY(materialBinding, SoMaterialBinding, TRUE, topSeparator, childList,
                             TRUE);
    // Each entry naming childList goes directly in front of it, so these parts stand in the order
    // they are added: the material binding, then this one, and so on.
    SO_KIT_ADD_CATALOG_ENTRY(normalBinding, SoNormalBinding, TRUE, topSeparator, childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(textureCoordinateBinding, SoTextureCoordinateBinding, TRUE,
                             topSeparator, childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(shapeHints, SoShapeHints, TRUE, topSeparator, childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(coordinate3, SoCoordinate3, TRUE, topSeparator, childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(coordinate4, SoCoordinate4, TRUE, topSeparator, childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(normal, SoNormal, TRUE, topSeparator, childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(textureCoordinate2, SoTextureCoordinate2, TRUE, topSeparator,
                             childList, TRUE);
    SO_KIT_ADD_CATALOG_ABSTRACT_ENTRY(textureCoordinateFunction, SoTextureCoordinateFunction,
                                      SoTextureCoordinateDefault, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(profileCoordinate2, SoProfileCoordinate2, TRUE, topSeparator,
                             childList, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(profileCoordinate3, SoProfileCoordinate3, TRUE, topSeparator,
                             childList, TRUE);
    SO_KIT_ADD_CATALOG_LIST_ENTRY(profileList, SoGroup, TRUE, topSeparator, childList, SoProfile,
                                  TRUE);
    // With no right sibling named, the part goes last under topSeparator, after childList; it
    // therefore moves the shape but not the child kits.
    SO_KIT_ADD_CATALOG_ENTRY(localTransform, SoTransform, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(shapeSeparator, SoSeparator, TRUE, topSeparator, , TRUE);
    // SoShape is abstract, so a SoCube is made when a shape is needed. FALSE means the part is not
    // null by default: a new kit already has its cube, and with it the shapeSeparator above.
    SO_KIT_ADD_CATALOG_ABSTRACT_ENTRY(shape, SoShape, SoCube, FALSE, shapeSeparator, , TRUE);
    SO_KIT_INIT_INSTANCE();
}

void SoShapeKit::setDefaultOnNonWritingFields() {
    // The shape's separator is rebuilt on reading; the shape is written.
    shapeSeparator.setDefault(TRUE);
    SoSeparatorKit::setDefaultOnNonWritingFields();
}

/*
 * Sets up the kit classes once per process: the database first, then the catalog's shared values,
 * which kit catalogs need, then the classes from base to derived. Repeated calls return at once,
 * because the flag is set after the last class is done.
 */
#include <scenecore/SoNodeKit.h>

#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoCameraKit.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoLightKit.h>
#include <scenecore/SoNodeKitDetail.h>
#include <scenecore/SoNodeKitListPart.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoSceneKit.h>
#include <scenecore/SoSeparatorKit.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoWrapperKit.h>

void SoNodeKit::init() {
    if (initialized) return;
    SoDB::init();
    // Parents before children; the order also fixes the action-method indices.
    SoNodekitCatalog::initClass();
    SoNodeKitListPart::initClass();
    SoBaseKit::initClass();
    SoAppearanceKit::initClass();
    SoSeparatorKit::initClass();
    SoWrapperKit::initClass();
    SoShapeKit::initClass();
    SoLightKit::initClass();
    SoCameraKit::initClass();
    SoSceneKit::initClass();
    SoNodeKitDetail::initClass();
    initialized = true;
}

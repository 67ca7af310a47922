// The dragger classes' registration, in their fixed order.

#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoDirectionalLightDragger.h>
#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoHandleBoxDragger.h>
#include <scenecore/SoJackDragger.h>
#include <scenecore/SoPointLightDragger.h>
#include <scenecore/SoRotateCylindricalDragger.h>
#include <scenecore/SoRotateDiscDragger.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoScale1Dragger.h>
#include <scenecore/SoScale2Dragger.h>
#include <scenecore/SoScale2UniformDragger.h>
#include <scenecore/SoScaleUniformDragger.h>
#include <scenecore/SoSpotLightDragger.h>
#include <scenecore/SoTabBoxDragger.h>
#include <scenecore/SoTabPlaneDragger.h>
#include <scenecore/SoTrackballDragger.h>
#include <scenecore/SoTransformBoxDragger.h>
#include <scenecore/SoTransformerDragger.h>
#include <scenecore/SoTranslate1Dragger.h>
#include <scenecore/SoTranslate2Dragger.h>

// Registration order is a contract here. A class put in between two rows moves the rows after it
// one place on: SoHandleBoxDragger is the thirteenth call, SoDragger included, and a row added
// before it would make it the fourteenth.
void SoDragger::initClasses() {
    // One row per class: the order fixes the action-method indices. A row
    // whose class is not built yet keeps its index.
    SoDragger::initClass();
    // The base class has to be registered before this point, because a derived class looks up its
    // parent's type when it registers. SoHandleBoxDragger, for one, names SoDragger as its parent
    // in SO_KIT_INIT_CLASS.
    SoScale1Dragger::initClass();
    SoScale2Dragger::initClass();
    SoScale2UniformDragger::initClass();
    SoScaleUniformDragger::initClass();
    SoTranslate1Dragger::initClass();
    SoTranslate2Dragger::initClass();
    SoRotateSphericalDragger::initClass();
    SoRotateCylindricalDragger::initClass();
    SoRotateDiscDragger::initClass();
    SoDragPointDragger::initClass();
    SoJackDragger::initClass();
    SoHandleBoxDragger::initClass();
    SoCenterballDragger::initClass();
    SoTabPlaneDragger::initClass();
    SoTabBoxDragger::initClass();
    SoTrackballDragger::initClass();
    SoPointLightDragger::initClass();
    SoTransformBoxDragger::initClass();
    SoTransformerDragger::initClass();
    SoDirectionalLightDragger::initClass();
    // A class added after this row leaves the indices of the rows above as they are.
    SoSpotLightDragger::initClass();
}

#include <scenecore/SoTransformerDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTranslation.h>

#include <string>

SO_KIT_SOURCE(SoTransformerDragger, SoDragger)

int SoTransformerDragger::colinearThreshold = 4;

void SoTransformerDragger::initClass() {
    SO_KIT_INIT_CLASS(SoTransformerDragger, SoDragger, "TransformerDragger");
}

namespace {

constexpr const char* kGeometry = "transformerDragger.ot";

using Part = SoSFNode SoTransformerDragger::*;

}  // namespace

SoTransformerDragger::SoTransformerDragger() {
    SO_KIT_CONSTRUCTOR(SoTransformerDragger);
    makeCatalog();
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry(kGeometry, &size);
        readDefaultParts(kGeometry, bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_ADD_FIELD(minDiscRotDot, (0.025f));
    SO_KIT_INIT_INSTANCE();
    setAllDefaultParts();

    planeProjector = new SbPlaneProjector(FALSE);
    lineProjector = new SbLineProjector;
    sphereProjector = new SbSphereSectionProjector(0.85f, TRUE);
    cylinderProjector = new SbCylinderPlaneProjector(0.9f, TRUE);

    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);

    translationSensor = new SoFieldSensor(fieldSensorCB, this);
    translationSensor->setPriority(0);
    scaleFactorSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFactorSensor->setPriority(0);
    rotationSensor = new SoFieldSensor(fieldSensorCB, this);
    rotationSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);

    setMinGesture(15);
}

SoTransformerDragger::~SoTransformerDragger() {
    delete planeProjector;
    delete lineProjector;
    delete sphereProjector;
    delete cylinderProjector;
    delete translationSensor;
    delete scaleFactorSensor;
    delete rotationSensor;
    knobAntiSquishList.truncate(0);
}

void SoTransformerDragger::makeCatalog() {
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorSep, SoSeparator, TRUE, topSeparator, , FALSE);
    makeTranslaterCatalogParts();
    makeRotaterCatalogParts();
    makeScalerCatalogParts();
    makeAxisFeedbackCatalogParts();
    makeBoxFeedbackCatalogParts();
    makeWallFeedbackCatalogParts();
    makeRadialFeedbackCatalogParts();
    makeCircleFeedbackCatalogParts();
}

// A knob: its switch under the family's separator, the locate group (child
// 0, normal look) holding the knob, and the active look (child 1).
#define SO_TRANSFORMER_KNOB(name, sep, groupPublic)                                      \
    SO_KIT_ADD_CATALOG_ENTRY(name##Switch, SoSwitch, TRUE, sep, , FALSE);                \
    SO_KIT_ADD_CATALOG_ENTRY(name##LocateGroup, SoLocateHighlight, TRUE, name##Switch, , \
                             groupPublic);                                               \
    SO_KIT_ADD_CATALOG_ENTRY(name, SoSeparator, TRUE, name##LocateGroup, , TRUE);        \
    SO_KIT_ADD_CATALOG_ENTRY(name##Active, SoSeparator, TRUE, name##Switch, , TRUE)

void SoTransformerDragger::makeTranslaterCatalogParts() {
    SO_TRANSFORMER_KNOB(translator1, translatorSep, FALSE);
    SO_TRANSFORMER_KNOB(translator2, translatorSep, FALSE);
    SO_TRANSFORMER_KNOB(translator3, translatorSep, FALSE);
    SO_TRANSFORMER_KNOB(translator4, translatorSep, FALSE);
    SO_TRANSFORMER_KNOB(translator5, translatorSep, FALSE);
    SO_TRANSFORMER_KNOB(translator6, translatorSep, FALSE);
}

void SoTransformerDragger::makeRotaterCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_TRANSFORMER_KNOB(rotator1, rotatorSep, TRUE);
    SO_TRANSFORMER_KNOB(rotator2, rotatorSep, TRUE);
    SO_TRANSFORMER_KNOB(rotator3, rotatorSep, TRUE);
    SO_TRANSFORMER_KNOB(rotator4, rotatorSep, TRUE);
    SO_TRANSFORMER_KNOB(rotator5, rotatorSep, TRUE);
    SO_TRANSFORMER_KNOB(rotator6, rotatorSep, TRUE);
}

void SoTransformerDragger::makeScalerCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(scaleSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_TRANSFORMER_KNOB(scale1, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale2, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale3, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale4, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale5, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale6, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale7, scaleSep, TRUE);
    SO_TRANSFORMER_KNOB(scale8, scaleSep, TRUE);
}

#undef SO_TRANSFORMER_KNOB

// An axis's switch: active arrow (0), select arrow (1), crosshair (2).
#define SO_TRANSFORMER_AXIS(x)                                                                   \
    SO_KIT_ADD_CATALOG_ENTRY(x##AxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);   \
    SO_KIT_ADD_CATALOG_ENTRY(x##AxisFeedbackActive, SoSeparator, TRUE, x##AxisFeedbackSwitch, ,  \
                             TRUE);                                                              \
    SO_KIT_ADD_CATALOG_ENTRY(x##AxisFeedbackSelect, SoSeparator, TRUE, x##AxisFeedbackSwitch, ,  \
                             TRUE);                                                              \
    SO_KIT_ADD_CATALOG_ENTRY(x##CrosshairFeedback, SoSeparator, TRUE, x##AxisFeedbackSwitch, , \
                             TRUE)

void SoTransformerDragger::makeAxisFeedbackCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackSep, SoSeparator, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackLocation, SoTranslation, TRUE, axisFeedbackSep, , FALSE);
    SO_TRANSFORMER_AXIS(x);
    SO_TRANSFORMER_AXIS(y);
    SO_TRANSFORMER_AXIS(z);
}

#undef SO_TRANSFORMER_AXIS

void SoTransformerDragger::makeBoxFeedbackCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackSep, SoSeparator, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackSwitch, SoSwitch, TRUE, translateBoxFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackRotation, SoRotation, TRUE,
                             translateBoxFeedbackSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedback, SoSeparator, TRUE, translateBoxFeedbackSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleBoxFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleBoxFeedback, SoSeparator, TRUE, scaleBoxFeedbackSwitch, , TRUE);
}

// A wall's switch: the flat wall (0) and the round wall marker (1).
#define SO_TRANSFORMER_WALL(w)                                                                  \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);    \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedback, SoSeparator, TRUE, w##WallFeedbackSwitch, , TRUE); \
    SO_KIT_ADD_CATALOG_ENTRY(w##RoundWallFeedback, SoSeparator, TRUE, w##WallFeedbackSwitch, ,  \
                             TRUE)

void SoTransformerDragger::makeWallFeedbackCatalogParts() {
    SO_TRANSFORMER_WALL(posX);
    SO_TRANSFORMER_WALL(posY);
    SO_TRANSFORMER_WALL(posZ);
    SO_TRANSFORMER_WALL(negX);
    SO_TRANSFORMER_WALL(negY);
    SO_TRANSFORMER_WALL(negZ);
}

#undef SO_TRANSFORMER_WALL

void SoTransformerDragger::makeRadialFeedbackCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(radialFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(radialFeedback, SoSeparator, TRUE, radialFeedbackSwitch, , TRUE);
}

void SoTransformerDragger::makeCircleFeedbackCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackTransformSwitch, SoSwitch, TRUE, circleFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackAntiSquish, SoAntiSquish, TRUE,
                             circleFeedbackTransformSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackTransform, SoTransform, TRUE,
                             circleFeedbackTransformSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedback, SoSeparator, TRUE, xCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedback, SoSeparator, TRUE, yCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedback, SoSeparator, TRUE, zCircleFeedbackSwitch, , TRUE);
}

void SoTransformerDragger::setAllDefaultParts() {
    setAllPartSwitches(0, 0, 0);
}

void SoTransformerDragger::setAllPartSwitches(int scaleWhich, int rotateWhich,
                                              int translateWhich) {
    static const Part kTranslators[] = {
        &SoTransformerDragger::translator1Switch, &SoTransformerDragger::translator2Switch,
        &SoTransformerDragger::translator3Switch, &SoTransformerDragger::translator4Switch,
        &SoTransformerDragger::translator5Switch, &SoTransformerDragger::translator6Switch};
    static const Part kRotators[] = {
        &SoTransformerDragger::rotator1Switch, &SoTransformerDragger::rotator2Switch,
        &SoTransformerDragger::rotator3Switch, &SoTransformerDragger::rotator4Switch,
        &SoTransformerDragger::rotator5Switch, &SoTransformerDragger::rotator6Switch};
    static const Part kScales[] = {
        &SoTransformerDragger::scale1Switch, &SoTransformerDragger::scale2Switch,
        &SoTransformerDragger::scale3Switch, &SoTransformerDragger::scale4Switch,
        &SoTransformerDragger::scale5Switch, &SoTransformerDragger::scale6Switch,
        &SoTransformerDragger::scale7Switch, &SoTransformerDragger::scale8Switch};
    for (Part part : kTranslators) setSwitchValue((this->*part).getValue(), translateWhich);
    for (Part part : kRotators) setSwitchValue((this->*part).getValue(), rotateWhich);
    for (Part part : kScales) setSwitchValue((this->*part).getValue(), scaleWhich);
}

SbBool SoTransformerDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    connectionsSetUp = onOff;
    return !onOff;
}

void SoTransformerDragger::setDefaultOnNonWritingFields() {
    SoDragger::setDefaultOnNonWritingFields();
}

void SoTransformerDragger::valueChangedCB(void*, SoDragger*) {}

void SoTransformerDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoTransformerDragger::updateAntiSquishList() {}

void SoTransformerDragger::unsquishKnobs() {}

void SoTransformerDragger::setLocateHighlighting(int onOff) {
    locateHighlighting = onOff;
}

/*
 * Assembles a box-shaped dragger's node kit, with translator, rotator and scale knobs plus the
 * feedback shown during a drag, and keeps three fields in step with the motion matrix. The
 * constructor declares the catalog, loads and installs the default parts, then creates the
 * projectors and sensors and registers the drag callbacks. A field edit reaches the matrix through
 * a sensor; a matrix change returns through valueChangedCB, which detaches the sensors while it
 * writes so that the two do not feed each other. Looks are chosen by switch values: -1 hides a
 * switch's children and 0 or 1 picks one. While connections are up, a list of the knobs'
 * anti-squish nodes lets unsquishKnobs restore their proportions on demand.
 */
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

#include <cctype>
#include <iterator>
#include <string>
#include <utility>

SO_KIT_SOURCE(SoTransformerDragger, SoDragger)

int SoTransformerDragger::colinearThreshold = 4;

void SoTransformerDragger::initClass() {
    SO_KIT_INIT_CLASS(SoTransformerDragger, SoDragger, "TransformerDragger");
}

namespace {

// One key serves both steps: draggerGeometry fetches the bytes by it and readDefaultParts receives
// it along with them.
constexpr const char* kGeometry = "transformerDragger.ot";

using Part = SoSFNode SoTransformerDragger::*;
using T = SoTransformerDragger;

// These strings are looked up at run time through getAnyPart and getField, so each must match a
// catalog entry letter for letter; the compiler cannot catch a misspelling here.
constexpr const char* kLocateGroups[] = {
    "translator1LocateGroup", "translator2LocateGroup", "translator3LocateGroup",
    "translator4LocateGroup", "translator5LocateGroup", "translator6LocateGroup",
    "rotator1LocateGroup",    "rotator2LocateGroup",    "rotator3LocateGroup",
    "rotator4LocateGroup",    "rotator5LocateGroup",    "rotator6LocateGroup",
    "scale1LocateGroup",      "scale2LocateGroup",      "scale3LocateGroup",
    "scale4LocateGroup",      "scale5LocateGroup",      "scale6LocateGroup",
    "scale7LocateGroup",      "scale8LocateGroup"};

// Kept apart from the knob list because setAllDefaultParts installs these nodes directly, while
// the rotators and scalers get a copy for each dragger.
constexpr const char* kTranslatorParts[] = {
    "translator1", "translator1Active", "translator2", "translator2Active",
    "translator3", "translator3Active", "translator4", "translator4Active",
    "translator5", "translator5Active", "translator6", "translator6Active"};

constexpr const char* kKnobParts[] = {
    "rotator1", "rotator1Active", "rotator2", "rotator2Active", "rotator3", "rotator3Active",
    "rotator4", "rotator4Active", "rotator5", "rotator5Active", "rotator6", "rotator6Active",
    "scale1",   "scale1Active",   "scale2",   "scale2Active",   "scale3",   "scale3Active",
    "scale4",   "scale4Active",   "scale5",   "scale5Active",   "scale6",   "scale6Active",
    "scale7",   "scale7Active",   "scale8",   "scale8Active"};

// Each string serves twice: as the catalog part to fill and, through resourceName, as the scene
// node to fill it with. posXWallFeedback, for example, is taken from transformerPosXWallFeedback.
constexpr const char* kFeedbackParts[] = {
    "translateBoxFeedback",  "scaleBoxFeedback",      "posXWallFeedback",
    "posYWallFeedback",      "posZWallFeedback",      "negXWallFeedback",
    "negYWallFeedback",      "negZWallFeedback",      "posXRoundWallFeedback",
    "posYRoundWallFeedback", "posZRoundWallFeedback", "negXRoundWallFeedback",
    "negYRoundWallFeedback", "negZRoundWallFeedback", "xAxisFeedbackActive",
    "yAxisFeedbackActive",   "zAxisFeedbackActive",   "xAxisFeedbackSelect",
    "yAxisFeedbackSelect",   "zAxisFeedbackSelect",   "xCrosshairFeedback",
    "yCrosshairFeedback",    "zCrosshairFeedback",    "radialFeedback",
    "xCircleFeedback",       "yCircleFeedback",       "zCircleFeedback"};

// Pointers to members let one constant table serve all instances; a loop reads the switch of its
// own dragger with this->*part.
constexpr Part kTranslatorSwitches[] = {&T::translator1Switch, &T::translator2Switch,
                                        &T::translator3Switch, &T::translator4Switch,
                                        &T::translator5Switch, &T::translator6Switch};
// The size of this table and of kScaleSwitches also sets the array length in updateAntiSquishList,
// so a knob added here is searched there without further edits.
constexpr Part kRotatorSwitches[] = {&T::rotator1Switch, &T::rotator2Switch, &T::rotator3Switch,
                                     &T::rotator4Switch, &T::rotator5Switch, &T::rotator6Switch};
constexpr Part kScaleSwitches[] = {&T::scale1Switch, &T::scale2Switch, &T::scale3Switch,
                                   &T::scale4Switch, &T::scale5Switch, &T::scale6Switch,
                                   &T::scale7Switch, &T::scale8Switch};
constexpr Part kFeedbackSwitches[] = {
    &T::xAxisFeedbackSwitch,           &T::yAxisFeedbackSwitch,    &T::zAxisFeedbackSwitch,
    &T::translateBoxFeedbackSwitch,    &T::scaleBoxFeedbackSwitch, &T::posXWallFeedbackSwitch,
    &T::posYWallFeedbackSwitch,        &T::posZWallFeedbackSwitch, &T::negXWallFeedbackSwitch,
    &T::negYWallFeedbackSwitch,        &T::negZWallFeedbackSwitch, &T::radialFeedbackSwitch,
    &T::circleFeedbackTransformSwitch, &T::xCircleFeedbackSwitch,  &T::yCircleFeedbackSwitch,
    &T::zCircleFeedbackSwitch};

// The scene's node for a part: "transformer" and the part name capitalised.
SbName resourceName(const char* part) {
    // The prefix is 11 characters long, so index 11 is the first letter of the part name: scale1
    // becomes transformerScale1.
    std::string name = std::string("transformer") + part;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and char may be signed.
    name[11] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[11])));
    return SbName(name.c_str());
}

}  // namespace

// The order of the steps matters. The catalog has to be declared before SO_KIT_INIT_INSTANCE
// builds from it, the parts need their kit before setAllDefaultParts fills them, and the sensors
// must exist before setUpConnections attaches them.
SoTransformerDragger::SoTransformerDragger() {
    SO_KIT_CONSTRUCTOR(SoTransformerDragger);
    makeCatalog();
    // The geometry is read for the first instance of the class; setAllDefaultParts finds the
    // resulting nodes by name, so later instances need no second read.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry(kGeometry, &size);
        readDefaultParts(kGeometry, bytes, size);
    }
    // The three transform fields start as the identity: no offset, unit scale and the null
    // quaternion (0, 0, 0, 1).
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    // Compared in getShouldRotateAsDisc with the cosine between the sight line and the rotation
    // axis. At 0.025 the cylinder is used when the axis lies within about 1.4 degrees of square to
    // the sight line.
    SO_KIT_ADD_FIELD(minDiscRotDot, (0.025f));
    SO_KIT_INIT_INSTANCE();
    setAllDefaultParts();
    for (Part part : kFeedbackSwitches) setSwitchValue((this->*part).getValue(), -1);

    // The dragger owns these four projectors and the destructor deletes them. They are created
    // once and aimed anew by the motion code through setPlane, setLine, setSphere and setCylinder.
    planeProjector = new SbPlaneProjector(FALSE);
    lineProjector = new SbLineProjector;
    sphereProjector = new SbSphereSectionProjector(0.85f, TRUE);
    cylinderProjector = new SbCylinderPlaneProjector(0.9f, TRUE);

    // The callbacks are static and take the dragger from their second argument, so no user data is
    // registered with them.
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);

    translationSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes a sensor fire at once instead of waiting in the delay queue, so the motion
    // matrix is already current when a field's setValue returns.
    translationSensor->setPriority(0);
    scaleFactorSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFactorSensor->setPriority(0);
    rotationSensor = new SoFieldSensor(fieldSensorCB, this);
    rotationSensor->setPriority(0);
    // The second TRUE skips the test for an unchanged state, so this first set-up does its work
    // whatever connectionsSetUp holds.
    setUpConnections(TRUE, TRUE);

    // A constrained drag waits for this much pointer travel, in pixels, before it picks an axis; a
    // smaller value reacts sooner but judges direction from a shorter, less certain stroke.
    setMinGesture(15);
}

SoTransformerDragger::~SoTransformerDragger() {
    delete planeProjector;
    delete lineProjector;
    delete sphereProjector;
    delete cylinderProjector;
    // Deleting a field sensor also detaches it, so no callback can arrive later with a pointer to
    // this dragger.
    delete translationSensor;
    delete scaleFactorSensor;
    delete rotationSensor;
    knobAntiSquishList.truncate(0);
}

void SoTransformerDragger::makeCatalog() {
    // The fourth and fifth arguments are the parent and the right-hand sibling. Standing to the
    // left of the geometry under topSeparator, the surround scale applies to the knobs and
    // feedback after it, which is what makes box coordinates run from -1 to 1.
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    // Inserted before geomSeparator as well, and declared second, so it lands between
    // surroundScale and geomSeparator. An empty sibling, as for translatorSep, appends at the end.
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

// The translators pass FALSE for groupPublic, the other two families TRUE. Code that walks all
// locate groups therefore uses getAnyPart with its public check off.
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
#define SO_TRANSFORMER_AXIS(x)                                                                  \
    SO_KIT_ADD_CATALOG_ENTRY(x##AxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);  \
    SO_KIT_ADD_CATALOG_ENTRY(x##AxisFeedbackActive, SoSeparator, TRUE, x##AxisFeedbackSwitch, , \
                             TRUE);                                                             \
    SO_KIT_ADD_CATALOG_ENTRY(x##AxisFeedbackSelect, SoSeparator, TRUE, x##AxisFeedbackSwitch, , \
                             TRUE);                                                             \
    SO_KIT_ADD_CATALOG_ENTRY(x##CrosshairFeedback, SoSeparator, TRUE, x##AxisFeedbackSwitch, , TRUE)

void SoTransformerDragger::makeAxisFeedbackCatalogParts() {
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackSep, SoSeparator, TRUE, geomSeparator, , FALSE);
    // Must come before the axis switches: as the first child of axisFeedbackSep its translation
    // moves the arrows and crosshairs that follow, and the separator keeps it from moving anything
    // else.
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackLocation, SoTranslation, TRUE, axisFeedbackSep, , FALSE);
    SO_TRANSFORMER_AXIS(x);
    SO_TRANSFORMER_AXIS(y);
    SO_TRANSFORMER_AXIS(z);
}

#undef SO_TRANSFORMER_AXIS

void SoTransformerDragger::makeBoxFeedbackCatalogParts() {
    // A switch does not save traversal state, so this separator is what stops the rotation inside
    // the switch from turning the walls and other feedback that come later under geomSeparator.
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackSep, SoSeparator, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackSwitch, SoSwitch, TRUE, translateBoxFeedbackSep, ,
                             FALSE);
    // Declared ahead of the box so that it turns it. The feedback code sets the switch to -3,
    // which traverses all children, since a single index would give the rotation or the box but
    // not both.
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackRotation, SoRotation, TRUE,
                             translateBoxFeedbackSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedback, SoSeparator, TRUE, translateBoxFeedbackSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleBoxFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleBoxFeedback, SoSeparator, TRUE, scaleBoxFeedbackSwitch, , TRUE);
}

// A wall's switch: the flat wall (0) and the round wall marker (1).
#define SO_TRANSFORMER_WALL(w)                                                                   \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);     \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedback, SoSeparator, TRUE, w##WallFeedbackSwitch, , TRUE); \
    SO_KIT_ADD_CATALOG_ENTRY(w##RoundWallFeedback, SoSeparator, TRUE, w##WallFeedbackSwitch, , TRUE)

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
    // This switch holds no geometry. Set to -3 it lets the anti-squish and transform nodes act on
    // the three circle switches after it, and circleFeedbackSep confines their effect.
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

// Parts are installed as defaults, which keeps untouched ones out of written files. A name that
// the scene does not define leaves its knob part as it was.
void SoTransformerDragger::setAllDefaultParts() {
    // The locate groups light up in the scene's locate colour, when it has one.
    auto* locate = SoNode::getByName("transformerLocateMaterial");
    // Any kind of node may carry this name, so the type is checked before the cast; the later test
    // on getNum guards the read of element 0.
    if (locate != nullptr && locate->isOfType(SoMaterial::getClassTypeId())) {
        const SoMFColor& emissive = static_cast<SoMaterial*>(locate)->emissiveColor;
        if (emissive.getNum() > 0) {
            const SbColor colour = emissive[0];
            for (const char* name : kLocateGroups) {
                // TRUE creates the group if it is absent, and the last FALSE admits the
                // translators' groups, which are not public.
                auto* group = static_cast<SoLocateHighlight*>(getAnyPart(name, TRUE, FALSE, FALSE));
                if (group == nullptr) continue;
                group->color = colour;
                group->style = SoLocateHighlight::EMISSIVE_DIFFUSE;
            }
        }
    }
    setAnyPartAsDefault("overallStyle", SbName("transformerOverallStyle"), TRUE, TRUE);
    // The translators share the scene's nodes.
    for (const char* name : kTranslatorParts) setPartAsDefault(name, resourceName(name), TRUE);
    // Each knob holds its own copy: its anti-squish node is this dragger's to recalculate.
    for (const char* name : kKnobParts) {
        SoNode* resource = SoNode::getByName(resourceName(name));
        if (resource == nullptr) continue;
        // A copy takes the name along; unnamed, the name still finds the
        // scene's node and not another dragger's (perhaps edited) knob.
        SoNode* knob = resource->copy(FALSE);
        if (knob == nullptr) continue;
        knob->setName(SbName(""));
        setPartAsDefault(name, knob, TRUE);
    }
    setAllPartSwitches(0, 0, 0);

    // The location, anti-squish and transform nodes are created afresh for each dragger because
    // the feedback code writes to them during a drag; shared nodes would move another dragger's
    // feedback too.
    setAnyPart("axisFeedbackLocation", new SoTranslation, TRUE);
    auto* squish = new SoAntiSquish;
    // With recalcAlways off the correction stays fixed between explicit recalc calls;
    // setFeedbackForRotate makes one when the circles are brought up.
    squish->recalcAlways = FALSE;
    setAnyPart("circleFeedbackAntiSquish", squish, TRUE);
    setAnyPart("circleFeedbackTransform", new SoTransform, TRUE);
    for (const char* name : kFeedbackParts) setPartAsDefault(name, resourceName(name), TRUE);
}

// The arguments run scale, rotate, translate, unlike the loops below. For example (-1, 0, -1)
// leaves just the rotators visible, in their normal look.
void SoTransformerDragger::setAllPartSwitches(int scaleWhich, int rotateWhich, int translateWhich) {
    for (Part part : kTranslatorSwitches) setSwitchValue((this->*part).getValue(), translateWhich);
    for (Part part : kRotatorSwitches) setSwitchValue((this->*part).getValue(), rotateWhich);
    for (Part part : kScaleSwitches) setSwitchValue((this->*part).getValue(), scaleWhich);
}

// Gives back onOff when there was nothing to do and !onOff after doing the work, so after a real
// change the result is the former state and can be passed in again to restore it.
SbBool SoTransformerDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    const std::pair<SoFieldSensor*, SoField*> sensors[] = {
        {translationSensor, &translation},
        {scaleFactorSensor, &scaleFactor},
        {rotationSensor, &rotation},
    };
    if (onOff) {
        // The base class is connected first here and disconnected last in the other branch, so
        // this class's sensors live inside the span of the base connections.
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        // The motion matrix takes up the fields' current values.
        fieldSensorCB(this, nullptr);
        // Attaching comes after the matrix has taken the field values. The comparison skips
        // sensors that already watch their field when the call is forced.
        for (const auto& [sensor, field] : sensors)
            if (sensor->getAttachedField() != field) sensor->attach(field);
        // The list has to be filled before unsquishKnobs, which works through it and returns at
        // once when it is empty.
        updateAntiSquishList();
        unsquishKnobs();
    } else {
        // With connections down the parts may be exchanged, so pointers to their anti-squish nodes
        // are not kept.
        knobAntiSquishList.truncate(0);
        for (const auto& [sensor, field] : sensors)
            if (sensor->getAttachedField() != nullptr) sensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

// A field flagged as default is left out of written files; these hold helper nodes and not the
// user's own settings.
void SoTransformerDragger::setDefaultOnNonWritingFields() {
    for (const char* name : kLocateGroups) getField(name)->setDefault(TRUE);
    for (SoSFNode* part : {&surroundScale, &axisFeedbackLocation, &circleFeedbackAntiSquish,
                           &circleFeedbackTransform, &translateBoxFeedbackRotation})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

void SoTransformerDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* self = static_cast<SoTransformerDragger*>(dragger);
    SbVec3f t;
    SbRotation r;
    SbVec3f s;
    SbRotation scaleOrientation;
    // The matrix is split into four pieces but there are fields for three. The scale orientation
    // is dropped, so a scale along turned axes is not fully described by the fields.
    getTransformFast(self->getMotionMatrix(), t, r, s, scaleOrientation);
    // Sensors off while writing, so these writes do not come back into the
    // matrix; those detached by taking connections down stay detached.
    SoFieldSensor* sensors[] = {self->translationSensor, self->scaleFactorSensor,
                                self->rotationSensor};
    SoField* attachedTo[3];
    for (int i = 0; i < 3; ++i) {
        attachedTo[i] = sensors[i]->getAttachedField();
        if (attachedTo[i] != nullptr) sensors[i]->detach();
    }
    // Comparing first avoids notifying the field's other listeners when that component did not
    // change; a pure translation leaves scaleFactor and rotation silent.
    if (self->translation.getValue() != t) self->translation.setValue(t);
    if (self->scaleFactor.getValue() != s) self->scaleFactor.setValue(s);
    if (self->rotation.getValue() != r) self->rotation.setValue(r);
    for (int i = 0; i < 3; ++i)
        if (attachedTo[i] != nullptr) sensors[i]->attach(attachedTo[i]);
}

// Receives the dragger as data. The sensor may be null, as in the direct call from
// setUpConnections.
void SoTransformerDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

// Collects the anti-squish nodes that lie below a rotator or scale switch. The one for the
// feedback circles lies under neither and is left out; setFeedbackForRotate recalculates it
// itself.
void SoTransformerDragger::updateAntiSquishList() {
    // The search's paths hold references to this dragger: they must be gone
    // before the dragger's own reference is given back.
    ref();
    // A kit hides its children from searches unless this class-wide flag is set. The old value is
    // put back afterwards so that searches elsewhere behave as before.
    const SbBool wasSearching = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    {
        SoSearchAction search;
        search.setType(SoAntiSquish::getClassTypeId(), TRUE);
        search.setInterest(SoSearchAction::SEARCH_ALL);
        // Searches switch children that are not selected as well; without it the active looks,
        // hidden at this point, would be missed.
        search.setSearchingAll(TRUE);
        search.apply(this);

        SoNode* knobSwitches[std::size(kRotatorSwitches) + std::size(kScaleSwitches)];
        int count = 0;
        for (Part part : kRotatorSwitches) knobSwitches[count++] = (this->*part).getValue();
        for (Part part : kScaleSwitches) knobSwitches[count++] = (this->*part).getValue();
        const SoPathList& paths = search.getPaths();
        for (int i = 0; i < paths.getLength(); ++i) {
            const SoPath* path = paths[i];
            for (SoNode* knobSwitch : knobSwitches) {
                if (knobSwitch != nullptr && path->containsNode(knobSwitch)) {
                    // The anti-squish node is the full path's (hidden) tail.
                    knobAntiSquishList.append(path->getNode(path->getFullLength() - 1));
                    break;
                }
            }
        }
    }
    SoBaseKit::setSearchingChildren(wasSearching);
    // The constructor gets here with a reference count of zero. A plain unref would bring the
    // count back to zero and delete the dragger in the middle of its construction.
    unrefNoDelete();
}

void SoTransformerDragger::unsquishKnobs() {
    SoNode* top = topSeparator.getValue();
    if (knobAntiSquishList.getLength() == 0 || top == nullptr) return;
    // One notification for all the knobs.
    const SbBool notified = top->enableNotify(FALSE);
    for (int i = 0; i < knobAntiSquishList.getLength(); ++i)
        static_cast<SoAntiSquish*>(knobAntiSquishList[i])->recalc();
    // Notification is restored before touch, since a touch made while it is off would not reach
    // the parents and nothing would be redrawn.
    top->enableNotify(notified);
    top->touch();
}

// The value 1 selects AUTO and any other value OFF. Groups that do not exist are skipped and not
// created, because the first flag to getAnyPart is FALSE.
void SoTransformerDragger::setLocateHighlighting(int onOff) {
    if (onOff == locateHighlighting) return;
    const SbBool notified = enableNotify(FALSE);
    const int mode = onOff == 1 ? SoLocateHighlight::AUTO : SoLocateHighlight::OFF;
    for (const char* name : kLocateGroups) {
        auto* group = static_cast<SoLocateHighlight*>(getAnyPart(name, FALSE, FALSE, FALSE));
        if (group != nullptr) group->mode = mode;
    }
    enableNotify(notified);
    locateHighlighting = onOff;
    touch();
}

/*
 * Builds a box dragger out of ten child draggers: one that scales, three that rotate and six that
 * translate, one for each face. Constant tables name the children, the geometry each one shows and
 * the turn that places it. The constructor creates the parts, and setUpConnections then dresses
 * and registers them, so that dragging a child moves the whole box. The box's motion matrix is the
 * common state: valueChangedCB writes it out to the three fields, and the field sensors bring
 * outside edits back. Taking connections down must undo the same callbacks and registrations.
 */
#include <scenecore/SoTransformBoxDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoRotateCylindricalDragger.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoScaleUniformDragger.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTranslate2Dragger.h>

#include <utility>

SO_KIT_SOURCE(SoTransformBoxDragger, SoDragger)

void SoTransformBoxDragger::initClass() {
    SO_KIT_INIT_CLASS(SoTransformBoxDragger, SoDragger, "TransformBoxDragger");
}

namespace {

constexpr const char* kGeometry = "transformBoxDragger.ot";

// A child part of the child dragger and the node of the box's scene it shows.
struct Look {
    const char* part;
    const char* node;
};

// Each look table must hold exactly kLookSize rows, because setUpConnections reads that many
// through a bare pointer.
constexpr Look kScalerLook[] = {
    {"scaler", "transformBoxScalerScaler"},
    {"scalerActive", "transformBoxScalerScalerActive"},
    {"feedback", "transformBoxScalerFeedback"},
    {"feedbackActive", "transformBoxScalerFeedbackActive"},
};
constexpr Look kRotatorLook[] = {
    {"rotator", "transformBoxRotatorRotator"},
    {"rotatorActive", "transformBoxRotatorRotatorActive"},
    {"feedback", "transformBoxRotatorFeedback"},
    {"feedbackActive", "transformBoxRotatorFeedbackActive"},
};
constexpr Look kTranslatorLook[] = {
    {"translator", "transformBoxTranslatorTranslator"},
    {"translatorActive", "transformBoxTranslatorTranslatorActive"},
    {"xAxisFeedback", "transformBoxTranslatorXAxisFeedback"},
    {"yAxisFeedback", "transformBoxTranslatorYAxisFeedback"},
};

// Ties a child part to its look table. Children of one kind share a table, so a change there shows
// on all of them.
struct Child {
    const char* part;
    const Look* look;
};

// Drives creation in the constructor and both directions of setUpConnections. A child left out
// would be neither created there nor registered.
constexpr Child kChildren[] = {
    {"scaler", kScalerLook},          {"rotator1", kRotatorLook},
    {"rotator2", kRotatorLook},       {"rotator3", kRotatorLook},
    {"translator1", kTranslatorLook}, {"translator2", kTranslatorLook},
    {"translator3", kTranslatorLook}, {"translator4", kTranslatorLook},
    {"translator5", kTranslatorLook}, {"translator6", kTranslatorLook},
};
constexpr int kLookSize = 4;

// A cylindrical rotator turns about its own y axis: each is turned onto its box axis.
struct Turn {
    const char* part;
    SbVec3f from;
    SbVec3f to;
};

// Each row becomes the rotation that carries the first vector onto the second. For translator1
// this takes the face from (0, 0, 1.1) to (1.1, 0, 0). Rows with equal vectors, as for rotator2,
// give no turn. In the last row the vectors are opposite, so the face lands on -z, but the row
// alone doesn't fix how it is turned within its plane.
const Turn kTurns[] = {
    {"rotator1Rot", SbVec3f(0.0f, 1.0f, 0.0f), SbVec3f(1.0f, 0.0f, 0.0f)},
    {"rotator2Rot", SbVec3f(0.0f, 1.0f, 0.0f), SbVec3f(0.0f, 1.0f, 0.0f)},
    {"rotator3Rot", SbVec3f(0.0f, 1.0f, 0.0f), SbVec3f(0.0f, 0.0f, 1.0f)},
    // A plane translator moves in its own x-y plane; its face lies at z = 1.1.
    {"translator1Rot", SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(1.0f, 0.0f, 0.0f)},
    {"translator2Rot", SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(0.0f, 1.0f, 0.0f)},
    {"translator3Rot", SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(0.0f, 0.0f, 1.0f)},
    {"translator4Rot", SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(-1.0f, 0.0f, 0.0f)},
    {"translator5Rot", SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(0.0f, -1.0f, 0.0f)},
    {"translator6Rot", SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(0.0f, 0.0f, -1.0f)},
};

}  // namespace

// Wraps a child in its own separator with a rotation in front of it. The rotation has to precede
// the child to affect it, and the separator keeps it from reaching the next one.
#define SO_TRANSFORM_BOX_CHILD(name, type)                                                       \
    SO_KIT_ADD_CATALOG_ENTRY(name##Sep, SoSeparator, FALSE, topSeparator, geomSeparator, FALSE); \
    SO_KIT_ADD_CATALOG_ENTRY(name##Rot, SoRotation, TRUE, name##Sep, , FALSE);                   \
    SO_KIT_ADD_CATALOG_ENTRY(name, type, TRUE, name##Sep, , TRUE)

// Parts are declared and built before the sensors, and connections come last, because
// setUpConnections needs the children to register and the sensors to attach.
SoTransformBoxDragger::SoTransformBoxDragger() {
    SO_KIT_CONSTRUCTOR(SoTransformBoxDragger);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    // Every later entry is also inserted just before geomSeparator, so the children follow
    // surroundScale and this node and take on the effect of both.
    SO_KIT_ADD_CATALOG_ENTRY(antiSquish, SoAntiSquish, FALSE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaler, SoScaleUniformDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_TRANSFORM_BOX_CHILD(rotator1, SoRotateCylindricalDragger);
    SO_TRANSFORM_BOX_CHILD(rotator2, SoRotateCylindricalDragger);
    SO_TRANSFORM_BOX_CHILD(rotator3, SoRotateCylindricalDragger);
    SO_TRANSFORM_BOX_CHILD(translator1, SoTranslate2Dragger);
    SO_TRANSFORM_BOX_CHILD(translator2, SoTranslate2Dragger);
    SO_TRANSFORM_BOX_CHILD(translator3, SoTranslate2Dragger);
    SO_TRANSFORM_BOX_CHILD(translator4, SoTranslate2Dragger);
    SO_TRANSFORM_BOX_CHILD(translator5, SoTranslate2Dragger);
    SO_TRANSFORM_BOX_CHILD(translator6, SoTranslate2Dragger);
    // Only the first instance reads the geometry file; its named nodes are what the look tables
    // refer to.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry(kGeometry, &size);
        readDefaultParts(kGeometry, bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    auto* squish = static_cast<SoAntiSquish*>(getAnyPart("antiSquish", TRUE, FALSE, FALSE));
    squish->sizing = SoAntiSquish::BIGGEST_DIMENSION;
    // Creates the children now. setUpConnections asks for them without creating them and skips
    // those it doesn't find.
    for (const Child& child : kChildren) getAnyPart(child.part, TRUE, FALSE, FALSE);
    for (const Turn& turn : kTurns) {
        auto* node = new SoRotation;
        node->rotation = SbRotation(turn.from, turn.to);
        // Set as defaults, since these turns are fixed by the table and are not user data.
        setAnyPartAsDefault(turn.part, node, TRUE, TRUE);
    }

    addValueChangedCallback(valueChangedCB);
    rotFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensors fire immediately, so the box follows a field as soon as it is
    // edited.
    rotFieldSensor->setPriority(0);
    translFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    translFieldSensor->setPriority(0);
    scaleFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

#undef SO_TRANSFORM_BOX_CHILD

SoTransformBoxDragger::~SoTransformBoxDragger() {
    delete rotFieldSensor;
    delete translFieldSensor;
    delete scaleFieldSensor;
}

// Returns the previous connection state. Unless doItAlways is set, asking for the current state
// changes nothing, which keeps callbacks from being added twice.
SbBool SoTransformBoxDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    // Pairs each sensor with the field it watches, so attaching and detaching can't get out of
    // step.
    const std::pair<SoFieldSensor*, SoField*> sensors[] = {
        {rotFieldSensor, &rotation},
        {translFieldSensor, &translation},
        {scaleFieldSensor, &scaleFactor},
    };
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        for (const Child& entry : kChildren) {
            auto* child = static_cast<SoDragger*>(getAnyPart(entry.part, FALSE, FALSE, FALSE));
            // A child part may be empty; the others are still connected.
            if (child == nullptr) continue;
            for (int i = 0; i < kLookSize; ++i)
                child->setPartAsDefault(entry.look[i].part, SbName(entry.look[i].node));
            // The surrounding size is marked stale when a child drag begins and again when it
            // ends, not on every motion in between.
            child->addStartCallback(invalidateSurroundScaleCB, this);
            child->addFinishCallback(invalidateSurroundScaleCB, this);
            // Registration passes the child's motion to the box, so the child stays in its place
            // on the box while the whole box moves.
            registerChildDragger(child);
        }
        // The motion matrix takes up the fields' current values.
        fieldSensorCB(this, nullptr);
        for (const auto& [sensor, field] : sensors)
            if (sensor->getAttachedField() != field) sensor->attach(field);
    } else {
        for (const Child& entry : kChildren) {
            auto* child = static_cast<SoDragger*>(getAnyPart(entry.part, FALSE, FALSE, FALSE));
            if (child == nullptr) continue;
            // Removal must name the same function and data pointer that were added, or the
            // callback stays on the child.
            child->removeStartCallback(invalidateSurroundScaleCB, this);
            child->removeFinishCallback(invalidateSurroundScaleCB, this);
            unregisterChildDragger(child);
        }
        for (const auto& [sensor, field] : sensors)
            if (sensor->getAttachedField() != nullptr) sensor->detach();
        // The base class is disconnected last, mirroring the set-up, where it is connected first.
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

// Marks the surround, anti-squish and child dragger parts as default so they are left out when the
// box is written. The base class call comes afterwards and handles its own fields.
void SoTransformBoxDragger::setDefaultOnNonWritingFields() {
    for (SoSFNode* part :
         {&surroundScale, &antiSquish, &scaler, &rotator1, &rotator2, &rotator3, &translator1,
          &translator2, &translator3, &translator4, &translator5, &translator6})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

void SoTransformBoxDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* box = static_cast<SoTransformBoxDragger*>(dragger);
    SbVec3f t;
    SbRotation r;
    SbVec3f s;
    SbRotation scaleOrientation;
    // Splits the matrix about the origin. The box has no field for the scale orientation, so that
    // part is dropped here.
    box->getMotionMatrix().getTransform(t, r, s, scaleOrientation, SbVec3f(0.0f, 0.0f, 0.0f));
    // Sensors off while writing, so the box's own writes do not come back;
    // those detached by taking connections down stay detached.
    SoFieldSensor* sensors[] = {box->rotFieldSensor, box->translFieldSensor, box->scaleFieldSensor};
    SoField* attachedTo[3];
    for (int i = 0; i < 3; ++i) {
        // The attached field has to be read before detach clears it; a null entry later means the
        // sensor stays off.
        attachedTo[i] = sensors[i]->getAttachedField();
        sensors[i]->detach();
    }
    // Writing only real changes avoids notifying connected nodes for nothing.
    if (box->rotation.getValue() != r) box->rotation.setValue(r);
    if (box->translation.getValue() != t) box->translation.setValue(t);
    if (box->scaleFactor.getValue() != s) box->scaleFactor.setValue(s);
    for (int i = 0; i < 3; ++i)
        if (attachedTo[i] != nullptr) sensors[i]->attach(attachedTo[i]);
}

// Looks the part up on each call without creating it, so a box that has no surround scale simply
// does nothing.
void SoTransformBoxDragger::invalidateSurroundScaleCB(void* data, SoDragger*) {
    auto* box = static_cast<SoTransformBoxDragger*>(data);
    auto* scale =
        static_cast<SoSurroundScale*>(box->getAnyPart("surroundScale", FALSE, FALSE, FALSE));
    if (scale != nullptr) scale->invalidate();
}

// Passes the call on to the shared handler. It runs both from the sensors and directly from
// setUpConnections, where the sensor is null.
void SoTransformBoxDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

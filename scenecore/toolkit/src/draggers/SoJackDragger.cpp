/*
 * Combines a uniform scaler, a spherical rotator and a drag-point translator into one dragger with
 * rotation, translation and scaleFactor fields. A change of the jack's motion matrix reaches
 * valueChangedCB, which splits the matrix into the three fields. In the other direction, one
 * sensor per field runs fieldSensorCB when a field is set from elsewhere. setUpConnections turns
 * this wiring on and off; it needs the sensors to exist and skips a child that is missing.
 * Starting or finishing a drag on a child also invalidates the surround scale.
 */
#include <scenecore/SoJackDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoScaleUniformDragger.h>
#include <scenecore/SoSurroundScale.h>

#include <string>

SO_KIT_SOURCE(SoJackDragger, SoDragger)

void SoJackDragger::initClass() { SO_KIT_INIT_CLASS(SoJackDragger, SoDragger, "JackDragger"); }

SoJackDragger::SoJackDragger() {
    SO_KIT_CONSTRUCTOR(SoJackDragger);
    // Each entry goes under topSeparator just before geomSeparator, so traversal follows the order
    // of these calls. surroundScale and antiSquish must come ahead of the three children, or their
    // transforms would not apply to them.
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(antiSquish, SoAntiSquish, FALSE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaler, SoScaleUniformDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoRotateSphericalDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoDragPointDragger, TRUE, topSeparator, geomSeparator,
                             TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("jackDragger.ot", &size);
        readDefaultParts("jackDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    // antiSquish is created with the kit because its entry passes FALSE for null-by-default, so
    // the pointer can be used at once. BIGGEST_DIMENSION evens out a non-uniform scale to its
    // largest axis: (1, 2, 4) is shown as 4 on all three.
    auto* squish = static_cast<SoAntiSquish*>(getAnyPart("antiSquish", TRUE, FALSE, FALSE));
    squish->sizing.setValue(SoAntiSquish::BIGGEST_DIMENSION);
    // These entries are null by default. They have to be made before setUpConnections runs,
    // because childPart does not create a part and a missing child would be left unwired.
    for (const char* name : {"scaler", "rotator", "translator"})
        getAnyPart(name, TRUE, FALSE, FALSE);

    addValueChangedCallback(valueChangedCB);
    rotFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes a sensor fire as soon as its field changes instead of waiting in the delay
    // queue, so the motion matrix does not lag behind the fields.
    rotFieldSensor->setPriority(0);
    translFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    translFieldSensor->setPriority(0);
    scaleFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoJackDragger::~SoJackDragger() {
    delete rotFieldSensor;
    delete translFieldSensor;
    delete scaleFieldSensor;
}

// Looks a child up without creating it, so the result is null when the part is absent and callers
// have to check.
SoDragger* SoJackDragger::childPart(const char* name) {
    return static_cast<SoDragger*>(getAnyPart(name, FALSE, FALSE, FALSE));
}

namespace {

// A child's main part, its active part and both feedback parts in the
// jack's look: "<look><Main>", "<look><Main>Active", "<look>Feedback", ...
void setChildLook(SoDragger* child, const char* main, const char* look) {
    std::string cap(main);
    cap[0] = static_cast<char>(cap[0] - 'a' + 'A');
    const std::string base = std::string(look) + cap;
    child->setPartAsDefault(main, SbName(base.c_str()));
    child->setPartAsDefault((std::string(main) + "Active").c_str(),
                            SbName((base + "Active").c_str()));
    child->setPartAsDefault("feedback", SbName((std::string(look) + "Feedback").c_str()));
    child->setPartAsDefault("feedbackActive",
                            SbName((std::string(look) + "FeedbackActive").c_str()));
}

// Adds or removes the same callback for both ends of a child's drag. Removal has to pass the same
// function and jack pointer as the adding did, since the pair identifies the entry.
void trackSurroundScale(SoDragger* child, SoJackDragger* jack, SoDraggerCB* cb, bool on) {
    if (on) {
        child->addStartCallback(cb, jack);
        child->addFinishCallback(cb, jack);
    } else {
        child->removeStartCallback(cb, jack);
        child->removeFinishCallback(cb, jack);
    }
}

}  // namespace

void SoJackDragger::setTranslatorFeedback(SoDragger* child) {
    const char* const feedback[][2] = {
        {"xFeedback", "jackTranslatorXFeedback"},   {"yFeedback", "jackTranslatorYFeedback"},
        {"zFeedback", "jackTranslatorZFeedback"},   {"yzFeedback", "jackTranslatorYZFeedback"},
        {"xzFeedback", "jackTranslatorXZFeedback"}, {"xyFeedback", "jackTranslatorXYFeedback"}};
    for (const auto& f : feedback) child->setPartAsDefault(f[0], SbName(f[1]));
}

// Returns onOff when that state already holds and nothing is done, otherwise the opposite of
// onOff. doItAlways skips that test, which the constructor uses for the first wiring.
SbBool SoJackDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    SoDragger* scalerChild = childPart("scaler");
    SoDragger* rotatorChild = childPart("rotator");
    SoDragger* translatorChild = childPart("translator");
    if (onOff) {
        // The base class is connected before the children here and disconnected after them in the
        // other branch, so the jack's own wiring sits inside the base's.
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        if (scalerChild != nullptr) {
            setChildLook(scalerChild, "scaler", "jackScaler");
            trackSurroundScale(scalerChild, this, invalidateSurroundScaleCB, true);
            registerChildDragger(scalerChild);
        }
        if (rotatorChild != nullptr) {
            setChildLook(rotatorChild, "rotator", "jackRotator");
            trackSurroundScale(rotatorChild, this, invalidateSurroundScaleCB, true);
            registerChildDragger(rotatorChild);
        }
        if (translatorChild != nullptr) {
            const struct {
                const char* node;
                const char* parts[3];
            } looks[] = {
                {"jackTranslatorLineTranslator",
                 {"xTranslator.translator", "yTranslator.translator", "zTranslator.translator"}},
                {"jackTranslatorLineTranslatorActive",
                 {"xTranslator.translatorActive", "yTranslator.translatorActive",
                  "zTranslator.translatorActive"}},
                {"jackTranslatorPlaneTranslator",
                 {"yzTranslator.translator", "xzTranslator.translator", "xyTranslator.translator"}},
                {"jackTranslatorPlaneTranslatorActive",
                 {"yzTranslator.translatorActive", "xzTranslator.translatorActive",
                  "xyTranslator.translatorActive"}},
            };
            // Each named node is looked up once and then shared by three parts, so the three line
            // translators show one node and the three plane translators another.
            for (const auto& look : looks) {
                SoNode* node = SoNode::getByName(look.node);
                for (const char* part : look.parts) translatorChild->setPartAsDefault(part, node);
            }
            setTranslatorFeedback(translatorChild);
            trackSurroundScale(translatorChild, this, invalidateSurroundScaleCB, true);
            registerChildDragger(translatorChild);
        }
        // Attaching a sensor does not report a value the field already holds, so the callback is
        // run once by hand to take in the current fields.
        fieldSensorCB(this, nullptr);
        if (rotFieldSensor->getAttachedField() != &rotation) rotFieldSensor->attach(&rotation);
        if (translFieldSensor->getAttachedField() != &translation)
            translFieldSensor->attach(&translation);
        if (scaleFieldSensor->getAttachedField() != &scaleFactor)
            scaleFieldSensor->attach(&scaleFactor);
    } else {
        for (SoDragger* child : {scalerChild, rotatorChild, translatorChild}) {
            if (child == nullptr) continue;
            if (child == translatorChild) setTranslatorFeedback(child);
            trackSurroundScale(child, this, invalidateSurroundScaleCB, false);
            unregisterChildDragger(child);
        }
        // With the sensors detached, later field changes no longer reach fieldSensorCB.
        // valueChangedCB respects this state and does not attach them again.
        for (SoFieldSensor* sensor : {rotFieldSensor, translFieldSensor, scaleFieldSensor})
            if (sensor->getAttachedField() != nullptr) sensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoJackDragger::setDefaultOnNonWritingFields() {
    // Part fields marked as default are left out when the dragger is written to a file; the
    // constructor makes these parts again.
    for (SoSFNode* part : {&surroundScale, &antiSquish, &scaler, &rotator, &translator})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// Registered without user data, so the jack is taken from the dragger argument. The scale
// orientation `so` is only there to receive the decomposition and is dropped. A motion matrix that
// moves by (1, 2, 3) and scales by 2 gives that translation, an identity rotation and a
// scaleFactor of (2, 2, 2).
void SoJackDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* jack = static_cast<SoJackDragger*>(dragger);
    const SbMatrix motion = jack->getMotionMatrix();
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    getTransformFast(motion, t, r, s, so);
    // Written with the sensors off, so the change does not come back.
    SoFieldSensor* sensors[] = {jack->rotFieldSensor, jack->translFieldSensor,
                                jack->scaleFieldSensor};
    bool attached[3];
    // All three sensors go off before the first write, because between the writes the fields hold
    // a mix of old and new values. The earlier state is remembered so that a jack whose
    // connections are off stays detached.
    for (int i = 0; i < 3; ++i) {
        attached[i] = sensors[i]->getAttachedField() != nullptr;
        sensors[i]->detach();
    }
    // Equal values are not written, which spares whatever is connected to the field a needless
    // notification.
    if (jack->rotation.getValue() != r) jack->rotation.setValue(r);
    if (jack->translation.getValue() != t) jack->translation.setValue(t);
    if (jack->scaleFactor.getValue() != s) jack->scaleFactor.setValue(s);
    SoField* fields[] = {&jack->rotation, &jack->translation, &jack->scaleFactor};
    for (int i = 0; i < 3; ++i)
        if (attached[i]) sensors[i]->attach(fields[i]);
}

// Here the dragger argument is the child being dragged, so the jack has to come through the user
// data. The part is fetched without creating it, and with no surround scale there is nothing to
// do.
void SoJackDragger::invalidateSurroundScaleCB(void* data, SoDragger*) {
    auto* jack = static_cast<SoJackDragger*>(data);
    auto* ss = static_cast<SoSurroundScale*>(jack->getPart("surroundScale", FALSE));
    if (ss != nullptr) ss->invalidate();
}

void SoJackDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

/*
 * Builds a box from six plane draggers, one per face of the -1..1 cube, and lets them move and
 * scale it as one. Each face is registered as a child dragger, and setUpConnections() adds or
 * removes its callbacks. The motion matrix and the translation and scaleFactor fields are kept in
 * step both ways: valueChangedCB() writes the fields from the matrix, and two sensors report edits
 * of the fields. Face drags also invalidate the surround scale at start and finish, so that it is
 * measured again.
 */
#include <scenecore/SoTabBoxDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTabPlaneDragger.h>
#include <scenecore/SoTransform.h>

SO_KIT_SOURCE(SoTabBoxDragger, SoDragger)

void SoTabBoxDragger::initClass() {
    SO_KIT_INIT_CLASS(SoTabBoxDragger, SoDragger, "TabBoxDragger");
}

namespace {

constexpr const char* kGeometry = "tabBoxDragger.ot";

struct Face {
    const char* part;
    const char* transformPart;
    SbVec3f normal;
};

// Each unit normal serves both as the direction the face looks in and as its centre; opposite
// faces are three entries apart.
const Face kFaces[] = {
    {"tabPlane1", "tabPlane1Xf", SbVec3f(1.0f, 0.0f, 0.0f)},
    {"tabPlane2", "tabPlane2Xf", SbVec3f(0.0f, 1.0f, 0.0f)},
    {"tabPlane3", "tabPlane3Xf", SbVec3f(0.0f, 0.0f, 1.0f)},
    {"tabPlane4", "tabPlane4Xf", SbVec3f(-1.0f, 0.0f, 0.0f)},
    {"tabPlane5", "tabPlane5Xf", SbVec3f(0.0f, -1.0f, 0.0f)},
    {"tabPlane6", "tabPlane6Xf", SbVec3f(0.0f, 0.0f, -1.0f)},
};

// A face's parts that take the box's own look while they hold their defaults.
struct Look {
    const char* part;
    const char* node;
};

constexpr Look kFaceLook[] = {
    {"translator", "tabBoxTranslator"},
    {"scaleTabMaterial", "tabBoxScaleTabMaterial"},
    {"scaleTabHints", "tabBoxScaleTabHints"},
};

}  // namespace

// The separator keeps a face's transform from reaching the next face, and the Xf entry has to come
// before the dragger it places.
#define SO_TAB_BOX_FACE(name)                                                                    \
    SO_KIT_ADD_CATALOG_ENTRY(name##Sep, SoSeparator, FALSE, topSeparator, geomSeparator, FALSE); \
    SO_KIT_ADD_CATALOG_ENTRY(name##Xf, SoTransform, TRUE, name##Sep, , FALSE);                   \
    SO_KIT_ADD_CATALOG_ENTRY(name, SoTabPlaneDragger, TRUE, name##Sep, , TRUE)

SoTabBoxDragger::SoTabBoxDragger() {
    SO_KIT_CONSTRUCTOR(SoTabBoxDragger);
    // Placed ahead of the faces and geomSeparator, so its scale applies to all of them.
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_TAB_BOX_FACE(tabPlane1);
    SO_TAB_BOX_FACE(tabPlane2);
    SO_TAB_BOX_FACE(tabPlane3);
    SO_TAB_BOX_FACE(tabPlane4);
    SO_TAB_BOX_FACE(tabPlane5);
    SO_TAB_BOX_FACE(tabPlane6);
    SO_KIT_ADD_CATALOG_ENTRY(boxGeom, SoSeparator, TRUE, geomSeparator, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry(kGeometry, &size);
        readDefaultParts(kGeometry, bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    // Makes the faces now, since setUpConnections() asks only for existing parts and skips the
    // missing ones.
    for (const Face& face : kFaces) getAnyPart(face.part, TRUE, FALSE, FALSE);
    setPartAsDefault("boxGeom", SbName("tabBoxBoxGeom"));
    for (const Face& face : kFaces) {
        auto* xf = new SoTransform;
        // Turns the plane's +z to the face normal and moves it out by one unit: for tabPlane1, z
        // becomes +x and the centre lands at (1, 0, 0).
        xf->rotation = SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), face.normal);
        xf->translation = face.normal;
        setAnyPartAsDefault(face.transformPart, xf, TRUE, TRUE);
    }

    addValueChangedCallback(valueChangedCB);
    addFinishCallback(adjustScaleTabSizeCB, this);
    translationSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once when the field changes, instead of waiting in the
    // delay queue.
    translationSensor->setPriority(0);
    scaleFactorSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFactorSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

#undef SO_TAB_BOX_FACE

SoTabBoxDragger::~SoTabBoxDragger() {
    delete translationSensor;
    delete scaleFactorSensor;
}

SbBool SoTabBoxDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        for (const Face& entry : kFaces) {
            auto* face = static_cast<SoDragger*>(getAnyPart(entry.part, FALSE, FALSE, FALSE));
            if (face == nullptr) continue;
            // Replaces the tabPlane looks that each face set for itself in its constructor.
            for (const Look& look : kFaceLook) face->setPartAsDefault(look.part, SbName(look.node));
            face->addStartCallback(invalidateSurroundScaleCB, this);
            face->addFinishCallback(invalidateSurroundScaleCB, this);
            registerChildDragger(face);
        }
        // Called by hand before attaching, because the sensors did not see field changes made
        // while they were detached.
        fieldSensorCB(this, nullptr);
        if (translationSensor->getAttachedField() != &translation)
            translationSensor->attach(&translation);
        if (scaleFactorSensor->getAttachedField() != &scaleFactor)
            scaleFactorSensor->attach(&scaleFactor);
    } else {
        for (const Face& entry : kFaces) {
            auto* face = static_cast<SoDragger*>(getAnyPart(entry.part, FALSE, FALSE, FALSE));
            if (face == nullptr) continue;
            face->removeStartCallback(invalidateSurroundScaleCB, this);
            face->removeFinishCallback(invalidateSurroundScaleCB, this);
            unregisterChildDragger(face);
        }
        if (translationSensor->getAttachedField() != nullptr) translationSensor->detach();
        if (scaleFactorSensor->getAttachedField() != nullptr) scaleFactorSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    // When the state has changed, this is the earlier one, ready to be passed back to restore it.
    return !onOff;
}

void SoTabBoxDragger::setDefaultOnNonWritingFields() {
    for (SoSFNode* part :
         {&surroundScale, &tabPlane1, &tabPlane2, &tabPlane3, &tabPlane4, &tabPlane5, &tabPlane6})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// Scaling the box changes the screen size of all six faces, not just the dragged one, so each is
// asked to resize its tabs; the work is done at its next render.
void SoTabBoxDragger::adjustScaleTabSize() {
    for (const Face& entry : kFaces) {
        auto* face = static_cast<SoTabPlaneDragger*>(getAnyPart(entry.part, TRUE, FALSE, FALSE));
        if (face != nullptr) face->adjustScaleTabSize();
    }
}

void SoTabBoxDragger::adjustScaleTabSizeCB(void* data, SoDragger*) {
    static_cast<SoTabBoxDragger*>(data)->adjustScaleTabSize();
}

void SoTabBoxDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* box = static_cast<SoTabBoxDragger*>(dragger);
    SbVec3f t;
    SbRotation r;
    SbVec3f s;
    SbRotation scaleOrientation;
    // Only translation and scale have fields here; the two rotations are dropped.
    box->getMotionMatrix().getTransform(t, r, s, scaleOrientation, SbVec3f(0.0f, 0.0f, 0.0f));
    // Sensors off while writing, so the box's own writes do not come back;
    // those detached by taking connections down stay detached.
    SoFieldSensor* sensors[] = {box->translationSensor, box->scaleFactorSensor};
    SoField* attachedTo[2];
    for (int i = 0; i < 2; ++i) {
        attachedTo[i] = sensors[i]->getAttachedField();
        sensors[i]->detach();
    }
    if (box->translation.getValue() != t) box->translation.setValue(t);
    if (box->scaleFactor.getValue() != s) box->scaleFactor.setValue(s);
    for (int i = 0; i < 2; ++i)
        if (attachedTo[i] != nullptr) sensors[i]->attach(attachedTo[i]);
}

void SoTabBoxDragger::invalidateSurroundScaleCB(void* data, SoDragger*) {
    auto* box = static_cast<SoTabBoxDragger*>(data);
    // The lookup does not create the part: a box without a surround scale has nothing to
    // invalidate.
    auto* scale =
        static_cast<SoSurroundScale*>(box->getAnyPart("surroundScale", FALSE, FALSE, FALSE));
    if (scale != nullptr) scale->invalidate();
}

void SoTabBoxDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

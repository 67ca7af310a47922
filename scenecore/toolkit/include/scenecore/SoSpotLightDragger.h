#pragma once
// Edits a spot light: `translation` is its location, `rotation` turns its
// direction (-z before turning) and `angle` is the beam's half-angle in
// radians. A drag-point dragger moves it, a spherical rotator turns it,
// and dragging the drawn beam itself widens or narrows `angle`.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SbPlaneProjector;
class SoFieldSensor;
class SoSensor;

class SoSpotLightDragger : public SoDragger {
    SO_KIT_HEADER(SoSpotLightDragger)

public:
    SoSFNode material;
    SoSFNode translatorSep;
    SoSFNode translatorRotInv;
    SoSFNode translator;
    SoSFNode rotator;
    SoSFNode beamSep;
    SoSFNode beamPlacement;
    SoSFNode beamScale;
    SoSFNode beamSwitch;
    SoSFNode beam;
    SoSFNode beamActive;

    SoSFRotation rotation;
    SoSFVec3f translation;
    SoSFFloat angle;

    SoSpotLightDragger();
    static void initClass();

protected:
    ~SoSpotLightDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    // Sizes the beam for a half-angle, held between 2.5 degrees and a right angle.
    void setBeamScaleFromAngle(float beamAngle);

    void dragStart();
    void drag();
    void dragFinish();

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void doneCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    void attachSensors();
    void detachSensors();
    // World space to the beam placement's space.
    SbMatrix worldToBeam();

    SbPlaneProjector* planeProj = nullptr;
    SoFieldSensor* rotFieldSensor = nullptr;
    SoFieldSensor* translFieldSensor = nullptr;
    SoFieldSensor* angleFieldSensor = nullptr;
};

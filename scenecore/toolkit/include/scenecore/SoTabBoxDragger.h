#pragma once
// A box from -1 to 1 on every axis with a tab-plane dragger on each face.
// Dragging a face moves the box within that face's plane; its tabs scale
// the box about the opposite side. Each face's motion is folded into the
// box's motion matrix; `translation` and `scaleFactor` follow it both ways.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoTabBoxDragger : public SoDragger {
    SO_KIT_HEADER(SoTabBoxDragger)

public:
    SoSFNode surroundScale;
    SoSFNode tabPlane1Sep, tabPlane1Xf, tabPlane1;
    SoSFNode tabPlane2Sep, tabPlane2Xf, tabPlane2;
    SoSFNode tabPlane3Sep, tabPlane3Xf, tabPlane3;
    SoSFNode tabPlane4Sep, tabPlane4Xf, tabPlane4;
    SoSFNode tabPlane5Sep, tabPlane5Xf, tabPlane5;
    SoSFNode tabPlane6Sep, tabPlane6Xf, tabPlane6;
    SoSFNode boxGeom;

    SoSFVec3f translation;
    SoSFVec3f scaleFactor;

    SoTabBoxDragger();
    static void initClass();

    // Every face rebuilds its tabs at the next render.
    void adjustScaleTabSize();

protected:
    ~SoTabBoxDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    static void valueChangedCB(void* data, SoDragger* dragger);
    // Runs at the start and the finish of a face's drag.
    static void invalidateSurroundScaleCB(void* data, SoDragger* dragger);
    static void adjustScaleTabSizeCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* translationSensor;
    SoFieldSensor* scaleFactorSensor;
};

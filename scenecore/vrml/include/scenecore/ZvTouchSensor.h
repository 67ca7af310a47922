/*
 * Declares a geometric sensor node whose event values are held as ordinary fields. Nothing
 * declared here handles input or picking; getFieldAccess is overridden to classify the fields.
 */
#pragma once
// The VRML97 TouchSensor, as authored data.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGeometricSensor.h>

class ZvTouchSensor : public ZvGeometricSensor {
    SO_NODE_HEADER(ZvTouchSensor);

public:
    static void initClass();
    ZvTouchSensor();

    SoSFBool isOver;
    SoSFVec3f hitPoint_changed;
    SoSFVec3f hitNormal_changed;
    SoSFVec2f hitTexCoord_changed;
    SoSFTime touchTime;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvTouchSensor() override;
};

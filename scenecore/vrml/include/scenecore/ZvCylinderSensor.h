/*
 * Holds a drag sensor's settings and output fields and answers access queries about them,
 * declaring no event handling of its own.
 */
#pragma once
// The VRML97 CylinderSensor, as authored data.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGeometricSensor.h>

class ZvCylinderSensor : public ZvGeometricSensor {
    SO_NODE_HEADER(ZvCylinderSensor);

public:
    static void initClass();
    ZvCylinderSensor();

    // In VRML97 a minAngle greater than maxAngle means the rotation is not clamped.
    SoSFFloat minAngle;
    SoSFFloat maxAngle;
    SoSFFloat diskAngle;
    SoSFFloat offset;
    SoSFBool autoOffset;
    SoSFRotation rotation_changed;
    SoSFVec3f trackPoint_changed;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvCylinderSensor() override;
};

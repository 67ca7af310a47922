/*
 * Adds the fields for turning a drag into a rotation to the geometric sensor.
 */
#pragma once
// The VRML97 SphereSensor, as authored data.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGeometricSensor.h>

class ZvSphereSensor : public ZvGeometricSensor {
    SO_NODE_HEADER(ZvSphereSensor);

public:
    static void initClass();
    ZvSphereSensor();

    SoSFRotation offset;
    // In VRML97, TRUE stores the last rotation in offset on release, so the next drag continues
    // from it.
    SoSFBool autoOffset;
    SoSFRotation rotation_changed;
    SoSFVec3f trackPoint_changed;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvSphereSensor() override;
};

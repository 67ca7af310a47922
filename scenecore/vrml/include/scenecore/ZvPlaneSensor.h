/*
 * Holds drag limits, an offset and output values as node fields, and declares no event handling of
 * its own.
 */
#pragma once
// The VRML97 PlaneSensor, as authored data.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGeometricSensor.h>

class ZvPlaneSensor : public ZvGeometricSensor {
    SO_NODE_HEADER(ZvPlaneSensor);

public:
    static void initClass();
    ZvPlaneSensor();

    // By VRML97 rules an axis is clamped only if its minimum does not exceed its maximum; equal
    // values pin it.
    SoSFVec2f minPosition;
    SoSFVec2f maxPosition;
    SoSFVec3f offset;
    SoSFBool autoOffset;
    SoSFVec3f translation_changed;
    SoSFVec3f trackPoint_changed;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvPlaneSensor() override;
};

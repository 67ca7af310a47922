/*
 * Adds outputs for the viewer's position and orientation to the box sensor's fields.
 */
#pragma once
// The VRML97 ProximitySensor, as authored data.

#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvBBoxSensor.h>

class ZvProximitySensor : public ZvBBoxSensor {
    SO_NODE_HEADER(ZvProximitySensor);

public:
    static void initClass();
    ZvProximitySensor();

    SoSFVec3f position_changed;
    SoSFRotation orientation_changed;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    // Protected because nodes are reference counted: unref destroys them, not delete.
    ~ZvProximitySensor() override;
};

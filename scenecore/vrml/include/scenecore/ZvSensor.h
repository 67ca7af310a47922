#pragma once
// Base of the VRML97 sensors as authored: they hold, check and write their
// fields for routes to and from them; the player gives them behaviour. A
// sensor is an accessory of the group it sits in.

#include <scenecore/SoSFBool.h>
#include <scenecore/ZvChildNode.h>

class ZvSensor : public ZvChildNode {
    SO_NODE_ABSTRACT_HEADER(ZvSensor);

public:
    static void initClass();

    SoSFBool enabled;
    SoSFBool isActive;
    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool isTangible() const override { return FALSE; }
    SbBool isAccessory() const override { return TRUE; }

protected:
    ZvSensor();
    ~ZvSensor() override;
};

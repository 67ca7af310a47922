#pragma once
// Base of the VRML97 lights: the fields they share.

#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvBindingNode.h>

class ZvLight : public ZvBindingNode {
    SO_NODE_ABSTRACT_HEADER(ZvLight);

public:
    static void initClass();

    SoSFBool on;
    SoSFFloat intensity;
    SoSFColor color;
    SoSFFloat ambientIntensity;

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ZvLight();
    ~ZvLight() override;

    // Sends the colour terms to GL light `light`: ambient from
    // `ambientIntensity`, diffuse and specular from `intensity`.
    void sendColors(int light) const;
};

#pragma once
// The VRML97 Material node: the six material fields. Rendering makes it
// the current material of ZvGLLazyMaterialElement, which sends to OpenGL
// only what differs from the previous material when a geometry draws.

#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvNode.h>

class ZvMaterial : public ZvNode {
    SO_NODE_HEADER(ZvMaterial);

public:
    static void initClass();
    ZvMaterial();

    SoSFFloat ambientIntensity;
    SoSFColor diffuseColor;
    SoSFColor specularColor;
    SoSFColor emissiveColor;
    SoSFFloat shininess;
    SoSFFloat transparency;

    // Whether a textured surface needs a second pass to keep the emissive
    // and specular colours bright: their sum reaches 0.01 in one channel.
    SbBool needsTwoPasses();

    FieldAccess getFieldAccess(const SoField* field) const override;
    void GLRenderChildren(SoGLRenderAction* action) override;

protected:
    ~ZvMaterial() override;
};

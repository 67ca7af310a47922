#pragma once
// The surface material of the shapes that follow: ambient, diffuse,
// specular and emissive colours, shininess and transparency, several of
// each for shapes with per-part or per-vertex materials.

#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoColorPacker;

class SoMaterial : public SoNode {
    SO_NODE_HEADER(SoMaterial)

public:
    SoMFColor ambientColor;
    SoMFColor diffuseColor;
    SoMFColor specularColor;
    SoMFColor emissiveColor;
    SoMFFloat shininess;
    SoMFFloat transparency;

    SoMaterial();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;

protected:
    ~SoMaterial() override;

private:
    SoColorPacker* colorPacker;
};

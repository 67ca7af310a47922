#pragma once
// Texture coordinates projected from the shapes' points onto two
// directions, as if the texture were cast along them.

#include <scenecore/SbVec4f.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoTextureCoordinateFunction.h>

class SoTextureCoordinatePlane : public SoTextureCoordinateFunction {
    SO_NODE_HEADER(SoTextureCoordinatePlane)

public:
    SoSFVec3f directionS;
    SoSFVec3f directionT;

    SoTextureCoordinatePlane();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTextureCoordinatePlane() override;

private:
    // (directionS · point, directionT · point, 0, 1) for the node `data`.
    static SbVec4f valueCallback(void* data, const SbVec3f& point, const SbVec3f& normal);
};

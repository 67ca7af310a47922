#pragma once
// Texture coordinates that reflect the surroundings: the texture is seen
// as an environment mirrored in the shapes that follow (sphere mapping).

#include <scenecore/SbVec4f.h>
#include <scenecore/SoTextureCoordinateFunction.h>

class SoTextureCoordinateEnvironment : public SoTextureCoordinateFunction {
    SO_NODE_HEADER(SoTextureCoordinateEnvironment)

public:
    SoTextureCoordinateEnvironment();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTextureCoordinateEnvironment() override;

private:
    // The coordinates OpenGL's sphere mapping gives, for the action `data`.
    static SbVec4f valueCallback(void* data, const SbVec3f& point, const SbVec3f& normal);
};

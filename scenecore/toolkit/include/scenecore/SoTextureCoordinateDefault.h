#pragma once
// Gives the shapes that follow their own default texture coordinates again.

#include <scenecore/SoTextureCoordinateFunction.h>

class SoTextureCoordinateDefault : public SoTextureCoordinateFunction {
    SO_NODE_HEADER(SoTextureCoordinateDefault)

public:
    SoTextureCoordinateDefault();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTextureCoordinateDefault() override;
};

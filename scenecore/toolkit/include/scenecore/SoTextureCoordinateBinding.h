#pragma once
// How texture coordinates are bound to the vertices of the shapes that follow.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoTextureCoordinateBinding : public SoNode {
    SO_NODE_HEADER(SoTextureCoordinateBinding)

public:
    enum Binding { DEFAULT = 0, PER_VERTEX = 2, PER_VERTEX_INDEXED = 3 };

    SoSFEnum value;

    SoTextureCoordinateBinding();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTextureCoordinateBinding() override;
    // DEFAULT (and 1) read from a file become PER_VERTEX_INDEXED.
    bool readInstance(SoInput* in, unsigned short flags) override;
};

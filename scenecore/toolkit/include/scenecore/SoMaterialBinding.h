#pragma once
// How the materials in force are bound to the parts, faces or vertices
// of the shapes that follow.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoMaterialBinding : public SoNode {
    SO_NODE_HEADER(SoMaterialBinding)

public:
    enum Binding {
        DEFAULT = 0,
        NONE = 1,
        OVERALL = 2,
        PER_PART = 3,
        PER_PART_INDEXED = 4,
        PER_FACE = 5,
        PER_FACE_INDEXED = 6,
        PER_VERTEX = 7,
        PER_VERTEX_INDEXED = 8,
    };

    SoSFEnum value;

    SoMaterialBinding();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoMaterialBinding() override;
    // DEFAULT and NONE read from a file become OVERALL.
    bool readInstance(SoInput* in, unsigned short flags) override;
};

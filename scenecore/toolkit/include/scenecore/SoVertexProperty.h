#pragma once
// Per-vertex data in one node: coordinates, normals, texture coordinates,
// packed colours and the bindings of colours and normals. A vertex shape
// holding one in its vertexProperty field draws from it in place of the
// state; standing alone in a scene it sets the same data into the state.

#include <scenecore/SoMFOrderedRGBA.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoVertexProperty : public SoNode {
    SO_NODE_HEADER(SoVertexProperty)

public:
    // The values the binding elements hold.
    enum Binding {
        OVERALL = 2,
        PER_PART = 3,
        PER_PART_INDEXED = 4,
        PER_FACE = 5,
        PER_FACE_INDEXED = 6,
        PER_VERTEX = 7,
        PER_VERTEX_INDEXED = 8,
    };

    static void initClass();
    SoVertexProperty();

    SoMFVec3f vertex;
    SoMFVec3f normal;
    SoMFVec2f texCoord;
    SoMFOrderedRGBA orderedRGBA;
    SoSFEnum materialBinding;
    SoSFEnum normalBinding;

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;

    // TRUE when a colour's alpha is below 255.
    SbBool hasTransparency() const;

protected:
    ~SoVertexProperty() override;
};

#pragma once
// What the shapes that follow promise about their faces (vertex order,
// solidity, convexity), which lets them be drawn faster, and the crease
// angle of generated normals.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSubNode.h>

class SoShapeHints : public SoNode {
    SO_NODE_HEADER(SoShapeHints)

public:
    enum VertexOrdering { UNKNOWN_ORDERING = 0, CLOCKWISE = 1, COUNTERCLOCKWISE = 2 };
    enum ShapeType { UNKNOWN_SHAPE_TYPE = 0, SOLID = 1 };
    enum FaceType { UNKNOWN_FACE_TYPE = 0, CONVEX = 1 };

    SoSFEnum vertexOrdering;
    SoSFEnum shapeType;
    SoSFEnum faceType;
    // Radians.
    SoSFFloat creaseAngle;

    SoShapeHints();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoShapeHints() override;
};

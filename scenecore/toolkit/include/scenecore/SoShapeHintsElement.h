#pragma once
// What shapes promise about their faces: vertex ordering, whether they are
// solid, whether their faces are convex. Set by shape-hints nodes; a value
// of "as is" leaves that hint as it was.

#include <scenecore/SoSubElement.h>

class SoNode;

class SoShapeHintsElement : public SoElement {
    SO_ELEMENT_HEADER(SoShapeHintsElement)
    enum VertexOrdering {
        UNKNOWN_ORDERING = 0,
        CLOCKWISE = 1,
        COUNTERCLOCKWISE = 2,
        ORDERING_AS_IS = 3
    };
    enum ShapeType { UNKNOWN_SHAPE_TYPE = 0, SOLID = 1, SHAPE_TYPE_AS_IS = 2 };
    enum FaceType { UNKNOWN_FACE_TYPE = 0, CONVEX = 1, FACE_TYPE_AS_IS = 2 };

    static void initClass();

    static void set(SoState* state, VertexOrdering vertexOrdering, ShapeType shapeType,
                    FaceType faceType);
    static void set(SoState* state, SoNode*, VertexOrdering vertexOrdering, ShapeType shapeType,
                    FaceType faceType) {
        set(state, vertexOrdering, shapeType, faceType);
    }
    static void get(SoState* state, VertexOrdering& vertexOrdering, ShapeType& shapeType,
                    FaceType& faceType);
    static VertexOrdering getDefaultVertexOrdering() { return UNKNOWN_ORDERING; }
    static ShapeType getDefaultShapeType() { return UNKNOWN_SHAPE_TYPE; }
    static FaceType getDefaultFaceType() { return CONVEX; }

    void init(SoState* state) override;
    void push(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

protected:
    virtual void setElt(VertexOrdering vertexOrdering, ShapeType shapeType, FaceType faceType);

    VertexOrdering vertexOrdering = UNKNOWN_ORDERING;
    ShapeType shapeType = UNKNOWN_SHAPE_TYPE;
    FaceType faceType = CONVEX;
};

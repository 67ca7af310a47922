#pragma once
// A grid of quadrilaterals: verticesPerColumn rows of verticesPerRow
// consecutive coordinates from startIndex on. A part is a row of
// quadrilaterals, a face one quadrilateral. Rows are drawn as triangle
// strips, or as quadrilaterals when a value is bound per quadrilateral;
// missing normals are made from each vertex's neighbours, across the seam
// of a mesh that closes on itself. Picks carry four-point face details.

#include <scenecore/SoNonIndexedShape.h>
#include <scenecore/SoSFInt32.h>

class SoQuadMesh : public SoNonIndexedShape {
    SO_NODE_HEADER(SoQuadMesh)

public:
    static void initClass();
    SoQuadMesh();

    SoSFInt32 verticesPerColumn;
    SoSFInt32 verticesPerRow;

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoQuadMesh() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) override;
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;
    SbBool generateDefaultNormals(SoState* state, SoNormalBundle* bundle) override;

    DrawStep countForDraw(SoGLRenderAction* action) override;
    int getNormalSizeHint() const override;
    void drawCase(SoGLRenderAction* action, int renderCase) override;
    void getCachingSizes(int64_t& small, int64_t& large) const override;
    SbBool checkData(const DataNeeds& needs) override;
};

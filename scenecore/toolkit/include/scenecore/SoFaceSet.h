#pragma once
// Polygons of consecutive coordinates from startIndex on; numVertices gives
// each polygon's count, a final -1 taking all the coordinates left. It
// draws the leading triangles in one batch, the quadrilaterals after them
// in another and the rest polygon by polygon; faces that may be concave go
// through the shape base. It picks with face details and makes its own
// normals when the state has none.

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNonIndexedShape.h>

class SoFaceSet : public SoNonIndexedShape {
    SO_NODE_HEADER(SoFaceSet)

public:
    static void initClass();
    SoFaceSet();

    SoMFInt32 numVertices;

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoFaceSet() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) override;
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;
    SbBool generateDefaultNormals(SoState* state, SoNormalBundle* bundle) override;

    DrawStep countForDraw(SoGLRenderAction* action) override;
    int getNormalSizeHint() const override { return static_cast<int>(runTotal); }
    void drawCase(SoGLRenderAction* action, int renderCase) override;
    void getCachingSizes(int64_t& small, int64_t& large) const override;
    SbBool checkData(const DataNeeds& needs) override;

private:
    // The leading triangles, the quadrilaterals after them and the rest.
    SbBool setupNumTrisQuadsFaces(int32_t numCoords);

    int numTris = 0;
    int numQuads = 0;
    int numFaces = 0;
};

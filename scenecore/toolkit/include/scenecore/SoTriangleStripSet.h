#pragma once
// Triangle strips of consecutive coordinates from startIndex on;
// numVertices gives each strip's count, a final -1 taking all the
// coordinates left. Colours and normals may be bound per strip, per
// triangle or per vertex; values per triangle are drawn with flat shading,
// or as separate triangles where flat shading cannot show them. It picks
// with face details and makes its own normals when the state has none.

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNonIndexedShape.h>

class SoTriangleStripSet : public SoNonIndexedShape {
    SO_NODE_HEADER(SoTriangleStripSet)

public:
    static void initClass();
    SoTriangleStripSet();

    SoMFInt32 numVertices;

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoTriangleStripSet() override;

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
    // Triangles of the strips counted by countRun.
    int64_t countTriangles() const;
};

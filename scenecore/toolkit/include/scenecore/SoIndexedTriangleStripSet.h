#pragma once
// Triangle strips whose vertices coordIndex gives, each ended by -1. Colours
// and normals may be bound per strip, per triangle or per vertex; values per
// triangle are drawn with flat shading, or as separate triangles where flat
// shading cannot show them. It picks with face details and makes its own
// normals when the state has none. Strips of fewer than three vertices are
// skipped but keep their numbers.

#include <scenecore/SoIndexedShape.h>

class SoIndexedTriangleStripSet : public SoIndexedShape {
    SO_NODE_HEADER(SoIndexedTriangleStripSet)

public:
    static void initClass();
    SoIndexedTriangleStripSet();

    void GLRender(SoGLRenderAction* action) override;
    void notify(SoNotList* list) override;

protected:
    ~SoIndexedTriangleStripSet() override;

    void generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) override;
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;
    SbBool generateDefaultNormals(SoState* state, SoNormalBundle* bundle) override;

    DrawStep countForDraw(SoGLRenderAction* action) override;
    int getNormalSizeHint() const override;
    void setupLists(SbBool needNormals, SbBool sendTexCoords) override;
    void drawCase(SoGLRenderAction* action, int renderCase) override;
    void getCachingSizes(int64_t& small, int64_t& large) const override;
    void getPartAndFaceCounts(int64_t& numParts, int64_t& numFaces) override;

private:
    void countStripsAndTris();

    int numStrips = -1;
    int numTris = -1;
    std::vector<int32_t> stripVertexCounts;
};

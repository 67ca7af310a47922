#pragma once
// Polygons whose corners coordIndex gives, each ended by -1. It draws the
// leading triangles in one batch, the quadrilaterals after them in another
// and the rest polygon by polygon, through routines chosen by the render
// case; faces that may be concave go through the shape base, which splits
// them. It picks with face details and makes its own normals when the
// state has none. Faces of fewer than three corners are skipped but keep
// their numbers.

#include <scenecore/SoIndexedShape.h>

class SoIndexedFaceSet : public SoIndexedShape {
    SO_NODE_HEADER(SoIndexedFaceSet)

public:
    static void initClass();
    SoIndexedFaceSet();

    void GLRender(SoGLRenderAction* action) override;
    void notify(SoNotList* list) override;

protected:
    ~SoIndexedFaceSet() override;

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
    // Counts the leading triangles, the quadrilaterals after them and the rest.
    void setupNumTrisQuadsFaces();

    int numTris = -1;
    int numQuads = -1;
    int numFaces = -1;
    // Corners of every face.
    std::vector<int32_t> allFaceCounts;
    // The normal binding of the last primitive generation, for its pick details.
    int pickNormalBinding = 0;
};

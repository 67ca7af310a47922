#pragma once
// The VRML97 IndexedFaceSet of the editor's 3D views. Checks its indices
// once per change, derives what the file leaves out (normals from the
// crease angle, texture coordinates from its box) and draws through one of
// eighteen straight-line routines chosen by how colours, normals and texture
// coordinates are bound; non-convex polygons go through the base's
// tessellation. Picking gives face details that the polygon editing reads;
// the editor can make faces unpickable. Extrusion builds on it.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvIndexedShape.h>

class SbVec2f;

class ZvIndexedFaceSet : public ZvIndexedShape {
    SO_NODE_HEADER(ZvIndexedFaceSet);

public:
    static void initClass();
    ZvIndexedFaceSet();

    ZvSFNode normal;
    ZvSFNode texCoord;
    SoSFBool ccw;
    SoSFBool convex;
    SoSFBool solid;
    SoSFFloat creaseAngle;
    SoSFBool normalPerVertex;
    SoMFInt32 normalIndex;
    SoMFInt32 texCoordIndex;
    SoMFInt32 set_normalIndex;
    SoMFInt32 set_texCoordIndex;

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    // The outline of the face under the pointer, its snapped edge yellow and
    // its snapped vertex or edge midpoint marked, in one graph shared by
    // every face set; null for a detail that is no face's. Points the face
    // set no longer holds are left out.
    SoSeparator* getLocateHighlightSceneGraph(const SoDetail* detail) override;
    void generatePrimitives(SoAction* action) override;
    void rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                         const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) override;

    // Faces holding any (or, with `anyPoint` 0, only) these coordinate
    // indices are not picked.
    void setUnpickablePolyPoints(const SbIntList& points, const int& anyPoint);

    // The face partition: a leading run of triangles, then quads, then polygons.
    int getNumTriangles() const { return numTriangles; }
    int getNumQuads() const { return numQuads; }
    int getNumPolygons() const { return numPolygons; }

protected:
    ~ZvIndexedFaceSet() override;

private:
    // The index arrays one draw or pick reads; per-face data without an
    // index array reads the shared sequential table.
    struct Arrays {
        const int32_t* coordIndex;
        const SbVec3f* points;
        const SbVec3f* normals;
        const int32_t* normalIndex;
        const uint32_t* colors;
        const int32_t* colorIndex;
        const SbVec2f* texCoords;
        const int32_t* texCoordIndex;
    };
    enum Binding : int { NONE = 0, PER_FACE = 1, PER_VERTEX = 2 };

    void setUp();
    void setUpIfNeeded() {
        if (setUpState == 0) setUp();
    }
    void countFaces();
    void generateNormals();
    int checkIndices(const char* name, const int32_t* indices, int count, int minCount, int limit,
                     int checkMarkers, int perFace);
    void fail(const std::string& message);
    void setUpTexGen(SoAction* action);
    int getRenderMethodIndex(int sendNormals, int textured, int sendColors) const;
    Arrays arrays() const;
    // The number of vertices of the face starting at `start`.
    int faceLength(int start) const;
    SbVec4f texGenCoords(const SbVec3f& point) const;
    void freeGeneratedNormals();
    bool isFaceUnpickable(int start, int length) const;

    template <int C, int N, int T>
    void renderVariant();

    using RenderMethod = void (ZvIndexedFaceSet::*)();
    static const RenderMethod renderMethods[18];

    int setUpState = 0;
    SbString* errorMessage = nullptr;
    int numGeneratedNormals = 0;
    SbVec3f* generatedNormals = nullptr;
    std::vector<int32_t> generatedNormalIndices;
    int numTriangles = 0;
    int numQuads = 0;
    int numPolygons = 0;
    int numFaces = 0;
    // Where each -1-terminated group of coordIndex starts, in order.
    std::vector<int> faceStarts;

    const SbVec3f* points_ = nullptr;
    int numPoints_ = 0;
    const SbVec3f* normals_ = nullptr;
    int numNormals_ = 0;
    const SbVec2f* texCoords_ = nullptr;
    int numTexCoords_ = 0;
    const uint32_t* colors_ = nullptr;
    int numColors_ = 0;
    const int32_t* coordIndices_ = nullptr;
    int numCoordIndices_ = 0;
    const int32_t* normalIndices_ = nullptr;
    const int32_t* texCoordIndices_ = nullptr;
    const int32_t* colorIndices_ = nullptr;
    int normalBinding = NONE;
    int colorBinding = NONE;
    float transparency = 0.0f;
    int texGenS = 0;
    int texGenT = 1;
    SbVec4f texGenSPlane;
    SbVec4f texGenTPlane;
    SbIntList unpickablePoints;
    int unpickableIfAnyPoint = 0;
};

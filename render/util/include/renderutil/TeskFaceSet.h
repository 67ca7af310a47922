#pragma once
// Shared part of the indexed face set (render object type 7): the player
// hands it coordinate, normal, texture-coordinate and colour arrays with
// their index lists (the fields of an IndexedFaceSet) and a flag word.
// prepare turns the faces into triangles with one index list per attribute,
// tessellating concave faces and faces with holes, and generates normals and
// default texture coordinates when the player gave none. Every index the
// back-ends will read is checked against its array first. Each back-end
// derives its face set from this one and adds draw.

#include <renderutil/TeskBox.h>
#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskPickRay.h>

#include <portcontainer/KqrArrayBase.h>

struct Tessellator;
class TeskView;

// Flag word bits.
constexpr uint32_t TESK_FACE_CONVEX = 0x01;
constexpr uint32_t TESK_FACE_CCW = 0x02;
constexpr uint32_t TESK_FACE_SOLID = 0x04;
constexpr uint32_t TESK_FACE_COLOR_PER_VERTEX = 0x08;
constexpr uint32_t TESK_FACE_NORMAL_PER_VERTEX = 0x10;
constexpr uint32_t TESK_FACE_ONE_POLYGON = 0x40;  // all faces are contours of one polygon

// Binding bits: what the back-end's draw uses.
constexpr uint32_t TESK_BIND_TEXCOORDS = 0x01;
constexpr uint32_t TESK_BIND_NORMALS = 0x02;
constexpr uint32_t TESK_BIND_COLORS = 0x04;
constexpr uint32_t TESK_BIND_COLOR_PER_VERTEX = 0x08;
constexpr uint32_t TESK_BIND_NORMAL_PER_VERTEX = 0x10;
constexpr uint32_t TESK_BIND_COMPACT = 0x20;  // three list entries per triangle, else four

// prepare requests.
constexpr uint32_t TESK_NEED_TEXCOORDS = 0x01;
constexpr uint32_t TESK_NEED_NORMALS = 0x02;

class TeskFaceSet : public TeskPickable {
public:
    ~TeskFaceSet() override;

    virtual void releaseArrays();
    // Frees the generated lists and data.
    virtual void freeGenerated();
    // Index lists stay the player's; they must outlive their use here.
    virtual void setCoords(TeskCoordArray* coords);
    virtual void setCoordIndex(const int32_t* indices, int32_t count);
    virtual void setTexCoords(TeskTexCoordArray* texCoords);
    virtual void setTexCoordIndex(const int32_t* indices, int32_t count);
    virtual void setNormals(TeskNormalArray* normals);
    virtual void setNormalIndex(const int32_t* indices, int32_t count);
    virtual void setColors(TeskColorArray* colors);
    virtual void setColorIndex(const int32_t* indices, int32_t count);
    virtual bool setFlags(uint32_t value, uint32_t mask);
    // Radians; a negative angle counts as 0 when normals are generated.
    virtual void setCreaseAngle(float angle);
    virtual bool draw(TeskView* view) = 0;
    // Nearest and farthest depth along axis (0 x, 1 y, 2 z) at which the
    // triangles occupy the view's unit collision box, and the normal of the
    // triangle that gave the nearest (or, without nearest, the farthest).
    virtual bool collide(TeskView* view, int axis, float* nearest, float* farthest,
                         float normal[3]);
    virtual uint32_t getReserved() const { return 0; }
    void pick(TeskPickRay* ray) override;
    bool getHitAttributes(float texCoord[2], float normal[3], const TeskHitRecord* record) override;

    // Builds the triangle lists when something changed; requests
    // (TESK_NEED_*) accumulate. False when the coordinates or their indices
    // do not fit (nothing is drawn, picked or collided then). An attribute
    // whose indices do not fit its array is left out of the bindings.
    bool prepare(uint32_t requests);

    int32_t getTriangleCount() const { return triangleCount_; }
    uint32_t getBindings() const { return bindings_; }
    uint32_t getFlags() const { return flags_; }
    // Render-state bits the face set asks for (see TeskView.h).
    uint32_t getRenderStateBits() const { return renderState_; }
    // Triangle k's corners: entries 4k to 4k+2 (3k to 3k+2 when compact).
    const int32_t* getCoordTriangles() const { return coordTris_; }
    const int32_t* getNormalTriangles() const { return normalTris_; }  // per face: one per triangle
    const int32_t* getColorTriangles() const { return colorTris_; }    // per face: one per triangle
    const int32_t* getTexCoordTriangles() const { return texCoordTris_; }
    const float* getCoordData() const { return coordData_; }
    const float* getNormalData() const { return normalData_; }
    const float* getTexCoordData() const { return texCoordData_; }
    const float* getColorData() const { return colorData_; }
    int32_t getCoordCount() const { return coordCount_; }
    int32_t getNormalCount() const { return normalCount_; }
    int32_t getTexCoordCount() const { return texCoordCount_; }
    int32_t getColorCount() const { return colorCount_; }
    float getCreaseAngle() const { return creaseAngle_; }

protected:
    TeskFaceSet();

private:
    struct Build;
    friend struct TeskFaceSetAccess;

    void refreshArrays();
    void build(Build& b);
    void resetBuild();
    void chooseBindings(Build& b);
    bool scanFaces(Build& b);
    void chooseSources(Build& b);
    void generateAttributes(Build& b);
    bool needsOwnLists(const Build& b) const;
    void useSourceLists(const Build& b);
    void walkFaces(Build& b);
    void ensureTessellator();
    void splitConvexFace(Build& b, int32_t start, int32_t n, int32_t face);
    bool emitTriangle(Build& b, int32_t pa, int32_t pb, int32_t pc, int32_t face);
    void tessellateFace(Build& b, int kind, int32_t start, int32_t n);
    void generateNormals(Build& b);
    bool mapCornersToNormals(Build& b, int32_t corners);
    void generateTexCoords();
    void validateLists();
    const float* corner(int32_t triangle, int k) const;

    // Player's index lists.
    const int32_t* coordIndex_ = nullptr;
    const int32_t* colorIndex_ = nullptr;
    const int32_t* normalIndex_ = nullptr;
    const int32_t* texCoordIndex_ = nullptr;
    int32_t coordIndexCount_ = 0;
    int32_t colorIndexCount_ = 0;
    int32_t normalIndexCount_ = 0;
    int32_t texCoordIndexCount_ = 0;

    const float* coordData_ = nullptr;
    const float* normalData_ = nullptr;
    const float* texCoordData_ = nullptr;
    const float* colorData_ = nullptr;
    int32_t coordCount_ = 0;
    int32_t normalCount_ = 0;
    int32_t texCoordCount_ = 0;
    int32_t colorCount_ = 0;

    TeskCoordArray* coordArray_ = nullptr;
    TeskColorArray* colorArray_ = nullptr;
    TeskTexCoordArray* texCoordArray_ = nullptr;
    TeskNormalArray* normalArray_ = nullptr;

    const int32_t* coordTris_ = nullptr;
    const int32_t* normalTris_ = nullptr;
    const int32_t* colorTris_ = nullptr;
    const int32_t* texCoordTris_ = nullptr;
    KqrArray<int32_t> ownCoordTris_;
    KqrArray<int32_t> ownNormalTris_;
    KqrArray<int32_t> ownColorTris_;
    KqrArray<int32_t> ownTexCoordTris_;
    KqrArray<float> generatedNormals_;
    KqrArray<float> generatedTexCoords_;
    bool texCoordsGenerated_ = false;
    bool normalsGenerated_ = false;

    float creaseAngle_ = 0;
    uint32_t flags_ = 0;
    bool boxValid_ = false;
    uint32_t requests_ = 0;
    uint32_t bindingsEver_ = 0;
    uint32_t bindings_ = 0;
    uint32_t renderState_ = 0;
    int32_t triangleCount_ = 0;
    uint32_t dirty_ = 0;
    bool valid_ = false;
    TeskBox box_;
    Tessellator* tess_ = nullptr;
};

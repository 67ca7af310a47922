#pragma once
// Base of the indexed vertex shapes (face, line and triangle-strip sets):
// the four index fields, the index lists that turn the material, normal and
// texture-coordinate bindings into lists the render routines read without
// tests, the box of the coordinates coordIndex uses, and the checks of the
// indices against the data a traversal reads.

#include <cstdint>
#include <vector>

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoVertexShape.h>

class SoIndexedShape : public SoVertexShape {
    SO_NODE_ABSTRACT_HEADER(SoIndexedShape)

public:
    static void initClass();

    SoMFInt32 coordIndex;
    SoMFInt32 materialIndex;
    SoMFInt32 normalIndex;
    SoMFInt32 textureCoordIndex;

    // An index field's change makes every list be built again.
    void notify(SoNotList* list) override;

protected:
    SoIndexedShape();
    ~SoIndexedShape() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;

    // Values from `start` up to the next -1 or the end of coordIndex.
    int getNumVerts(int start) const;
    // The values of each piece of coordIndex between its -1s.
    std::vector<int32_t> countPieces() const;
    // The pieces as primitives walk them, with the element's material
    // binding, the given normal binding and the lists they read.
    PrimitiveSource primitiveSource(SoAction* action, const std::vector<int32_t>& counts,
                                    int normalBinding) const;
    // Brings the lists up to date with the bindings of the vertex-property cache.
    void setupIndices(int numParts, int numFaces, SbBool needNormals, SbBool needTexCoords);
    // The list, or the identity list when the binding needs none of its own.
    const int32_t* getColorIndices() const;
    const int32_t* getNormalIndices() const;
    const int32_t* getTexCoordIndices() const;
    static SbBool areTexCoordsIndexed(SoAction* action);
    // The list an indexed binding reads: the field, or coordIndex when the
    // field's first value is negative.
    const SoMFInt32& indexListOf(const SoMFInt32& field) const;

    // The shape's parts and faces, as its render routines number them.
    virtual void getPartAndFaceCounts(int64_t& numParts, int64_t& numFaces) = 0;
    SbBool checkData(const DataNeeds& needs) override;
    // Markers are "end-of-line" in line sets.
    virtual SbBool hasLineMarkers() const { return FALSE; }

private:
    // What a list holds, recorded once per change of it.
    struct Summary {
        int32_t length = 0;
        int32_t min = 0;
        int32_t max = -1;
        // Negative exactly where coordIndex is, over coordIndex's length.
        bool markersMatch = true;
    };
    void summarize();
    Summary summaryOf(const SoMFInt32& list) const;
    // The first problem of one kind of data, or an empty text.
    std::string checkList(const char* name, const SoMFInt32* field, int binding, int32_t count,
                          int64_t numParts, int64_t numFaces) const;
    static void allocateSequential(int count);
    std::vector<int32_t> allocateSequentialWithHoles() const;
    // Rebuilds one list for its binding; `owned` holds the array made for it.
    void setupList(const int32_t*& list, std::vector<int32_t>& owned, int binding,
                   const SoMFInt32* field, int numParts, int numFaces);

    const int32_t* colorIndices = nullptr;
    const int32_t* normalIndices = nullptr;
    const int32_t* texCoordIndices = nullptr;
    std::vector<int32_t> ownedColorIndices;
    std::vector<int32_t> ownedNormalIndices;
    std::vector<int32_t> ownedTexCoordIndices;
    uint8_t colorIndicesBinding = 0;
    uint8_t normalIndicesBinding = 0;
    uint8_t texCoordIndicesBinding = 0;

    bool summarized = false;
    Summary coordSummary;
    Summary materialSummary;
    Summary normalSummary;
    Summary texCoordSummary;
    int64_t numVertexIndices = 0;  // non-negative values of coordIndex
};

#pragma once
// The render-variant scheme of the vertex shapes. A render case is five
// bits: texturing (bit 0), the normal case (bits 1-2) and the material case
// (bits 3-4), each case O (overall), P (per part), F (per face) or V (per
// vertex). Each family of drawing routines is written once, in the .cpp
// file, as a template over how the shape addresses its vertices (through
// index lists, or as a run of consecutive coordinates), the material case,
// the normal case and texturing; its 32-entry tables are built from the
// template at compile time. A shape fills a DrawData and calls the routine
// of its case.

#include <cstddef>
#include <cstdint>

#include <scenecore/SoVertexPropertyCache.h>

namespace sovariant {

// The cache's send functions, data and strides; routines copy it into a
// local so that the loops keep it in registers.
struct Sender {
    explicit Sender(const SoVertexPropertyCache& c)
        : vertexFunc(c.getVertexFunc()),
          normalFunc(c.getNormalFunc()),
          colorFunc(c.getColorFunc()),
          texCoordFunc(c.getTexCoordFunc()),
          vertices(c.getVertices(0)),
          normals(c.getNormals(0)),
          colors(c.getColors(0)),
          texCoords(c.getTexCoords(0)),
          vertexStride(c.getVertexStride()),
          normalStride(c.getNormalStride()),
          colorStride(c.getColorStride()),
          texCoordStride(c.getTexCoordStride()),
          numNormals(c.getNumNormals()) {}

    void vertex(int i) const { vertexFunc(vertices + ptrdiff_t(i) * vertexStride); }
    void normal(int i) const { normalFunc(normals + ptrdiff_t(i) * normalStride); }
    void color(int i) const { colorFunc(colors + ptrdiff_t(i) * colorStride); }
    void texCoord(int i) const { texCoordFunc(texCoords + ptrdiff_t(i) * texCoordStride); }

    SoVertexPropertyCache::SendFunc vertexFunc;
    SoVertexPropertyCache::SendFunc normalFunc;
    SoVertexPropertyCache::SendFunc colorFunc;
    SoVertexPropertyCache::SendFunc texCoordFunc;
    const unsigned char* vertices;
    const unsigned char* normals;
    const unsigned char* colors;
    const unsigned char* texCoords;
    int vertexStride;
    int normalStride;
    int colorStride;
    int texCoordStride;
    int numNormals;
};

// The index lists of an indexed shape, read at positions of coordIndex
// (per vertex) or at part and face numbers.
struct IndexLists {
    const int32_t* coords = nullptr;
    const int32_t* colors = nullptr;
    const int32_t* normals = nullptr;
    const int32_t* texCoords = nullptr;
};

// What one draw of a shape needs besides the cache.
struct DrawData {
    explicit DrawData(const SoVertexPropertyCache& cache) : send(cache) {}

    Sender send;
    IndexLists lists;                 // indexed shapes
    int start = 0;                    // runs: the first coordinate
    const int32_t* counts = nullptr;  // vertices of each piece
    int numPieces = 0;                // polylines, strips, or faces after the leading runs
    int numTris = 0;                  // face sets: the leading triangles
    int numQuads = 0;                 // and the quadrilaterals after them
    bool points = false;              // line sets under the points draw style
    int rows = 0;                     // quad mesh: rows of vertices
    int columns = 0;                  // and vertices in each row
};

using DrawRoutine = void (*)(const DrawData& d);

enum class Family {
    FACE_TRIANGLES,  // the leading triangles of a face set, one batch
    FACE_QUADS,      // the quadrilaterals after them, one batch
    FACE_POLYGONS,   // the other faces, one polygon each
    LINES,           // polylines: strips, or segments when a value is per segment
    STRIPS,          // triangle strips, flat or as triangles where shading asks it
    QUAD_MESH,       // rows of quadrilaterals (runs only)
};

// The routine of a render case (0 to 31) in a family.
DrawRoutine routine(Family family, bool indexed, int renderCase);

}  // namespace sovariant

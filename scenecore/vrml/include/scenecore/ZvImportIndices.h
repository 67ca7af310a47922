#pragma once
// Index lists of the importer's vertex-shape converters: coordIndex made
// from the toolkit's vertex counts, strips and meshes, and the repair of
// colour, normal and texture-coordinate index lists into lists VRML97
// accepts. Counts read from a file are cut to the coordinates there are.

#include <cstdint>
#include <vector>

class ZvImportIndices {
public:
    ZvImportIndices() = delete;

    // Faces or polylines of `counts` vertices from startIndex on; -1 takes
    // the remaining coordinates. A count beyond the coordinates left is cut
    // to them, and a face left without vertices is not written.
    static std::vector<int32_t> fromCounts(const std::vector<int32_t>& counts, int32_t startIndex,
                                           int32_t coordCount);
    // Triangles of strips of `counts` vertices, alternating their turn.
    static std::vector<int32_t> fromStrips(const std::vector<int32_t>& counts, int32_t startIndex,
                                           int32_t coordCount);
    // Quads of a mesh, row by row from index 0; empty when the coordinates
    // do not cover rows × columns or there are fewer than 2 rows or columns.
    static std::vector<int32_t> fromQuadMesh(int32_t rows, int32_t columns, int32_t coordCount);
    // Triangles of strips given as an index list cut at each -1.
    static std::vector<int32_t> triangulateStrips(const std::vector<int32_t>& strips);

    struct Repair {
        bool shortList = false;  // filled by repeating it
        bool clamped = false;    // values set to the last one
        bool repaired = false;   // -1 entries moved to match coordIndex
    };
    // Makes `list` hold `needed` valid entries (coordIndex's length when per
    // vertex, else faceCount). An empty list stays empty: there is nothing
    // to repeat, and VRML97's defaults then apply.
    static Repair repair(std::vector<int32_t>& list, int32_t valueCount, bool perVertex,
                         const std::vector<int32_t>& coordIndex, int32_t faceCount);
};

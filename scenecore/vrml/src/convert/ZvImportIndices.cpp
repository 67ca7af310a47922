/*
 * Builds the face index lists, with -1 closing each face, that the shape converters put into
 * VRML97 nodes, and mends lists that do not fit them. fromCounts and fromStrips share one walk
 * over the vertex counts, which cuts each entry to the coordinates at hand; fromQuadMesh works
 * from a grid and triangulateStrips from an existing index list. repair edits a colour, normal or
 * texture list in place and returns flags from which the caller makes its reports.
 */
#include <scenecore/ZvImportIndices.h>

#include <algorithm>

namespace {

// The vertices of one entry, cut to what the coordinates still hold.
int64_t verticesOfEntry(int32_t entry, int64_t next, int64_t coordCount) {
    // With 10 coordinates and `next` at 7, an entry of 5 gives 3, and so does a negative entry,
    // which asks for the rest. Past the end both give 0.
    const int64_t left = std::max<int64_t>(0, coordCount - next);
    if (entry < 0) return left;
    return std::min<int64_t>(entry, left);
}

}  // namespace

namespace {

// Calls visit (first vertex, vertex count) for each entry of the counts; an
// empty list is one entry of every remaining vertex. `minimumStep` is how
// far an entry moves on at least.
template <class Visit>
void forEachCountEntry(const std::vector<int32_t>& counts, int32_t startIndex, int32_t coordCount,
                       int64_t minimumStep, Visit visit) {
    int64_t v = std::max(startIndex, 0);
    for (int32_t entry : counts.empty() ? std::vector<int32_t>{-1} : counts) {
        const int64_t n = verticesOfEntry(entry, v, coordCount);
        visit(v, n);
        // fromStrips passes 2, so a strip entry of 0 or 1 still uses up two vertices.
        // entryVertices in ZvImportShapes.cpp makes the same steps, and the two must stay alike.
        v += std::max(n, minimumStep);
    }
}

}  // namespace

std::vector<int32_t> ZvImportIndices::fromCounts(const std::vector<int32_t>& counts,
                                                 int32_t startIndex, int32_t coordCount) {
    std::vector<int32_t> out;
    forEachCountEntry(counts, startIndex, coordCount, 0, [&](int64_t v, int64_t n) {
        if (n <= 0) return;
        for (int64_t k = 0; k < n; ++k) out.push_back(static_cast<int32_t>(v + k));
        out.push_back(-1);
    });
    return out;
}

std::vector<int32_t> ZvImportIndices::fromStrips(const std::vector<int32_t>& counts,
                                                 int32_t startIndex, int32_t coordCount) {
    std::vector<int32_t> out;
    forEachCountEntry(counts, startIndex, coordCount, 2, [&](int64_t v, int64_t n) {
        for (int64_t j = 0; j + 2 < n; ++j) {
            const auto a = static_cast<int32_t>(v + j);
            // Odd triangles swap their first two corners so that the whole strip keeps one
            // winding: vertices 0 to 3 give 0 1 2 and then 2 1 3.
            if (j % 2 == 0)
                out.insert(out.end(), {a, a + 1, a + 2, -1});
            else
                out.insert(out.end(), {a + 1, a, a + 2, -1});
        }
    });
    return out;
}

std::vector<int32_t> ZvImportIndices::fromQuadMesh(int32_t rows, int32_t columns,
                                                   int32_t coordCount) {
    std::vector<int32_t> out;
    // Multiplied in 64 bits, as the product of two large sizes can overflow 32. A grid with too
    // few coordinates gives an empty list, not part of a mesh.
    if (rows < 2 || columns < 2 || int64_t(rows) * int64_t(columns) > coordCount) return out;
    for (int32_t r = 0; r + 1 < rows; ++r) {
        for (int32_t k = 0; k + 1 < columns; ++k) {
            const int32_t here = r * columns + k;
            const int32_t below = (r + 1) * columns + k;
            // Two rows of three vertices give 0 3 4 1 and 1 4 5 2.
            out.insert(out.end(), {here, below, below + 1, here + 1, -1});
        }
    }
    return out;
}

std::vector<int32_t> ZvImportIndices::triangulateStrips(const std::vector<int32_t>& strips) {
    std::vector<int32_t> out;
    size_t begin = 0;
    while (begin < strips.size()) {
        size_t end = begin;
        while (end < strips.size() && strips[end] != -1) ++end;
        for (size_t j = begin; j + 2 < end; ++j) {
            if ((j - begin) % 2 == 0)
                out.insert(out.end(), {strips[j], strips[j + 1], strips[j + 2], -1});
            else
                out.insert(out.end(), {strips[j + 1], strips[j], strips[j + 2], -1});
        }
        begin = end + 1;
    }
    return out;
}

ZvImportIndices::Repair ZvImportIndices::repair(std::vector<int32_t>& list, int32_t valueCount,
                                                bool perVertex,
                                                const std::vector<int32_t>& coordIndex,
                                                int32_t faceCount) {
    Repair result;
    if (list.empty()) return result;
    const size_t needed =
        perVertex ? coordIndex.size() : static_cast<size_t>(std::max(faceCount, 0));
    const size_t given = list.size();
    if (given < needed) {
        result.shortList = true;
        list.resize(needed);
    }
    // A short list is filled by repeating what was given: {4, 9} for three faces and 6 values
    // becomes {4, 5, 4}, with shortList and clamped set. The caller must pass a valueCount above
    // 0, since the last valid index is taken from it.
    for (size_t i = 0; i < needed; ++i) {
        int32_t f = list[i % given];
        if (f >= valueCount) {
            f = valueCount - 1;
            result.clamped = true;
        }
        list[i] = f;
    }
    // A per-vertex list must have its -1 entries exactly where coordIndex has them. A separator in
    // the wrong place becomes index 0, which exists as long as there is one value.
    if (perVertex) {
        for (size_t j = 0; j < coordIndex.size(); ++j) {
            if (coordIndex[j] == -1 && list[j] != -1) {
                list[j] = -1;
                result.repaired = true;
            } else if (coordIndex[j] != -1 && list[j] == -1) {
                list[j] = 0;
                result.repaired = true;
            }
        }
    }
    return result;
}

#pragma once
// Turns a flattened glyph path (integer device points, y down, with a
// close-figure flag per point) into the three lists of a glyph outline: the
// distinct points as coordinates, the contours as an index list and the
// front-face triangles. Used by KxOutlineInfo when it cuts a glyph.

#include <cstdint>
#include <vector>

class SoMFInt32;
class SoMFVec3f;

// One device point of a path.
struct KxDevicePoint {
    long x = 0;
    long y = 0;
};

// Point-type bit that ends a figure.
constexpr uint8_t kKxCloseFigure = 0x01;

// One record of the contour list; {0, 0, -1} marks the end of a contour.
struct KxPointInfo {
    long x = 0;
    long y = 0;
    long index = -1;
    bool isMarker() const { return index == -1 && x == 0 && y == 0; }
};

using KxContourList = std::vector<KxPointInfo>;

// Keeps the corners of each figure. The list holds the last figure's corners
// in reverse path order and a marker, then the figure before it, and so on.
// Figures without a corner (all points on one line) give no contour.
KxContourList EliminateColinearVerts(long count, const KxDevicePoint* points, const uint8_t* types);

// Merges equal points into coordinates (x * scale, -(y * scale), 0) and
// writes each contour as indices ended by -1, without repeats in a row and
// without the closing repeat of its first index.
void EliminateDuplicates(float scale, KxContourList& contours, SoMFVec3f& coordinates,
                         SoMFInt32& edgeIndices);

// The triangles of the contours under the odd winding rule, three indices
// and -1 each; points where edges cross are appended to `coordinates`.
// Indices outside the coordinates are left out.
void TessellateFrontFace(SoMFVec3f& coordinates, const SoMFInt32& edgeIndices,
                         SoMFInt32& triangleIndices);

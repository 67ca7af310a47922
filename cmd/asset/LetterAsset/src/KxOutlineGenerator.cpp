#include <LetterAsset/KxOutlineGenerator.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec3f.h>
#include <tessellator/Tessellator.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

bool samePoint(const KxDevicePoint& a, const KxDevicePoint& b) { return a.x == b.x && a.y == b.y; }

// The last point of the figure that starts at `start`.
long figureEnd(long start, long count, const uint8_t* types) {
    long end = start;
    while (end < count - 1 && (types[end] & kKxCloseFigure) == 0) ++end;
    return end;
}

// Walks one figure's edges and appends its corners (and the marker before
// them) in walking order; the caller reverses the whole list at the end.
void collectCorners(long start, long end, const KxDevicePoint* points, KxContourList& out) {
    long firstCorner = -1;
    bool haveDirection = false;
    int32_t previousDx = 0, previousDy = 0;
    long i = start;
    // Each point is judged at most twice (once more after the wrap), so the
    // walk is bounded even for degenerate figures.
    const long limit = 2 * (end - start + 1) + 2;
    for (long steps = 0; steps < limit; ++steps) {
        long next = i + 1;
        if (i == end) {
            if (firstCorner < 0) return;  // no corner: the figure is dropped
            next = start;
        }
        if (!samePoint(points[next], points[i])) {
            // 32-bit products, as the direction test always used.
            const auto dx = static_cast<int32_t>(points[next].x - points[i].x);
            const auto dy = static_cast<int32_t>(points[next].y - points[i].y);
            if (haveDirection && static_cast<int32_t>(static_cast<uint32_t>(dx) *
                                                      static_cast<uint32_t>(previousDy)) !=
                                     static_cast<int32_t>(static_cast<uint32_t>(dy) *
                                                          static_cast<uint32_t>(previousDx))) {
                if (firstCorner < 0) {
                    out.push_back(KxPointInfo{0, 0, -1});
                    firstCorner = i;
                }
                out.push_back(KxPointInfo{points[i].x, points[i].y, i});
            }
            haveDirection = true;
            previousDx = dx;
            previousDy = dy;
        }
        i = next;
        if (i == firstCorner) return;
    }
}

struct TessellationData {
    std::vector<int32_t>* triangles;
    SoMFVec3f* coordinates;
    int vertexCount;
};

void CBbegin(int) {}
void CBend() {}
void CBedgeflag(int) {}

void CBvertex(void* vertexData, void* polygonData) {
    auto* data = static_cast<TessellationData*>(polygonData);
    // The list grows as it is written: a contour of V points gives up to
    // 4(V - 2) entries, more than three per edge index once V reaches 12.
    data->triangles->push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(vertexData)));
    if (++data->vertexCount == 3) {
        data->triangles->push_back(-1);
        data->vertexCount = 0;
    }
}

void CBcombine(const double coords[3], void* /*neighbours*/[4], const float /*weights*/[4],
               void** out, void* polygonData) {
    auto* data = static_cast<TessellationData*>(polygonData);
    const int index = data->coordinates->getNum();
    data->coordinates->set1Value(index, static_cast<float>(coords[0]),
                                 static_cast<float>(coords[1]), static_cast<float>(coords[2]));
    *out = reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

}  // namespace

KxContourList EliminateColinearVerts(long count, const KxDevicePoint* points,
                                     const uint8_t* types) {
    KxContourList list;
    if (count <= 0 || points == nullptr || types == nullptr) return list;
    for (long start = 0; start < count;) {
        const long end = figureEnd(start, count, types);
        collectCorners(start, end, points, list);
        start = end + 1;
    }
    // Corners were inserted at the front of the list: reverse once.
    std::reverse(list.begin(), list.end());
    return list;
}

void EliminateDuplicates(float scale, KxContourList& contours, SoMFVec3f& coordinates,
                         SoMFInt32& edgeIndices) {
    std::map<std::pair<long, long>, long> seen;
    std::vector<SbVec3f> points;
    for (KxPointInfo& record : contours) {
        if (record.isMarker()) continue;
        auto [it, added] = seen.emplace(std::make_pair(record.x, record.y), 0L);
        if (!added) continue;
        it->second = static_cast<long>(points.size());
        record.index = it->second;
        points.emplace_back(static_cast<float>(record.x) * scale,
                            -(static_cast<float>(record.y) * scale), 0.0f);
    }
    coordinates.setNum(0);
    if (!points.empty()) coordinates.setValues(0, static_cast<int>(points.size()), points.data());

    std::vector<int32_t> edges;
    edges.reserve(2 * contours.size());
    long first = 0, last = 0;
    bool newContour = true;
    for (const KxPointInfo& record : contours) {
        if (record.isMarker()) {
            // A contour back at its start: the -1 replaces the repeat.
            if (last == first && !edges.empty()) edges.pop_back();
            edges.push_back(-1);
            newContour = true;
            continue;
        }
        const long index = seen[std::make_pair(record.x, record.y)];
        if (index == last && !newContour) continue;
        edges.push_back(static_cast<int32_t>(index));
        last = index;
        if (newContour) {
            first = index;
            newContour = false;
        }
    }
    edgeIndices.setNum(0);
    if (!edges.empty()) edgeIndices.setValues(0, static_cast<int>(edges.size()), edges.data());
}

void TessellateFrontFace(SoMFVec3f& coordinates, const SoMFInt32& edgeIndices,
                         SoMFInt32& triangleIndices) {
    const int n = edgeIndices.getNum();
    std::vector<int32_t> triangles;
    triangles.reserve(3 * static_cast<size_t>(n));
    if (n > 0) {
        Tessellator* tess = tessNew();
        if (tess != nullptr) {
            TessellationData data{&triangles, &coordinates, 0};
            tessCallback(tess, TESS_BEGIN, reinterpret_cast<TessCallback>(&CBbegin));
            tessCallback(tess, TESS_END, reinterpret_cast<TessCallback>(&CBend));
            tessCallback(tess, TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&CBvertex));
            tessCallback(tess, TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&CBcombine));
            tessCallback(tess, TESS_EDGE_FLAG, reinterpret_cast<TessCallback>(&CBedgeflag));
            tessProperty(tess, TESS_BOUNDARY_ONLY, 0);
            // The points are copied first: the combine callback appends to
            // the field while the tessellator runs.
            const int numPoints = coordinates.getNum();
            std::vector<SbVec3f> points(coordinates.getValues(0),
                                        coordinates.getValues(0) + numPoints);
            tessBeginPolygon(tess, &data);
            tessBeginContour(tess);
            bool open = true;
            for (int e = 0; e < n; ++e) {
                const int32_t index = edgeIndices[e];
                if (index == -1) {
                    tessEndContour(tess);
                    open = false;
                    if (e + 1 < n) {
                        tessBeginContour(tess);
                        open = true;
                    }
                    continue;
                }
                if (index < 0 || index >= numPoints) continue;
                const SbVec3f& p = points[static_cast<size_t>(index)];
                const float xyz[3] = {p[0], p[1], p[2]};
                tessVertex(tess, xyz, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
            }
            if (open) tessEndContour(tess);
            tessEndPolygon(tess);
            tessDelete(tess);
        }
    }
    // An unfinished triangle never stays in the list.
    triangles.resize(triangles.size() - triangles.size() % 4);
    triangleIndices.setNum(0);
    if (!triangles.empty())
        triangleIndices.setValues(0, static_cast<int>(triangles.size()), triangles.data());
}

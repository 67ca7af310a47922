/*
 * Feeds a face set from plain vectors and reads back the triangles it built, so that tests can
 * compare corner indices or total area. Call set(), then the face set's prepare(), before
 * triangle() or area().
 */
#pragma once
// A face set over caller-owned vectors, for the face-set tests.

#include <renderutil/TeskFaceSet.h>

#include <array>
#include <cmath>
#include <vector>

class TestFaceSet : public TeskFaceSet {
public:
    bool draw(TeskView*) override { return true; }
};

struct FaceSetFixture {
    TestFaceSet* faces = new TestFaceSet;
    TeskCoordArray* coords = new TeskCoordArray;
    std::vector<float> points;
    std::vector<int32_t> index;

    ~FaceSetFixture() {
        faces->release();
        coords->release();
    }
    // The vectors are kept as members because the face set may hand back the caller's own index
    // list instead of a copy.
    void set(std::vector<float> p, std::vector<int32_t> i) {
        points = std::move(p);
        index = std::move(i);
        coords->setData(points.data(), static_cast<int32_t>(points.size() / 3));
        faces->setCoords(coords);
        faces->setCoordIndex(index.data(), static_cast<int32_t>(index.size()));
    }
    // With separators kept, triangle 1 starts at entry 4; in a compact list it starts at entry 3.
    int stride() const { return (faces->getBindings() & TESK_BIND_COMPACT) ? 3 : 4; }
    std::array<int32_t, 3> triangle(int t) const {
        const int32_t* l = faces->getCoordTriangles();
        return {l[t * stride()], l[t * stride() + 1], l[t * stride() + 2]};
    }
    // Sum of the triangles' signed areas in the xy plane.
    double area() const {
        double sum = 0;
        for (int t = 0; t < faces->getTriangleCount(); ++t) {
            auto tri = triangle(t);
            const float* a = &points[3 * tri[0]];
            const float* b = &points[3 * tri[1]];
            const float* c = &points[3 * tri[2]];
            // Clockwise triangles count as negative, so wrongly wound ones lower the sum instead
            // of adding to it.
            sum += 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
        }
        return sum;
    }
};

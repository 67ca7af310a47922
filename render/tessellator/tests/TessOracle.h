#pragma once
// Runs one polygon through our tessellator or through libGLU's and records
// what comes out, so the tests and the benchmark can compare the two.

#include <array>
#include <vector>

struct TessPoint {
    float x, y, z;
};
using TessContour = std::vector<TessPoint>;

struct TessSetup {
    int windingRule = 100130;  // odd
    bool boundaryOnly = false;
    bool edgeFlag = false;
    bool combine = true;
    bool noFans = false;
    bool record = true;  // false: count only, for timing
    double normal[3] = {0, 0, 0};
};

struct TessRun {
    struct Primitive {
        int type;
        std::vector<int> vertices;
        std::vector<bool> edgeFlags;  // flag in force at each vertex
    };
    std::vector<Primitive> primitives;
    std::vector<int> errors;
    int combines = 0;
    long vertexCalls = 0;
    // Positions of every vertex index: the input's, then the combined ones.
    std::vector<std::array<double, 3>> points;

    // Every primitive expanded to triangles (fans and strips unrolled, each
    // triangle keeping the primitive's winding).
    std::vector<std::array<int, 3>> triangles() const;
    // Sum of the triangles' signed areas in the xy plane.
    double signedArea() const;
    int triangleCount() const { return static_cast<int>(triangles().size()); }
};

TessRun runOurs(const std::vector<TessContour>& contours, const TessSetup& setup = {});
TessRun runGlu(const std::vector<TessContour>& contours, const TessSetup& setup = {});

// A regular polygon of n corners (counter-clockwise in xy unless reversed).
TessContour regularPolygon(int n, float radius, float cx = 0, float cy = 0, bool reversed = false);

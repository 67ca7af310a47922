#pragma once
// Working state of one run of TeskFaceSet::prepare, shared by the files
// that build the triangle lists and generate normals.

#include <renderutil/TeskFaceSet.h>

// Face kinds of the walk.
enum TeskFaceKind {
    kTriangle = 0,
    kDegenerate = 1,
    kConvex = 2,
    kConcave = 3,
    kFirstContour = 4,
    kMiddleContour = 5,
    kLastContour = 6,
    kOnePolygonContour = 7,
    kEndPolygonOnly = 9,  // a degenerate last contour still closes its polygon
};

// What one run of prepare works with.
struct TeskFaceSet::Build {
    TeskFaceSet* self;
    bool compact = false;
    int stride = 4;
    bool useColors = false, colorsPerVertex = false;
    bool useNormals = false, normalsPerVertex = false, genNormals = false;
    bool useTex = false, genTex = false;
    // Per vertex: parallel to the coordinate index list. Per face: indexed by
    // face number; null means the face number itself.
    const int32_t* colorSource = nullptr;
    const int32_t* normalSource = nullptr;
    const int32_t* texSource = nullptr;

    struct Face {
        int32_t start, size, kind;
    };
    KqrArray<Face> faces;
    int32_t estimate = 0;
    int32_t largestFace = 0;
    bool anyHoles = false;
    bool anyDegenerate = false;
    bool anyOnePolygon = false;
    int32_t corners = 0;

    KqrArray<int32_t> cornerMap;  // generated normals: source for the normal list
    int32_t currentFace = 0;
    int32_t pending[3] = {0, 0, 0};
    int fill = 0;
    bool failed = false;
};

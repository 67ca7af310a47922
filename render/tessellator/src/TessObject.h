#pragma once
// The tessellator's state: the contour state machine, properties, callbacks,
// the vertex cache of the single-contour fast path and the current mesh.

#include <tessellator/Tessellator.h>

#include "TessMesh.h"

struct TessRegion;
class TessDictionary;
class TessPriorityQueue;

constexpr int kTessMaxCache = 100;

struct TessCachedVertex {
    double coords[3];
    void* data;
};

struct Tessellator {
    enum State { Dormant = 0, InPolygon = 1, InContour = 2 };

    State state = Dormant;
    TessHalfEdge* lastEdge = nullptr;
    TessMesh* mesh = nullptr;

    double normal[3] = {0, 0, 0};
    double sUnit[3] = {0, 0, 0};
    double tUnit[3] = {0, 0, 0};

    double tolerance = 0;
    int windingRule = TESS_WINDING_ODD;
    bool boundaryOnly = false;
    bool edgeFlagSet = false;
    bool noFans = false;
    bool fatalError = false;

    // Sweep state, valid only inside the sweep.
    TessDictionary* dict = nullptr;
    TessPriorityQueue* pq = nullptr;
    TessVertex* event = nullptr;

    void (*callBegin)(int);
    void (*callEdgeFlag)(int);
    void (*callVertex)(void*);
    void (*callEnd)();
    void (*callError)(int);
    void (*callCombine)(const double*, void**, const float*, void**);
    void (*callMesh)(TessMesh*);
    void (*callBeginData)(int, void*);
    void (*callEdgeFlagData)(int, void*);
    void (*callVertexData)(void*, void*);
    void (*callEndData)(void*);
    void (*callErrorData)(int, void*);
    void (*callCombineData)(const double*, void**, const float*, void**, void*);

    void* polygonData = nullptr;

    int cacheCount = 0;
    bool emptyCache = false;
    TessCachedVertex cache[kTessMaxCache];

    TessFace* lonelyTriangles = nullptr;

    Tessellator();

    void reportError(int code);
    void begin(int primitive);
    void edgeFlag(bool flag);
    void vertex(void* data);
    void end();
    void combine(const double coords[3], void* data[4], const float weight[4], void** out);
    bool hasRenderCallbacks() const;
    bool hasMeshCallback() const;
};

// Sweep (TessSweep.cpp).
void tessProjectPolygon(Tessellator* tess);
// Computes the winding of every region and the inside faces; false when the
// event queue could not be built. Throws std::bad_alloc when memory runs out.
bool tessComputeInterior(Tessellator* tess);
void tessTessellateInterior(TessMesh* mesh);

// Output (TessRender.cpp).
void tessRenderMesh(Tessellator* tess, TessMesh* mesh);
void tessRenderBoundary(Tessellator* tess, TessMesh* mesh);
// The fast path; false when the cached contour needs the general path.
bool tessRenderCache(Tessellator* tess);

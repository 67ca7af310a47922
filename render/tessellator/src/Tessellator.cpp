// The tessellator's interface: properties, callbacks, the contour state
// machine, the vertex cache and tessEndPolygon.
#include "TessObject.h"

#include <cmath>
#include <new>

namespace {

// Do-nothing defaults for the callback slots. The constructor and tessCallback put these in place
// of null, so a slot can be called without a check, and comparing a slot with its default tells
// whether a real callback is installed.
void noBegin(int) {}
void noEdgeFlag(int) {}
void noVertex(void*) {}
void noEnd() {}
void noError(int) {}
void noCombine(const double*, void**, const float*, void**) {}
void noMesh(TessMesh*) {}
void noBeginData(int, void*) {}
void noEdgeFlagData(int, void*) {}
void noVertexData(void*, void*) {}
void noEndData(void*) {}
void noErrorData(int, void*) {}
void noCombineData(const double*, void**, const float*, void**, void*) {}

// Drops the polygon in progress. The mesh may still be null here, as when only the cache was in
// use, and deleting null is harmless. The polygonData pointer is left alone, so callers clear it
// themselves where needed.
void makeDormant(Tessellator* tess) {
    delete tess->mesh;
    tess->mesh = nullptr;
    tess->state = Tessellator::Dormant;
    tess->lastEdge = nullptr;
}

// Walks one step at a time to the wanted state, reporting an error for each begin or end call the
// user left out and then supplying it. The comparison relies on the order Dormant < InPolygon <
// InContour. For example, tessVertex on a dormant object reports a missing begin-polygon, then a
// missing begin-contour, and ends up InContour.
void gotoState(Tessellator* tess, Tessellator::State newState) {
    while (tess->state != newState) {
        if (tess->state < newState) {
            if (tess->state == Tessellator::Dormant) {
                tess->reportError(TESS_MISSING_BEGIN_POLYGON);
                // The nested call asks for Dormant, which already holds, so it returns from its
                // own gotoState at once. The polygon opened this way has null polygonData.
                tessBeginPolygon(tess, nullptr);
            } else {
                tess->reportError(TESS_MISSING_BEGIN_CONTOUR);
                tessBeginContour(tess);
            }
        } else {
            if (tess->state == Tessellator::InContour) {
                tess->reportError(TESS_MISSING_END_CONTOUR);
                tessEndContour(tess);
            } else {
                tess->reportError(TESS_MISSING_END_POLYGON);
                // An unfinished polygon is discarded rather than tessellated, so no geometry
                // callbacks run for it.
                makeDormant(tess);
            }
        }
    }
}

// Adds a vertex to the current contour of the mesh: the first one makes a
// self-loop, later ones are inserted on the contour's last edge.
void addVertex(Tessellator* tess, const double coords[3], void* data) {
    TessHalfEdge* e = tess->lastEdge;
    if (!e) {
        e = tess->mesh->createLoopEdge();
        tess->mesh->spliceRings(e, e->twin);
    } else {
        tess->mesh->insertVertexOnEdge(e);
        // The edge after the split one starts at the newly inserted vertex, so the data and
        // coordinates below go to that vertex and not to the previous one.
        e = e->nextInFace;
    }
    e->origin->data = data;
    e->origin->coords[0] = coords[0];
    e->origin->coords[1] = coords[1];
    e->origin->coords[2] = coords[2];
    // The contour's own direction winds +1; its twin -1.
    e->winding = 1;
    // The two halves must cancel, +1 and -1, so that crossing the edge one way undoes the change
    // made by crossing it the other way.
    e->twin->winding = -1;
    // Updated last: if a mesh call above throws, lastEdge still names the edge of the previous
    // vertex.
    tess->lastEdge = e;
}

// Moves the cached vertices into a new mesh. Throws std::bad_alloc.
void emptyCache(Tessellator* tess) {
    tess->mesh = new TessMesh;
    for (int i = 0; i < tess->cacheCount; ++i)
        addVertex(tess, tess->cache[i].coords, tess->cache[i].data);
    // Reset only after every vertex has been copied. A zero count also keeps tessBeginContour from
    // asking for another transfer once the mesh holds the data.
    tess->cacheCount = 0;
    tess->emptyCache = false;
}

}  // namespace

Tessellator::Tessellator()
    : callBegin(noBegin),
      callEdgeFlag(noEdgeFlag),
      callVertex(noVertex),
      callEnd(noEnd),
      callError(noError),
      callCombine(noCombine),
      callMesh(noMesh),
      callBeginData(noBeginData),
      callEdgeFlagData(noEdgeFlagData),
      callVertexData(noVertexData),
      callEndData(noEndData),
      callErrorData(noErrorData),
      callCombineData(noCombineData) {}

// Like the other dispatchers below, prefers the variant that takes polygonData. When both variants
// are installed, only that one is called.
void Tessellator::reportError(int code) {
    if (callErrorData != noErrorData)
        callErrorData(code, polygonData);
    else
        callError(code);
}

void Tessellator::begin(int primitive) {
    if (callBeginData != noBeginData)
        callBeginData(primitive, polygonData);
    else
        callBegin(primitive);
}

void Tessellator::edgeFlag(bool flag) {
    if (callEdgeFlagData != noEdgeFlagData)
        callEdgeFlagData(flag, polygonData);
    else
        callEdgeFlag(flag);
}

void Tessellator::vertex(void* data) {
    if (callVertexData != noVertexData)
        callVertexData(data, polygonData);
    else
        callVertex(data);
}

void Tessellator::end() {
    if (callEndData != noEndData)
        callEndData(polygonData);
    else
        callEnd();
}

void Tessellator::combine(const double coords[3], void* data[4], const float weight[4],
                          void** out) {
    if (callCombineData != noCombineData)
        callCombineData(coords, data, weight, out, polygonData);
    else
        callCombine(coords, data, weight, out);
}

// Combine, error and mesh callbacks do not count here, since none of them receives the rendered
// primitives. tessEndPolygon skips the render step when this is false.
bool Tessellator::hasRenderCallbacks() const {
    return callBegin != noBegin || callEnd != noEnd || callVertex != noVertex ||
           callEdgeFlag != noEdgeFlag || callBeginData != noBeginData || callEndData != noEndData ||
           callVertexData != noVertexData || callEdgeFlagData != noEdgeFlagData;
}

bool Tessellator::hasMeshCallback() const { return callMesh != noMesh; }

// Returns null when the allocation fails, instead of throwing.
Tessellator* tessNew() { return new (std::nothrow) Tessellator; }

// Deleting in the middle of a polygon reports the missing end calls first, and going Dormant frees
// the mesh.
void tessDelete(Tessellator* tess) {
    if (!tess) return;
    gotoState(tess, Tessellator::Dormant);
    delete tess;
}

void tessProperty(Tessellator* tess, int which, double value) {
    if (!tess) return;
    switch (which) {
        case TESS_TOLERANCE:
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // rejected too. A rejected value leaves the old tolerance in place.
            if (!(value >= 0.0 && value <= 1.0)) {
                tess->reportError(TESS_INVALID_VALUE);
                return;
            }
            tess->tolerance = value;
            return;
        case TESS_WINDING_RULE: {
            // The rule must be a whole number within the enum range, so the cast below loses
            // nothing. A fractional value inside the range is refused by the floor comparison.
            if (!(value >= TESS_WINDING_ODD && value <= TESS_WINDING_ABS_GEQ_TWO) ||
                value != std::floor(value)) {
                tess->reportError(TESS_INVALID_VALUE);
                return;
            }
            tess->windingRule = static_cast<int>(value);
            return;
        }
        case TESS_BOUNDARY_ONLY: tess->boundaryOnly = value != 0.0; return;
        default: tess->reportError(TESS_INVALID_ENUM);
    }
}

void tessGetProperty(Tessellator* tess, int which, double* value) {
    if (!tess || !value) return;
    switch (which) {
        case TESS_TOLERANCE: *value = tess->tolerance; break;
        case TESS_WINDING_RULE: *value = tess->windingRule; break;
        case TESS_BOUNDARY_ONLY: *value = tess->boundaryOnly ? 1.0 : 0.0; break;
        // The output is written even for an unknown property, so the caller does not read an
        // uninitialised variable.
        default: *value = 0.0; tess->reportError(TESS_INVALID_ENUM);
    }
}

void tessNormal(Tessellator* tess, double x, double y, double z) {
    if (!tess) return;
    tess->normal[0] = x;
    tess->normal[1] = y;
    tess->normal[2] = z;
}

// The generic pointer is cast back to the signature belonging to its kind, so the function passed
// in must really have that signature; calling it through a different one is undefined behaviour.
void tessCallback(Tessellator* tess, int which, TessCallback fn) {
    if (!tess) return;
    // Each kind is stored under its own signature; null restores the default.
    switch (which) {
        case TESS_BEGIN:
            tess->callBegin = fn ? reinterpret_cast<void (*)(int)>(fn) : noBegin;
            return;
        case TESS_BEGIN_DATA:
            tess->callBeginData = fn ? reinterpret_cast<void (*)(int, void*)>(fn) : noBeginData;
            return;
        case TESS_EDGE_FLAG:
            tess->callEdgeFlag = fn ? reinterpret_cast<void (*)(int)>(fn) : noEdgeFlag;
            // tessEndPolygon reads this flag: with an edge-flag callback set, it does not try to
            // render straight from the cache.
            tess->edgeFlagSet = fn != nullptr;
            return;
        case TESS_EDGE_FLAG_DATA:
            tess->callEdgeFlagData =
                fn ? reinterpret_cast<void (*)(int, void*)>(fn) : noEdgeFlagData;
            tess->edgeFlagSet = fn != nullptr;
            return;
        case TESS_VERTEX:
            tess->callVertex = fn ? reinterpret_cast<void (*)(void*)>(fn) : noVertex;
            return;
        case TESS_VERTEX_DATA:
            tess->callVertexData = fn ? reinterpret_cast<void (*)(void*, void*)>(fn) : noVertexData;
            return;
        case TESS_END: tess->callEnd = fn ? reinterpret_cast<void (*)()>(fn) : noEnd; return;
        case TESS_END_DATA:
            tess->callEndData = fn ? reinterpret_cast<void (*)(void*)>(fn) : noEndData;
            return;
        case TESS_ERROR:
            tess->callError = fn ? reinterpret_cast<void (*)(int)>(fn) : noError;
            return;
        case TESS_ERROR_DATA:
            tess->callErrorData = fn ? reinterpret_cast<void (*)(int, void*)>(fn) : noErrorData;
            return;
        case TESS_COMBINE:
            tess->callCombine =
                fn ? reinterpret_cast<void (*)(const double*, void**, const float*, void**)>(fn)
                   : noCombine;
            return;
        case TESS_COMBINE_DATA:
            tess->callCombineData =
                fn ? reinterpret_cast<void (*)(const double*, void**, const float*, void**, void*)>(
                         fn)
                   : noCombineData;
            return;
        case TESS_MESH:
            tess->callMesh = fn ? reinterpret_cast<void (*)(TessMesh*)>(fn) : noMesh;
            return;
        default: tess->reportError(TESS_INVALID_ENUM);
    }
}

void tessBeginPolygon(Tessellator* tess, void* polygonData) {
    if (!tess) return;
    // Runs before polygonData is replaced, so errors about a polygon left open are still delivered
    // with that polygon's own data.
    gotoState(tess, Tessellator::Dormant);
    tess->state = Tessellator::InPolygon;
    tess->cacheCount = 0;
    tess->emptyCache = false;
    tess->mesh = nullptr;
    tess->polygonData = polygonData;
}

void tessBeginContour(Tessellator* tess) {
    if (!tess) return;
    gotoState(tess, Tessellator::InPolygon);
    tess->state = Tessellator::InContour;
    // With no last edge, the next addVertex starts a fresh loop instead of extending the previous
    // contour.
    tess->lastEdge = nullptr;
    // A second contour ends the single-contour fast path.
    if (tess->cacheCount > 0) tess->emptyCache = true;
}

void tessVertex(Tessellator* tess, const float coords[3], void* vertexData) {
    if (!tess || !coords) return;
    gotoState(tess, Tessellator::InContour);

    // The transfer waits for the first vertex of the second contour. If that contour stays empty,
    // the cache still holds a single contour and tessEndPolygon can use it.
    if (tess->emptyCache) {
        try {
            emptyCache(tess);
        } catch (const std::bad_alloc&) {
            tess->reportError(TESS_OUT_OF_MEMORY);
            return;
        }
        // The transfer left lastEdge on the end of the cached contour. Clearing it makes this
        // vertex open a separate loop.
        tess->lastEdge = nullptr;
    }

    double clamped[3];
    bool tooLarge = false;
    for (int i = 0; i < 3; ++i) {
        double x = coords[i];
        if (std::isnan(x)) {
            // Not a position at all: placed at 0 and reported like an
            // out-of-range one, so the sweep only ever sees ordered values.
            x = 0.0;
            tooLarge = true;
        } else if (x < -TESS_MAX_COORD) {
            x = -TESS_MAX_COORD;
            tooLarge = true;
        } else if (x > TESS_MAX_COORD) {
            x = TESS_MAX_COORD;
            tooLarge = true;
        }
        clamped[i] = x;
    }
    // Reported once per vertex however many coordinates were bad, and the vertex is still added
    // with its adjusted position.
    if (tooLarge) tess->reportError(TESS_COORD_TOO_LARGE);

    try {
        if (!tess->mesh) {
            // Up to kTessMaxCache vertices of a first contour are only stored. The next one finds
            // the cache full, moves everything into a mesh and is then added there.
            if (tess->cacheCount < kTessMaxCache) {
                TessCachedVertex& v = tess->cache[tess->cacheCount++];
                v.coords[0] = clamped[0];
                v.coords[1] = clamped[1];
                v.coords[2] = clamped[2];
                v.data = vertexData;
                return;
            }
            // Unlike the transfer above, lastEdge is kept, because the cached vertices belong to
            // the same contour as this one.
            emptyCache(tess);
        }
        addVertex(tess, clamped, vertexData);
    } catch (const std::bad_alloc&) {
        // The vertex is dropped, and the exception does not reach the caller.
        tess->reportError(TESS_OUT_OF_MEMORY);
    }
}

// Called outside a contour, it reports the missing begin calls and opens then closes an empty
// contour.
void tessEndContour(Tessellator* tess) {
    if (!tess) return;
    gotoState(tess, Tessellator::InContour);
    tess->state = Tessellator::InPolygon;
}

// Produces the output: directly from the cache if possible, otherwise by building the mesh,
// projecting it, computing the interior and passing the result to the callbacks. Allocation
// failures in any of these steps are caught and reported here.
void tessEndPolygon(Tessellator* tess) {
    if (!tess) return;
    try {
        gotoState(tess, Tessellator::InPolygon);
        // Set early because two of the paths below return without reaching makeDormant.
        tess->state = Tessellator::Dormant;

        if (!tess->mesh) {
            // The cheap path needs no mesh, so it is ruled out when a mesh callback wants one. If
            // tessRenderCache returns false, the cached vertices go into a mesh and take the full
            // path.
            if (!tess->edgeFlagSet && !tess->hasMeshCallback() && tessRenderCache(tess)) {
                tess->polygonData = nullptr;
                return;
            }
            emptyCache(tess);
        }

        tessProjectPolygon(tess);
        tessComputeInterior(tess);

        TessMesh* mesh = tess->mesh;
        // After a fatal error nothing is rendered or handed over, and control falls through to
        // makeDormant, which frees the mesh.
        if (!tess->fatalError) {
            // The same flag picks both the preparation here and the renderer below, so the two
            // choices must stay paired.
            if (tess->boundaryOnly)
                mesh->setBoundaryWinding(1);
            else
                tessTessellateInterior(mesh);

            if (tess->hasRenderCallbacks()) {
                if (tess->boundaryOnly)
                    tessRenderBoundary(tess, mesh);
                else
                    tessRenderMesh(tess, mesh);
            }
            if (tess->hasMeshCallback()) {
                mesh->discardExterior();
                // Ownership passes to the receiver, so the pointer is cleared before the call;
                // otherwise a later makeDormant would delete a mesh the receiver owns.
                tess->mesh = nullptr;
                tess->polygonData = nullptr;
                tess->callMesh(mesh);  // the receiver frees it with tessDeleteMesh
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        tess->reportError(TESS_OUT_OF_MEMORY);
    }
    makeDormant(tess);
    // Cleared last, since the render callbacks and the out-of-memory report above may still need
    // to pass it on.
    tess->polygonData = nullptr;
}

// Can only switch the option on; an unknown code is reported and changes nothing.
void tessEnable(Tessellator* tess, int code) {
    if (!tess) return;
    if (code == TESS_NO_FANS)
        tess->noFans = true;
    else
        tess->reportError(TESS_INVALID_ENUM);
}

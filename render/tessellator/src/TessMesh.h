#pragma once
// Half-edge mesh under the tessellator: contours go in as edge loops, the
// sweep turns it into monotone regions, and it ends as triangles or a
// boundary. Elements come from per-mesh pools; every operation allocates
// before it changes anything, so an allocation failure (std::bad_alloc)
// leaves the mesh consistent and freeable.

#include <cstdint>
#include <memory>
#include <vector>

struct TessHalfEdge;
struct TessRegion;

struct TessVertex {
    TessVertex* next;
    TessVertex* prev;
    TessHalfEdge* anEdge;  // one edge leaving this vertex
    void* data;
    double coords[3];
    double s, t;  // projected position used by the sweep
    int32_t pqHandle;
};

struct TessFace {
    TessFace* next;
    TessFace* prev;
    TessHalfEdge* anEdge;  // the face lies to the left of this edge
    void* data;
    TessFace* trail;  // rendering: faces grouped into the current primitive
    bool marked;
    bool inside;
};

struct TessHalfEdge {
    TessHalfEdge* next;  // edge ring; the twin's next is the previous pair's twin
    TessHalfEdge* twin;
    TessHalfEdge* nextAtOrigin;  // counter-clockwise around the origin
    TessHalfEdge* nextInFace;    // counter-clockwise around the left face
    TessVertex* origin;
    TessFace* leftFace;
    TessRegion* activeRegion;  // the sweep region whose upper edge this is
    int winding;

    TessVertex* dst() const { return twin->origin; }
    TessFace* rightFace() const { return twin->leftFace; }
    void setDst(TessVertex* v) { twin->origin = v; }
    void setRightFace(TessFace* f) { twin->leftFace = f; }
    TessHalfEdge* prevAtOrigin() const { return twin->nextInFace; }
    TessHalfEdge* prevInFace() const { return nextAtOrigin->twin; }
    // Previous edge around the destination, i.e. the one ending there before this.
    TessHalfEdge* prevAtDst() const { return nextInFace->twin; }
    TessHalfEdge* nextAtDst() const { return twin->nextAtOrigin->twin; }
    // Previous edge around the right face.
    TessHalfEdge* prevInRightFace() const { return twin->nextAtOrigin; }
};

// A pool of fixed-size nodes with a free list; nodes are never returned to the
// system before the pool dies. Chunks stay small enough for the C heap to
// recycle them between polygons instead of mapping fresh pages each time.
template <class T>
class TessPool {
public:
    T* take() {
        if (!free_) {
            constexpr size_t kMaxChunk = 60000 / sizeof(Slot);
            size_t n = chunks_.empty() ? 32 : chunks_.back().size * 2;
            if (n > kMaxChunk) n = kMaxChunk;
            chunks_.push_back({std::make_unique<Slot[]>(n), n});
            Slot* s = chunks_.back().slots.get();
            for (size_t i = 0; i < n; ++i) {
                s[i].nextFree = free_;
                free_ = &s[i];
            }
        }
        Slot* s = free_;
        free_ = s->nextFree;
        return &s->value;
    }
    void give(T* p) {
        Slot* s = reinterpret_cast<Slot*>(p);
        s->nextFree = free_;
        free_ = s;
    }

private:
    union Slot {
        Slot() {}
        T value;
        Slot* nextFree;
    };
    struct Chunk {
        std::unique_ptr<Slot[]> slots;
        size_t size;
    };
    std::vector<Chunk> chunks_;
    Slot* free_ = nullptr;
};

struct TessEdgePair {
    TessHalfEdge e, twin;
};

struct TessMesh {
    TessMesh();
    TessMesh(const TessMesh&) = delete;
    TessMesh& operator=(const TessMesh&) = delete;

    TessVertex vHead;
    TessFace fHead;
    TessHalfEdge eHead;
    TessHalfEdge eHeadTwin;

    TessPool<TessVertex> vertexPool;
    TessPool<TessFace> facePool;
    TessPool<TessEdgePair> edgePool;

    // A new edge pair between two new vertices with one new face on both sides.
    TessHalfEdge* createLoopEdge();
    // Exchanges the origin rings and the left-face rings of a and b, merging
    // or splitting vertices and faces as needed.
    void spliceRings(TessHalfEdge* a, TessHalfEdge* b);
    // Removes the edge pair, joining or splitting faces, dropping bare vertices.
    void removeEdge(TessHalfEdge* e);
    // A new edge from e's destination to a new vertex, in e's left face.
    TessHalfEdge* extendEdge(TessHalfEdge* e);
    // Splits e at a new vertex; answers the new second half.
    TessHalfEdge* insertVertexOnEdge(TessHalfEdge* e);
    // A new edge from a's destination to b's origin.
    TessHalfEdge* connectEdges(TessHalfEdge* a, TessHalfEdge* b);
    // Removes face f and every edge of it with no face on the other side.
    void removeFace(TessFace* f);

    // Keeps the faces whose winding passes (inside) and throws away the rest.
    void discardExterior();
    // Keeps only the edges between inside and outside, wound value on the inside.
    void setBoundaryWinding(int value);

private:
    TessHalfEdge* makeEdge(TessHalfEdge* eNext);
    void makeVertex(TessVertex* vNew, TessHalfEdge* eOrig, TessVertex* vNext);
    void makeFace(TessFace* fNew, TessHalfEdge* eOrig, TessFace* fNext);
    void splitFace(TessFace* fNew, TessHalfEdge* eNewLoop, TessHalfEdge* eOldLoop, TessFace* fOld);
    void killEdge(TessHalfEdge* e);
    void killVertex(TessVertex* v, TessVertex* newOrigin);
    void killFace(TessFace* f, TessFace* newLeft);
};

// Exchanges the origin rings of a and b (and so their left-face rings).
inline void tessSplice(TessHalfEdge* a, TessHalfEdge* b) {
    TessHalfEdge* aNext = a->nextAtOrigin;
    TessHalfEdge* bNext = b->nextAtOrigin;
    aNext->twin->nextInFace = b;
    bNext->twin->nextInFace = a;
    a->nextAtOrigin = bNext;
    b->nextAtOrigin = aNext;
}

// The plane sweep: projects the contours, walks the vertices in sweep order
// keeping the active edges in a dictionary of regions, resolves intersections
// and coincidences, gives every region its winding number, and cuts the inside
// into monotone faces that are then split into triangles.
#include "TessDictionary.h"
#include "TessGeometry.h"
#include "TessObject.h"
#include "TessPriorityQueue.h"

#include <algorithm>
#include <cmath>

struct TessRegion {
    TessHalfEdge* eUp;  // upper edge, directed right to left
    TessDictNode nodeUp;
    int windingNumber;
    bool inside;
    bool sentinel;
    bool dirty;         // its upper and lower edges must be checked again
    bool fixUpperEdge;  // the upper edge is temporary and will be replaced
};

namespace {

constexpr double kSentinelCoord = 4.0 * TESS_MAX_COORD;

inline TessRegion* regionBelow(TessRegion* r) { return r->nodeUp.prev->key; }

inline TessRegion* regionAbove(TessRegion* r) { return r->nodeUp.next->key; }

void addWinding(TessHalfEdge* eDst, TessHalfEdge* eSrc) {
    eDst->winding += eSrc->winding;
    eDst->twin->winding += eSrc->twin->winding;
}

// Region order at the current event: true when reg1 lies below or at reg2.
bool edgeLeq(Tessellator* tess, TessRegion* reg1, TessRegion* reg2) {
    TessVertex* event = tess->event;
    TessHalfEdge* e1 = reg1->eUp;
    TessHalfEdge* e2 = reg2->eUp;
    if (e1->dst() == event) {
        if (e2->dst() == event) {
            // Both edges end at the event: compare their slopes.
            if (vertLeq(e1->origin, e2->origin))
                return edgeSide(e2->dst(), e1->origin, e2->origin) <= 0;
            return edgeSide(e1->dst(), e2->origin, e1->origin) >= 0;
        }
        return edgeSide(e2->dst(), event, e2->origin) <= 0;
    }
    if (e2->dst() == event) return edgeSide(e1->dst(), event, e1->origin) >= 0;
    double t1 = edgeDistance(e1->dst(), event, e1->origin);
    double t2 = edgeDistance(e2->dst(), event, e2->origin);
    return t1 >= t2;
}

class Sweep {
public:
    Sweep(Tessellator* tess) : tess_(tess), mesh_(tess->mesh), dict_(tess, edgeLeq) {}
    ~Sweep() {
        tess_->dict = nullptr;
        tess_->pq = nullptr;
    }
    bool run();

private:
    bool isWindingInside(int n) const;
    void deleteRegion(TessRegion* reg);
    void fixUpperEdge(TessRegion* reg, TessHalfEdge* newEdge);
    TessRegion* topLeftRegion(TessRegion* reg);
    TessRegion* topRightRegion(TessRegion* reg);
    TessRegion* addRegionBelow(TessRegion* regAbove, TessHalfEdge* eNewUp);
    void computeWinding(TessRegion* reg);
    void finishRegion(TessRegion* reg);
    TessHalfEdge* finishLeftRegions(TessRegion* regFirst, TessRegion* regLast);
    void addRightEdges(TessRegion* regUp, TessHalfEdge* eFirst, TessHalfEdge* eLast,
                       TessHalfEdge* eTopLeft, bool cleanUp);
    void callCombine(TessVertex* isect, void* data[4], float weights[4], bool needed);
    void spliceMergeVertices(TessHalfEdge* e1, TessHalfEdge* e2);
    void getIntersectData(TessVertex* isect, TessVertex* orgUp, TessVertex* dstUp,
                          TessVertex* orgLo, TessVertex* dstLo);
    bool checkForRightSplice(TessRegion* regUp);
    bool checkForLeftSplice(TessRegion* regUp);
    bool checkForIntersect(TessRegion* regUp);
    void walkDirtyRegions(TessRegion* regUp);
    void connectRightVertex(TessRegion* regUp, TessHalfEdge* eBottomLeft);
    void connectLeftDegenerate(TessRegion* regUp, TessVertex* vEvent);
    void connectLeftVertex(TessVertex* vEvent);
    void sweepEvent(TessVertex* vEvent);
    void addSentinel(double t);
    void removeDegenerateEdges();
    void removeDegenerateFaces();

    Tessellator* tess_;
    TessMesh* mesh_;
    TessDictionary dict_;
    TessPriorityQueue pq_;
    TessPool<TessRegion> regions_;
};

bool Sweep::isWindingInside(int n) const {
    switch (tess_->windingRule) {
        case TESS_WINDING_ODD: return (n & 1) != 0;
        case TESS_WINDING_NONZERO: return n != 0;
        case TESS_WINDING_POSITIVE: return n > 0;
        case TESS_WINDING_NEGATIVE: return n < 0;
        case TESS_WINDING_ABS_GEQ_TWO: return n >= 2 || n <= -2;
    }
    return false;
}

void Sweep::deleteRegion(TessRegion* reg) {
    reg->eUp->activeRegion = nullptr;
    TessDictionary::remove(&reg->nodeUp);
    regions_.give(reg);
}

// Replaces a temporary upper edge by a real one.
void Sweep::fixUpperEdge(TessRegion* reg, TessHalfEdge* newEdge) {
    mesh_->removeEdge(reg->eUp);
    reg->fixUpperEdge = false;
    reg->eUp = newEdge;
    newEdge->activeRegion = reg;
}

TessRegion* Sweep::topLeftRegion(TessRegion* reg) {
    TessVertex* org = reg->eUp->origin;
    do {
        reg = regionAbove(reg);
    } while (reg->eUp->origin == org);
    // A temporary edge above the event must become real before the event
    // can be finished, or the face structure would be lost.
    if (reg->fixUpperEdge) {
        TessHalfEdge* e = mesh_->connectEdges(regionBelow(reg)->eUp->twin, reg->eUp->nextInFace);
        fixUpperEdge(reg, e);
        reg = regionAbove(reg);
    }
    return reg;
}

TessRegion* Sweep::topRightRegion(TessRegion* reg) {
    TessVertex* dst = reg->eUp->dst();
    do {
        reg = regionAbove(reg);
    } while (reg->eUp->dst() == dst);
    return reg;
}

TessRegion* Sweep::addRegionBelow(TessRegion* regAbove, TessHalfEdge* eNewUp) {
    TessRegion* regNew = regions_.take();
    regNew->eUp = eNewUp;
    regNew->windingNumber = 0;
    regNew->inside = false;
    regNew->fixUpperEdge = false;
    regNew->sentinel = false;
    regNew->dirty = false;
    dict_.insertBefore(&regAbove->nodeUp, &regNew->nodeUp, regNew);
    eNewUp->activeRegion = regNew;
    return regNew;
}

void Sweep::computeWinding(TessRegion* reg) {
    reg->windingNumber = regionAbove(reg)->windingNumber + reg->eUp->winding;
    reg->inside = isWindingInside(reg->windingNumber);
}

// The region is closed: its face takes the region's inside flag.
void Sweep::finishRegion(TessRegion* reg) {
    TessHalfEdge* e = reg->eUp;
    TessFace* f = e->leftFace;
    f->inside = reg->inside;
    f->anEdge = e;  // lets the monotone split find the rightmost vertex quickly
    deleteRegion(reg);
}

// Finishes the regions from regFirst down to (not including) regLast whose
// upper edges end at the event, relinking the edges around the event into
// dictionary order. Answers the lowest such edge.
TessHalfEdge* Sweep::finishLeftRegions(TessRegion* regFirst, TessRegion* regLast) {
    TessRegion* regPrev = regFirst;
    TessHalfEdge* ePrev = regFirst->eUp;
    while (regPrev != regLast) {
        regPrev->fixUpperEdge = false;
        TessRegion* reg = regionBelow(regPrev);
        TessHalfEdge* e = reg->eUp;
        if (e->origin != ePrev->origin) {
            if (!reg->fixUpperEdge) {
                // Past the last edge ending at the event.
                finishRegion(regPrev);
                break;
            }
            // A temporary edge: replace it by a real one to the event.
            e = mesh_->connectEdges(ePrev->prevInFace(), e->twin);
            fixUpperEdge(reg, e);
        }
        if (ePrev->nextAtOrigin != e) {
            mesh_->spliceRings(e->prevAtOrigin(), e);
            mesh_->spliceRings(ePrev, e);
        }
        finishRegion(regPrev);
        ePrev = reg->eUp;
        regPrev = reg;
    }
    return ePrev;
}

// Adds regions below regUp for the right-going edges from eFirst up to (not
// including) eLast, in counter-clockwise order around their common origin.
void Sweep::addRightEdges(TessRegion* regUp, TessHalfEdge* eFirst, TessHalfEdge* eLast,
                          TessHalfEdge* eTopLeft, bool cleanUp) {
    TessHalfEdge* e = eFirst;
    do {
        addRegionBelow(regUp, e->twin);
        e = e->nextAtOrigin;
    } while (e != eLast);

    if (!eTopLeft) eTopLeft = regionBelow(regUp)->eUp->prevInRightFace();
    TessRegion* regPrev = regUp;
    TessHalfEdge* ePrev = eTopLeft;
    bool firstTime = true;
    for (;;) {
        TessRegion* reg = regionBelow(regPrev);
        e = reg->eUp->twin;
        if (e->origin != ePrev->origin) break;
        if (e->nextAtOrigin != ePrev) {
            // Relink e into the ring after ePrev, in dictionary order.
            mesh_->spliceRings(e->prevAtOrigin(), e);
            mesh_->spliceRings(ePrev->prevAtOrigin(), e);
        }
        reg->windingNumber = regPrev->windingNumber - e->winding;
        reg->inside = isWindingInside(reg->windingNumber);
        regPrev->dirty = true;
        if (!firstTime && checkForRightSplice(regPrev)) {
            // Two edges with the same right end and slope: keep one.
            addWinding(e, ePrev);
            deleteRegion(regPrev);
            mesh_->removeEdge(ePrev);
        }
        firstTime = false;
        regPrev = reg;
        ePrev = e;
    }
    regPrev->dirty = true;
    if (cleanUp) walkDirtyRegions(regPrev);
}

void Sweep::callCombine(TessVertex* isect, void* data[4], float weights[4], bool needed) {
    double coords[3] = {isect->coords[0], isect->coords[1], isect->coords[2]};
    isect->data = nullptr;
    tess_->combine(coords, data, weights, &isect->data);
    if (!isect->data) {
        if (!needed) {
            isect->data = data[0];
        } else if (!tess_->fatalError) {
            tess_->reportError(TESS_NEED_COMBINE_CALLBACK);
            tess_->fatalError = true;
        }
    }
}

// Merges two vertices at the same position into one.
void Sweep::spliceMergeVertices(TessHalfEdge* e1, TessHalfEdge* e2) {
    void* data[4] = {e1->origin->data, e2->origin->data, nullptr, nullptr};
    float weights[4] = {0.5f, 0.5f, 0.0f, 0.0f};
    callCombine(e1->origin, data, weights, false);
    mesh_->spliceRings(e1, e2);
}

// Weights of org and dst for isect by their L1 distances; adds the weighted
// coordinates into isect.
void vertexWeights(TessVertex* isect, TessVertex* org, TessVertex* dst, float* weights) {
    double t1 = vertL1dist(org, isect);
    double t2 = vertL1dist(dst, isect);
    double w0 = 0.25, w1 = 0.25;
    if (t1 + t2 > 0) {
        w0 = 0.5 * t2 / (t1 + t2);
        w1 = 0.5 * t1 / (t1 + t2);
    }
    weights[0] = static_cast<float>(w0);
    weights[1] = static_cast<float>(w1);
    for (int i = 0; i < 3; ++i) isect->coords[i] += w0 * org->coords[i] + w1 * dst->coords[i];
}

void Sweep::getIntersectData(TessVertex* isect, TessVertex* orgUp, TessVertex* dstUp,
                             TessVertex* orgLo, TessVertex* dstLo) {
    void* data[4] = {orgUp->data, dstUp->data, orgLo->data, dstLo->data};
    float weights[4];
    isect->coords[0] = isect->coords[1] = isect->coords[2] = 0;
    vertexWeights(isect, orgUp, dstUp, &weights[0]);
    vertexWeights(isect, orgLo, dstLo, &weights[2]);
    callCombine(isect, data, weights, true);
}

// Checks the right ends (origins) of regUp's upper and lower edges: when one
// lies on the wrong side of the other edge, splits that edge there.
bool Sweep::checkForRightSplice(TessRegion* regUp) {
    TessRegion* regLo = regionBelow(regUp);
    TessHalfEdge* eUp = regUp->eUp;
    TessHalfEdge* eLo = regLo->eUp;

    if (vertLeq(eUp->origin, eLo->origin)) {
        if (edgeSide(eLo->dst(), eUp->origin, eLo->origin) > 0) return false;
        if (!vertEq(eUp->origin, eLo->origin)) {
            // eUp's origin lies on or below eLo: split eLo there.
            mesh_->insertVertexOnEdge(eLo->twin);
            mesh_->spliceRings(eUp, eLo->prevAtOrigin());
            regUp->dirty = regLo->dirty = true;
        } else if (eUp->origin != eLo->origin) {
            // Same position, different vertices: merge them.
            pq_.remove(eUp->origin->pqHandle);
            spliceMergeVertices(eLo->prevAtOrigin(), eUp);
        }
    } else {
        if (edgeSide(eUp->dst(), eLo->origin, eUp->origin) < 0) return false;
        regionAbove(regUp)->dirty = regUp->dirty = true;
        mesh_->insertVertexOnEdge(eUp->twin);
        mesh_->spliceRings(eLo->prevAtOrigin(), eUp);
    }
    return true;
}

// The same for the left ends (destinations), which must differ.
bool Sweep::checkForLeftSplice(TessRegion* regUp) {
    TessRegion* regLo = regionBelow(regUp);
    TessHalfEdge* eUp = regUp->eUp;
    TessHalfEdge* eLo = regLo->eUp;

    if (vertLeq(eUp->dst(), eLo->dst())) {
        if (edgeSide(eUp->dst(), eLo->dst(), eUp->origin) < 0) return false;
        regionAbove(regUp)->dirty = regUp->dirty = true;
        TessHalfEdge* e = mesh_->insertVertexOnEdge(eUp);
        mesh_->spliceRings(eLo->twin, e);
        e->leftFace->inside = regUp->inside;
    } else {
        if (edgeSide(eLo->dst(), eUp->dst(), eLo->origin) > 0) return false;
        regUp->dirty = regLo->dirty = true;
        TessHalfEdge* e = mesh_->insertVertexOnEdge(eLo);
        mesh_->spliceRings(eUp->nextInFace, eLo->twin);
        e->rightFace()->inside = regUp->inside;
    }
    return true;
}

// Checks regUp's upper and lower edges for an intersection and splits both
// at it. True when the event had to be processed again (the caller stops).
bool Sweep::checkForIntersect(TessRegion* regUp) {
    TessRegion* regLo = regionBelow(regUp);
    TessHalfEdge* eUp = regUp->eUp;
    TessHalfEdge* eLo = regLo->eUp;
    TessVertex* orgUp = eUp->origin;
    TessVertex* orgLo = eLo->origin;
    TessVertex* dstUp = eUp->dst();
    TessVertex* dstLo = eLo->dst();
    TessVertex* event = tess_->event;

    if (orgUp == orgLo) return false;  // right ends already joined
    double tMinUp = std::min(orgUp->t, dstUp->t);
    double tMaxLo = std::max(orgLo->t, dstLo->t);
    if (tMinUp > tMaxLo) return false;  // t ranges do not overlap
    if (vertLeq(orgUp, orgLo)) {
        if (edgeSide(dstLo, orgUp, orgLo) > 0) return false;
    } else {
        if (edgeSide(dstUp, orgLo, orgUp) < 0) return false;
    }

    TessVertex isect{};
    edgeIntersect(dstUp, orgUp, dstLo, orgLo, &isect);
    // Rounding may put the point left of the sweep line or right of both
    // origins; pull it back in.
    if (vertLeq(&isect, event)) {
        isect.s = event->s;
        isect.t = event->t;
    }
    TessVertex* orgMin = vertLeq(orgUp, orgLo) ? orgUp : orgLo;
    if (vertLeq(orgMin, &isect)) {
        isect.s = orgMin->s;
        isect.t = orgMin->t;
    }

    if (vertEq(&isect, orgUp) || vertEq(&isect, orgLo)) {
        checkForRightSplice(regUp);
        return false;
    }

    if ((!vertEq(dstUp, event) && edgeSide(dstUp, event, &isect) >= 0) ||
        (!vertEq(dstLo, event) && edgeSide(dstLo, event, &isect) <= 0)) {
        // The intersection would put an edge on the wrong side of the event.
        if (dstLo == event) {
            // Splice dstLo into eUp and process the event again.
            mesh_->insertVertexOnEdge(eUp->twin);
            mesh_->spliceRings(eLo->twin, eUp);
            regUp = topLeftRegion(regUp);
            eUp = regionBelow(regUp)->eUp;
            finishLeftRegions(regionBelow(regUp), regLo);
            addRightEdges(regUp, eUp->prevAtOrigin(), eUp, eUp, true);
            return true;
        }
        if (dstUp == event) {
            // Splice dstUp into eLo and process the event again.
            mesh_->insertVertexOnEdge(eLo->twin);
            mesh_->spliceRings(eUp->nextInFace, eLo->prevAtOrigin());
            regLo = regUp;
            regUp = topRightRegion(regUp);
            TessHalfEdge* e = regionBelow(regUp)->eUp->prevInRightFace();
            regLo->eUp = eLo->prevAtOrigin();
            eLo = finishLeftRegions(regLo, nullptr);
            addRightEdges(regUp, eLo->nextAtOrigin, eUp->prevInRightFace(), e, true);
            return true;
        }
        // Split whichever edge passes on the wrong side at the event; the
        // right-vertex connection does the rest.
        if (edgeSide(dstUp, event, &isect) >= 0) {
            regionAbove(regUp)->dirty = regUp->dirty = true;
            mesh_->insertVertexOnEdge(eUp->twin);
            eUp->origin->s = event->s;
            eUp->origin->t = event->t;
        }
        if (edgeSide(dstLo, event, &isect) <= 0) {
            regUp->dirty = regLo->dirty = true;
            mesh_->insertVertexOnEdge(eLo->twin);
            eLo->origin->s = event->s;
            eLo->origin->t = event->t;
        }
        return false;
    }

    // A proper intersection: split both edges and join the two new vertices.
    mesh_->insertVertexOnEdge(eUp->twin);
    mesh_->insertVertexOnEdge(eLo->twin);
    mesh_->spliceRings(eLo->prevAtOrigin(), eUp);
    eUp->origin->s = isect.s;
    eUp->origin->t = isect.t;
    eUp->origin->pqHandle = pq_.insert(eUp->origin);
    getIntersectData(eUp->origin, orgUp, dstUp, orgLo, dstLo);
    regionAbove(regUp)->dirty = regUp->dirty = regLo->dirty = true;
    return false;
}

// Re-checks dirty regions until none is left, fixing splices, intersections
// and doubled edges as they are found.
void Sweep::walkDirtyRegions(TessRegion* regUp) {
    TessRegion* regLo = regionBelow(regUp);
    for (;;) {
        while (regLo->dirty) {
            regUp = regLo;
            regLo = regionBelow(regLo);
        }
        if (!regUp->dirty) {
            regLo = regUp;
            regUp = regionAbove(regUp);
            if (!regUp || !regUp->dirty) return;
        }
        regUp->dirty = false;
        TessHalfEdge* eUp = regUp->eUp;
        TessHalfEdge* eLo = regLo->eUp;

        if (eUp->dst() != eLo->dst()) {
            if (checkForLeftSplice(regUp)) {
                // A temporary edge that got split is dropped with its region.
                if (regLo->fixUpperEdge) {
                    deleteRegion(regLo);
                    mesh_->removeEdge(eLo);
                    regLo = regionBelow(regUp);
                    eLo = regLo->eUp;
                } else if (regUp->fixUpperEdge) {
                    deleteRegion(regUp);
                    mesh_->removeEdge(eUp);
                    regUp = regionAbove(regLo);
                    eUp = regUp->eUp;
                }
            }
        }
        if (eUp->origin != eLo->origin) {
            if (eUp->dst() != eLo->dst() && !regUp->fixUpperEdge && !regLo->fixUpperEdge &&
                (eUp->dst() == tess_->event || eLo->dst() == tess_->event)) {
                if (checkForIntersect(regUp)) return;
            } else {
                checkForRightSplice(regUp);
            }
        }
        if (eUp->origin == eLo->origin && eUp->dst() == eLo->dst()) {
            // Two edges forming a loop: merge them.
            addWinding(eLo, eUp);
            deleteRegion(regUp);
            mesh_->removeEdge(eUp);
            regUp = regionAbove(regLo);
        }
    }
}

// The event has no right-going edges: connect it to the right so that the
// faces to its right stay monotone.
void Sweep::connectRightVertex(TessRegion* regUp, TessHalfEdge* eBottomLeft) {
    TessHalfEdge* eTopLeft = eBottomLeft->nextAtOrigin;
    TessRegion* regLo = regionBelow(regUp);
    TessHalfEdge* eUp = regUp->eUp;
    TessHalfEdge* eLo = regLo->eUp;
    bool degenerate = false;

    if (eUp->dst() != eLo->dst()) checkForIntersect(regUp);

    // The intersection check may have moved an origin onto the event.
    if (vertEq(eUp->origin, tess_->event)) {
        mesh_->spliceRings(eTopLeft->prevAtOrigin(), eUp);
        regUp = topLeftRegion(regUp);
        eTopLeft = regionBelow(regUp)->eUp;
        finishLeftRegions(regionBelow(regUp), regLo);
        degenerate = true;
    }
    if (vertEq(eLo->origin, tess_->event)) {
        mesh_->spliceRings(eBottomLeft, eLo->prevAtOrigin());
        eBottomLeft = finishLeftRegions(regLo, nullptr);
        degenerate = true;
    }
    if (degenerate) {
        addRightEdges(regUp, eBottomLeft->nextAtOrigin, eTopLeft, eTopLeft, true);
        return;
    }

    // A temporary edge to the nearer of the two right ends.
    TessHalfEdge* eNew = vertLeq(eLo->origin, eUp->origin) ? eLo->prevAtOrigin() : eUp;
    eNew = mesh_->connectEdges(eBottomLeft->prevInFace(), eNew);
    addRightEdges(regUp, eNew, eNew->nextAtOrigin, eNew->nextAtOrigin, false);
    eNew->twin->activeRegion->fixUpperEdge = true;
    walkDirtyRegions(regUp);
}

// The event lies exactly on the upper edge of the region containing it.
void Sweep::connectLeftDegenerate(TessRegion* regUp, TessVertex* vEvent) {
    TessHalfEdge* e = regUp->eUp;
    if (vertEq(e->origin, vEvent)) {
        // An unprocessed vertex at the same place: merge, wait for it.
        spliceMergeVertices(e, vEvent->anEdge);
        return;
    }
    if (!vertEq(e->dst(), vEvent)) {
        // Split the edge at the event and process it again.
        mesh_->insertVertexOnEdge(e->twin);
        if (regUp->fixUpperEdge) {
            // The unused part of a temporary edge goes.
            mesh_->removeEdge(e->nextAtOrigin);
            regUp->fixUpperEdge = false;
        }
        mesh_->spliceRings(vEvent->anEdge, e);
        sweepEvent(vEvent);
        return;
    }
    // The event coincides with an already processed vertex: splice in the
    // new right-going edges.
    regUp = topRightRegion(regUp);
    TessRegion* reg = regionBelow(regUp);
    TessHalfEdge* eTopRight = reg->eUp->twin;
    TessHalfEdge* eTopLeft = eTopRight->nextAtOrigin;
    TessHalfEdge* eLast = eTopLeft;
    if (reg->fixUpperEdge) {
        deleteRegion(reg);
        mesh_->removeEdge(eTopRight);
        eTopRight = eTopLeft->prevAtOrigin();
    }
    mesh_->spliceRings(vEvent->anEdge, eTopRight);
    if (!edgeGoesLeft(eTopLeft)) eTopLeft = nullptr;
    addRightEdges(regUp, eTopRight->nextAtOrigin, eLast, eTopLeft, true);
}

// The event has no left-going edges already in the dictionary.
void Sweep::connectLeftVertex(TessVertex* vEvent) {
    TessRegion tmp{};
    tmp.eUp = vEvent->anEdge->twin;
    TessRegion* regUp = dict_.search(&tmp)->key;
    if (!regUp) return;
    TessRegion* regLo = regionBelow(regUp);
    if (!regLo) return;
    TessHalfEdge* eUp = regUp->eUp;
    TessHalfEdge* eLo = regLo->eUp;

    if (edgeSide(eUp->dst(), vEvent, eUp->origin) == 0) {
        connectLeftDegenerate(regUp, vEvent);
        return;
    }

    // Connect to the left end that comes later in sweep order.
    TessRegion* reg = vertLeq(eLo->dst(), eUp->dst()) ? regUp : regLo;
    if (regUp->inside || reg->fixUpperEdge) {
        TessHalfEdge* eNew;
        if (reg == regUp)
            eNew = mesh_->connectEdges(vEvent->anEdge->twin, eUp->nextInFace);
        else
            eNew = mesh_->connectEdges(eLo->nextAtDst(), vEvent->anEdge)->twin;
        if (reg->fixUpperEdge)
            fixUpperEdge(reg, eNew);
        else
            computeWinding(addRegionBelow(regUp, eNew));
        sweepEvent(vEvent);
    } else {
        // Outside: the new edges need no connection to the left.
        addRightEdges(regUp, vEvent->anEdge, vEvent->anEdge, nullptr, true);
    }
}

void Sweep::sweepEvent(TessVertex* vEvent) {
    tess_->event = vEvent;
    // Look for an edge ending here that is already in the dictionary.
    TessHalfEdge* e = vEvent->anEdge;
    while (!e->activeRegion) {
        e = e->nextAtOrigin;
        if (e == vEvent->anEdge) {
            connectLeftVertex(vEvent);
            return;
        }
    }
    TessRegion* regUp = topLeftRegion(e->activeRegion);
    TessRegion* reg = regionBelow(regUp);
    TessHalfEdge* eTopLeft = reg->eUp;
    TessHalfEdge* eBottomLeft = finishLeftRegions(reg, nullptr);
    if (eBottomLeft->nextAtOrigin == eTopLeft)
        connectRightVertex(regUp, eBottomLeft);
    else
        addRightEdges(regUp, eBottomLeft->nextAtOrigin, eTopLeft, eTopLeft, true);
}

void Sweep::addSentinel(double t) {
    TessRegion* reg = regions_.take();
    TessHalfEdge* e = mesh_->createLoopEdge();
    e->origin->s = kSentinelCoord;
    e->origin->t = t;
    e->dst()->s = -kSentinelCoord;
    e->dst()->t = t;
    tess_->event = e->dst();
    reg->eUp = e;
    reg->windingNumber = 0;
    reg->inside = false;
    reg->fixUpperEdge = false;
    reg->sentinel = true;
    reg->dirty = false;
    dict_.insert(&reg->nodeUp, reg);
}

// Merges the ends of zero-length edges and drops contours of one or two edges.
void Sweep::removeDegenerateEdges() {
    TessHalfEdge* eHead = &mesh_->eHead;
    TessHalfEdge* eNext;
    for (TessHalfEdge* e = eHead->next; e != eHead; e = eNext) {
        eNext = e->next;
        TessHalfEdge* eLnext = e->nextInFace;
        if (vertEq(e->origin, e->dst()) && e->nextInFace->nextInFace != e) {
            spliceMergeVertices(eLnext, e);
            mesh_->removeEdge(e);
            e = eLnext;
            eLnext = e->nextInFace;
        }
        if (eLnext->nextInFace == e) {
            if (eLnext != e) {
                if (eLnext == eNext || eLnext == eNext->twin) eNext = eNext->next;
                mesh_->removeEdge(eLnext);
            }
            if (e == eNext || e == eNext->twin) eNext = eNext->next;
            mesh_->removeEdge(e);
        }
    }
}

// Faces of two edges left by the sweep carry their winding into a neighbour.
void Sweep::removeDegenerateFaces() {
    TessFace* fNext;
    for (TessFace* f = mesh_->fHead.next; f != &mesh_->fHead; f = fNext) {
        fNext = f->next;
        TessHalfEdge* e = f->anEdge;
        if (e->nextInFace->nextInFace == e) {
            addWinding(e->nextAtOrigin, e);
            mesh_->removeEdge(e);
        }
    }
}

bool Sweep::run() {
    tess_->fatalError = false;
    tess_->dict = &dict_;
    tess_->pq = &pq_;
    removeDegenerateEdges();

    for (TessVertex* v = mesh_->vHead.next; v != &mesh_->vHead; v = v->next)
        v->pqHandle = pq_.insert(v);
    pq_.init();

    addSentinel(-kSentinelCoord);
    addSentinel(kSentinelCoord);

    while (TessVertex* v = pq_.extractMin()) {
        for (;;) {
            TessVertex* vNext = pq_.minimum();
            if (!vNext || !vertEq(vNext, v)) break;
            // Coincident vertices are merged into one event.
            vNext = pq_.extractMin();
            spliceMergeVertices(v->anEdge, vNext->anEdge);
        }
        sweepEvent(v);
    }

    // Only the sentinels (and at most one temporary edge) remain.
    while (TessRegion* reg = dict_.min()->key) deleteRegion(reg);
    removeDegenerateFaces();
    return true;
}

// Largest axis of v: x, then y, then z only when strictly larger.
int longAxis(const double v[3]) {
    int i = 0;
    if (std::fabs(v[1]) > std::fabs(v[0])) i = 1;
    if (std::fabs(v[2]) > std::fabs(v[i])) i = 2;
    return i;
}

void computeNormal(TessMesh* mesh, double norm[3]) {
    TessVertex* vHead = &mesh->vHead;
    double maxVal[3], minVal[3];
    TessVertex* minVert[3] = {nullptr, nullptr, nullptr};
    TessVertex* maxVert[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        minVal[i] = 2 * TESS_MAX_COORD;
        maxVal[i] = -2 * TESS_MAX_COORD;
    }
    for (TessVertex* v = vHead->next; v != vHead; v = v->next) {
        for (int i = 0; i < 3; ++i) {
            double c = v->coords[i];
            if (c < minVal[i]) {
                minVal[i] = c;
                minVert[i] = v;
            }
            if (c > maxVal[i]) {
                maxVal[i] = c;
                maxVert[i] = v;
            }
        }
    }
    int i = 0;
    if (maxVal[1] - minVal[1] > maxVal[0] - minVal[0]) i = 1;
    if (maxVal[2] - minVal[2] > maxVal[i] - minVal[i]) i = 2;
    if (minVal[i] >= maxVal[i]) {
        // All points at one place: any normal will do.
        norm[0] = 0;
        norm[1] = 0;
        norm[2] = 1;
        return;
    }
    // The largest triangle with the two extreme points on the longest axis.
    double maxLen2 = 0;
    TessVertex* v1 = minVert[i];
    TessVertex* v2 = maxVert[i];
    double d1[3] = {v1->coords[0] - v2->coords[0], v1->coords[1] - v2->coords[1],
                    v1->coords[2] - v2->coords[2]};
    for (TessVertex* v = vHead->next; v != vHead; v = v->next) {
        double d2[3] = {v->coords[0] - v2->coords[0], v->coords[1] - v2->coords[1],
                        v->coords[2] - v2->coords[2]};
        double t[3] = {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
                       d1[0] * d2[1] - d1[1] * d2[0]};
        double len2 = t[0] * t[0] + t[1] * t[1] + t[2] * t[2];
        if (len2 > maxLen2) {
            maxLen2 = len2;
            norm[0] = t[0];
            norm[1] = t[1];
            norm[2] = t[2];
        }
    }
    if (maxLen2 <= 0) {
        // All points on one line.
        norm[0] = norm[1] = norm[2] = 0;
        norm[longAxis(d1)] = 1;
    }
}

// With a computed normal the contours are turned to wind positively.
void checkOrientation(Tessellator* tess) {
    TessMesh* mesh = tess->mesh;
    double area = 0;
    for (TessFace* f = mesh->fHead.next; f != &mesh->fHead; f = f->next) {
        TessHalfEdge* e = f->anEdge;
        if (e->winding <= 0) continue;
        do {
            area += (e->origin->s - e->dst()->s) * (e->origin->t + e->dst()->t);
            e = e->nextInFace;
        } while (e != f->anEdge);
    }
    if (area < 0) {
        for (TessVertex* v = mesh->vHead.next; v != &mesh->vHead; v = v->next) v->t = -v->t;
        for (double& c : tess->tUnit) c = -c;
    }
}

// Splits one monotone face into triangles.
void tessellateMonoRegion(TessMesh* mesh, TessFace* face) {
    // Find the rightmost vertex: up is the edge leaving it along the top.
    TessHalfEdge* up = face->anEdge;
    while (vertLeq(up->dst(), up->origin)) up = up->prevInFace();
    while (vertLeq(up->origin, up->dst())) up = up->nextInFace;
    TessHalfEdge* lo = up->prevInFace();

    while (up->nextInFace != lo) {
        if (vertLeq(up->dst(), lo->origin)) {
            // up's destination is on the left: fan out from lo's origin.
            while (lo->nextInFace != up &&
                   (edgeGoesLeft(lo->nextInFace) ||
                    edgeSide(lo->origin, lo->dst(), lo->nextInFace->dst()) <= 0)) {
                lo = mesh->connectEdges(lo->nextInFace, lo)->twin;
            }
            lo = lo->prevInFace();
        } else {
            while (lo->nextInFace != up &&
                   (edgeGoesRight(up->prevInFace()) ||
                    edgeSide(up->dst(), up->origin, up->prevInFace()->origin) >= 0)) {
                up = mesh->connectEdges(up, up->prevInFace())->twin;
            }
            up = up->nextInFace;
        }
    }
    // What is left is a fan from lo's origin.
    while (lo->nextInFace->nextInFace != up) lo = mesh->connectEdges(lo->nextInFace, lo)->twin;
}

}  // namespace

void tessProjectPolygon(Tessellator* tess) {
    double norm[3] = {tess->normal[0], tess->normal[1], tess->normal[2]};
    bool computed = false;
    if (norm[0] == 0 && norm[1] == 0 && norm[2] == 0) {
        computeNormal(tess->mesh, norm);
        computed = true;
    }
    int i = longAxis(norm);
    double* sUnit = tess->sUnit;
    double* tUnit = tess->tUnit;
    sUnit[i] = 0;
    sUnit[(i + 1) % 3] = 1;
    sUnit[(i + 2) % 3] = 0;
    tUnit[i] = 0;
    tUnit[(i + 1) % 3] = 0;
    tUnit[(i + 2) % 3] = norm[i] > 0 ? 1 : -1;
    TessMesh* mesh = tess->mesh;
    for (TessVertex* v = mesh->vHead.next; v != &mesh->vHead; v = v->next) {
        v->s = v->coords[(i + 1) % 3];
        v->t = v->coords[(i + 2) % 3] * tUnit[(i + 2) % 3];
    }
    if (computed) checkOrientation(tess);
}

bool tessComputeInterior(Tessellator* tess) {
    Sweep sweep(tess);
    return sweep.run();
}

void tessTessellateInterior(TessMesh* mesh) {
    TessFace* next;
    for (TessFace* f = mesh->fHead.next; f != &mesh->fHead; f = next) {
        // Faces made by the split go before f in the ring, so next stays valid.
        next = f->next;
        if (f->inside) tessellateMonoRegion(mesh, f);
    }
}

/*
 * Builds and edits a half-edge mesh whose vertices, faces and edges sit in circular rings closed
 * by head nodes. Each edit follows one pattern: compare the origins and left faces of the edges
 * involved to learn whether rings will join or split, relink them with tessSplice, then create or
 * kill the vertex or face that changed. Every vertex and face in use keeps an anEdge anchor into
 * its own ring, which has to be moved before or after a splice that would leave it on the wrong
 * side. Nodes come from pools and go back there when killed.
 */
#include "TessMesh.h"

TessMesh::TessMesh() {
    vHead = {};
    // An empty ring is a head linked to itself, so inserting and unlinking need no special case
    // for the first or last node.
    vHead.next = vHead.prev = &vHead;
    fHead = {};
    fHead.next = fHead.prev = &fHead;
    eHead = {};
    eHeadTwin = {};
    eHead.next = &eHead;
    eHead.twin = &eHeadTwin;
    eHeadTwin.next = &eHeadTwin;
    eHeadTwin.twin = &eHead;
}

// A new edge pair in the edge ring before eNext, not yet attached to anything.
TessHalfEdge* TessMesh::makeEdge(TessHalfEdge* eNext) {
    TessEdgePair* pair = edgePool.take();
    TessHalfEdge* e = &pair->e;
    TessHalfEdge* eTwin = &pair->twin;
    *e = {};
    *eTwin = {};

    // Keep the pair's first half in the ring's forward direction.
    if (eNext->twin < eNext) eNext = eNext->twin;
    // The edge ring has no prev field: a half's next runs forward and its twin's next runs
    // backward, so eNext->twin->next is the edge before eNext.
    TessHalfEdge* ePrev = eNext->twin->next;
    eTwin->next = ePrev;
    ePrev->twin->next = e;
    e->next = eNext;
    eNext->twin->next = eTwin;

    e->twin = eTwin;
    // A lone edge: each half is the only one at its origin, and the two halves follow each other
    // round a single face loop.
    e->nextAtOrigin = e;
    e->nextInFace = eTwin;
    eTwin->twin = e;
    eTwin->nextAtOrigin = eTwin;
    eTwin->nextInFace = e;
    return e;
}

// Links vNew before vNext and makes it the origin of every half in eOrig's origin ring. The ring
// must already have its final shape, because the walk relabels exactly what it finds there.
void TessMesh::makeVertex(TessVertex* vNew, TessHalfEdge* eOrig, TessVertex* vNext) {
    *vNew = {};
    TessVertex* vPrev = vNext->prev;
    vNew->prev = vPrev;
    vPrev->next = vNew;
    vNew->next = vNext;
    vNext->prev = vNew;
    vNew->anEdge = eOrig;
    TessHalfEdge* e = eOrig;
    do {
        e->origin = vNew;
        e = e->nextAtOrigin;
    } while (e != eOrig);
}

// The same for a face: the walk along nextInFace relabels eOrig's whole loop, so any splice has to
// come first.
void TessMesh::makeFace(TessFace* fNew, TessHalfEdge* eOrig, TessFace* fNext) {
    *fNew = {};
    TessFace* fPrev = fNext->prev;
    fNew->prev = fPrev;
    fPrev->next = fNew;
    fNew->next = fNext;
    fNext->prev = fNew;
    fNew->anEdge = eOrig;
    // A face split off an existing one starts with the same inside flag.
    fNew->inside = fNext->inside;
    TessHalfEdge* e = eOrig;
    do {
        e->leftFace = fNew;
        e = e->nextInFace;
    } while (e != eOrig);
}

// Face fOld has just been cut into two loops: eNewLoop's becomes fNew (placed
// before fOld in the ring), eOldLoop's keeps fOld. Only the smaller loop is
// walked: when that is eOldLoop's, the two face objects trade places so that
// ring order and every field still come out as if eNewLoop had been walked.
void TessMesh::splitFace(TessFace* fNew, TessHalfEdge* eNewLoop, TessHalfEdge* eOldLoop,
                         TessFace* fOld) {
    // The two walkers step in turn, so the cost follows the shorter loop: with 3 and 1000 edges
    // the search ends in the third round. On equal lengths a returns first and makeFace is used.
    TessHalfEdge* a = eNewLoop;
    TessHalfEdge* b = eOldLoop;
    for (;;) {
        a = a->nextInFace;
        if (a == eNewLoop) {
            makeFace(fNew, eNewLoop, fOld);
            return;
        }
        b = b->nextInFace;
        if (b == eOldLoop) break;
    }
    *fNew = *fOld;
    // fNew now stands for the old face, and fOld for the new one, so callers must read leftFace
    // again instead of keeping fOld. The copied anEdge has to lie in eOldLoop; removeEdge and
    // connectEdges see to that beforehand, spliceRings afterwards.
    fNew->prev = fOld;
    fNew->next = fOld->next;
    fOld->next->prev = fNew;
    fOld->next = fNew;
    fOld->anEdge = eNewLoop;
    // Leaves these fields as makeFace would; inside stays, since makeFace would have copied it
    // from fOld.
    fOld->data = nullptr;
    fOld->trail = nullptr;
    fOld->marked = false;
    TessHalfEdge* e = eOldLoop;
    do {
        e->leftFace = fNew;
        e = e->nextInFace;
    } while (e != eOldLoop);
}

void TessMesh::killEdge(TessHalfEdge* eDel) {
    // The pool takes back whole pairs, so the pointer must be the pair's first half, the one at
    // the lower address. Only the edge ring is repaired here; callers detach both halves from the
    // origin rings and face loops first.
    if (eDel->twin < eDel) eDel = eDel->twin;
    TessHalfEdge* eNext = eDel->next;
    TessHalfEdge* ePrev = eDel->twin->next;
    eNext->twin->next = ePrev;
    ePrev->twin->next = eNext;
    edgePool.give(reinterpret_cast<TessEdgePair*>(eDel));
}

// Hands the vertex's ring to newOrigin, which is null when the vertex disappears together with its
// last edge.
void TessMesh::killVertex(TessVertex* vDel, TessVertex* newOrigin) {
    TessHalfEdge* eStart = vDel->anEdge;
    TessHalfEdge* e = eStart;
    do {
        e->origin = newOrigin;
        e = e->nextAtOrigin;
    } while (e != eStart);
    vDel->prev->next = vDel->next;
    vDel->next->prev = vDel->prev;
    vertexPool.give(vDel);
}

void TessMesh::killFace(TessFace* fDel, TessFace* newLeft) {
    TessHalfEdge* eStart = fDel->anEdge;
    TessHalfEdge* e = eStart;
    do {
        e->leftFace = newLeft;
        e = e->nextInFace;
    } while (e != eStart);
    fDel->prev->next = fDel->next;
    fDel->next->prev = fDel->prev;
    facePool.give(fDel);
}

// Makes a separate component of one edge, two vertices and one face, with both halves in the same
// face loop.
TessHalfEdge* TessMesh::createLoopEdge() {
    TessVertex* v1 = vertexPool.take();
    TessVertex* v2 = vertexPool.take();
    TessFace* f = facePool.take();
    TessHalfEdge* e = makeEdge(&eHead);
    makeVertex(v1, e, &vHead);
    makeVertex(v2, e->twin, &vHead);
    makeFace(f, e, &fHead);
    return e;
}

void TessMesh::spliceRings(TessHalfEdge* eOrg, TessHalfEdge* eDst) {
    if (eOrg == eDst) return;
    // A splice can need a new vertex, a new face, both or neither; whatever stays unused goes back
    // to its pool below.
    TessVertex* vNew = vertexPool.take();
    TessFace* fNew = facePool.take();

    bool joiningVertices = false;
    // Splicing joins two origin rings when the origins differ and cuts one ring when they are the
    // same. The labels must be compared before the splice, while they still describe the old
    // rings. The left faces below follow the same rule.
    if (eDst->origin != eOrg->origin) {
        joiningVertices = true;
        killVertex(eDst->origin, eOrg->origin);
    }
    bool joiningLoops = false;
    if (eDst->leftFace != eOrg->leftFace) {
        joiningLoops = true;
        killFace(eDst->leftFace, eOrg->leftFace);
    }
    tessSplice(eDst, eOrg);

    if (!joiningVertices) {
        // One vertex split in two: eDst's half of the ring gets a new vertex.
        makeVertex(vNew, eDst, eOrg->origin);
        // The old anchor may have been in the half of the ring that just moved to the new vertex.
        eOrg->origin->anEdge = eOrg;
    } else {
        vertexPool.give(vNew);
    }
    if (!joiningLoops) {
        splitFace(fNew, eDst, eOrg, eOrg->leftFace);
        eOrg->leftFace->anEdge = eOrg;
    } else {
        facePool.give(fNew);
    }
}

void TessMesh::removeEdge(TessHalfEdge* eDel) {
    TessFace* fNew = facePool.take();
    TessHalfEdge* eDelTwin = eDel->twin;
    bool joiningLoops = false;
    // Different faces on the two sides merge into the right one. With the same face on both sides,
    // taking the edge out can instead cut its loop in two.
    if (eDel->leftFace != eDel->rightFace()) {
        joiningLoops = true;
        killFace(eDel->leftFace, eDel->rightFace());
    }
    if (eDel->nextAtOrigin == eDel) {
        killVertex(eDel->origin, nullptr);
    } else {
        TessHalfEdge* eRemaining = eDel->prevAtOrigin();
        // Both anchors are moved off eDel before the splice takes it out of the ring.
        eDel->rightFace()->anEdge = eRemaining;
        eDel->origin->anEdge = eDel->nextAtOrigin;
        tessSplice(eDel, eRemaining);
        if (!joiningLoops) {
            splitFace(fNew, eDel, eRemaining, eDel->leftFace);
            // Null marks the face as used, so it isn't returned to the pool below.
            fNew = nullptr;
        }
    }
    if (fNew) facePool.give(fNew);

    // eDel's origin end is now free. If the other end is free too, the edge was the last of its
    // component, and its vertex and face go with it.
    if (eDelTwin->nextAtOrigin == eDelTwin) {
        killVertex(eDelTwin->origin, nullptr);
        killFace(eDelTwin->leftFace, nullptr);
    } else {
        eDel->leftFace->anEdge = eDelTwin->prevAtOrigin();
        eDelTwin->origin->anEdge = eDelTwin->nextAtOrigin;
        tessSplice(eDelTwin, eDelTwin->prevAtOrigin());
    }
    killEdge(eDel);
}

// Grows an edge from eOrg's destination to a new vertex. It dangles inside eOrg's left face, so
// both halves get that face and no loop is split.
TessHalfEdge* TessMesh::extendEdge(TessHalfEdge* eOrg) {
    TessVertex* vNew = vertexPool.take();
    TessHalfEdge* eNew = makeEdge(eOrg);
    TessHalfEdge* eNewTwin = eNew->twin;
    tessSplice(eNew, eOrg->nextInFace);
    eNew->origin = eOrg->dst();
    makeVertex(vNew, eNewTwin, eNew->origin);
    eNew->leftFace = eNewTwin->leftFace = eOrg->leftFace;
    return eNew;
}

// Splits edge A-B at a new vertex N. extendEdge first adds B to N, whose twin N to B is eNew;
// eOrg's far end then moves from B to N, leaving A to N followed by N to B.
TessHalfEdge* TessMesh::insertVertexOnEdge(TessHalfEdge* eOrg) {
    TessHalfEdge* eNew = extendEdge(eOrg)->twin;
    // Move eOrg's destination to the new vertex.
    tessSplice(eOrg->twin, eOrg->twin->prevAtOrigin());
    tessSplice(eOrg->twin, eNew);
    eOrg->setDst(eNew->origin);
    // B's anchor may have been eOrg's twin, which now starts at N.
    eNew->dst()->anEdge = eNew->twin;
    // extendEdge gave both halves eOrg's left face, so the right side has to be set here.
    eNew->setRightFace(eOrg->rightFace());
    eNew->winding = eOrg->winding;
    eNew->twin->winding = eOrg->twin->winding;
    return eNew;
}

// Adds an edge from eOrg's destination to eDst's origin. Within one loop it cuts the face: in a
// square with edges a, b, c, d, connecting a to d gives the loop a, eNew, d and leaves b, c and
// the twin to the old face. Between two loops it merges their faces.
TessHalfEdge* TessMesh::connectEdges(TessHalfEdge* eOrg, TessHalfEdge* eDst) {
    TessFace* fNew = facePool.take();
    TessHalfEdge* eNew = makeEdge(eOrg);
    TessHalfEdge* eNewTwin = eNew->twin;

    bool joiningLoops = false;
    if (eDst->leftFace != eOrg->leftFace) {
        joiningLoops = true;
        killFace(eDst->leftFace, eOrg->leftFace);
    }
    tessSplice(eNew, eOrg->nextInFace);
    tessSplice(eNewTwin, eDst);

    eNew->origin = eOrg->dst();
    eNewTwin->origin = eDst->origin;
    eNew->leftFace = eNewTwin->leftFace = eOrg->leftFace;
    // Keep the old face's anchor on its side of the new edge.
    eOrg->leftFace->anEdge = eNewTwin;

    if (!joiningLoops)
        splitFace(fNew, eNew, eNewTwin, eOrg->leftFace);
    else
        facePool.give(fNew);
    return eNew;
}

// Clears the face from its edges and deletes an edge only when its other side has no face either.
// An edge shared by two removed faces thus survives the first removal and goes with the second.
void TessMesh::removeFace(TessFace* fZap) {
    TessHalfEdge* eStart = fZap->anEdge;
    TessHalfEdge* eNext = eStart->nextInFace;
    TessHalfEdge* e;
    do {
        // The successor is read before e can be freed. Starting one past eStart makes eStart the
        // last edge handled, so the end test still works.
        e = eNext;
        eNext = e->nextInFace;
        e->leftFace = nullptr;
        if (e->rightFace() == nullptr) {
            if (e->nextAtOrigin == e) {
                killVertex(e->origin, nullptr);
            } else {
                e->origin->anEdge = e->nextAtOrigin;
                tessSplice(e, e->prevAtOrigin());
            }
            TessHalfEdge* eTwin = e->twin;
            if (eTwin->nextAtOrigin == eTwin) {
                killVertex(eTwin->origin, nullptr);
            } else {
                eTwin->origin->anEdge = eTwin->nextAtOrigin;
                tessSplice(eTwin, eTwin->prevAtOrigin());
            }
            killEdge(e);
        }
    } while (e != eStart);

    fZap->prev->next = fZap->next;
    fZap->next->prev = fZap->prev;
    facePool.give(fZap);
}

void TessMesh::discardExterior() {
    TessFace* next;
    for (TessFace* f = fHead.next; f != &fHead; f = next) {
        // Read first, because removeFace returns f to the pool.
        next = f->next;
        if (!f->inside) removeFace(f);
    }
}

// Keeps only edges between inside and outside. With value 1, an edge gets 1 when its left face is
// inside and -1 when its right face is. Both sides must have a face, so this can't follow
// discardExterior, which leaves null faces along the boundary.
void TessMesh::setBoundaryWinding(int value) {
    TessHalfEdge* eNext;
    for (TessHalfEdge* e = eHead.next; e != &eHead; e = eNext) {
        eNext = e->next;
        if (e->rightFace()->inside != e->leftFace->inside)
            e->winding = e->leftFace->inside ? value : -value;
        else
            removeEdge(e);
    }
}

void tessDeleteMesh(TessMesh* mesh) { delete mesh; }

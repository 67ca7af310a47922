// Output of the tessellator: inside faces grouped greedily into triangle
// fans, strips and lone triangles; boundaries as line loops; and the fast
// path that draws a single convex contour as one fan without a mesh.
#include "TessGeometry.h"
#include "TessObject.h"

namespace {

// A candidate primitive: the edge its renderer starts from and its number of triangles.
struct FaceGroup {
    TessHalfEdge* eStart = nullptr;
    long size = 0;
    enum Kind { Triangle, Fan, Strip } kind = Triangle;
};

// Outside faces count as marked, so one test stops a group both at the border of the inside and at
// triangles already taken.
inline bool isMarked(const TessFace* f) { return !f->inside || f->marked; }

// Pushes f onto a list linked through the faces themselves, so grouping allocates nothing. The
// mark keeps a walk from counting f twice.
inline void addToTrail(TessFace* f, TessFace*& trail) {
    f->trail = trail;
    trail = f;
    f->marked = true;
}

// Undoes the marks of a trial walk, so that the next candidate is measured from the same state.
inline void freeTrail(TessFace* trail) {
    while (trail) {
        trail->marked = false;
        trail = trail->trail;
    }
}

// The largest fan around eOrig's origin through unmarked inside faces.
FaceGroup maximumFan(TessHalfEdge* eOrig) {
    FaceGroup group;
    group.kind = FaceGroup::Fan;
    TessFace* trail = nullptr;
    TessHalfEdge* e;
    for (e = eOrig; !isMarked(e->leftFace); e = e->nextAtOrigin) {
        addToTrail(e->leftFace, trail);
        ++group.size;
    }
    // Turns the other way from eOrig. If the first loop went all the way round, this right face is
    // already marked and nothing is added.
    for (e = eOrig; !isMarked(e->rightFace()); e = e->prevAtOrigin()) {
        addToTrail(e->rightFace(), trail);
        ++group.size;
    }
    // The clockwise end of the fan, since renderFan walks counter-clockwise from its start edge.
    group.eStart = e;
    freeTrail(trail);
    return group;
}

// The largest strip through eOrig, grown in both directions; its start is
// chosen so that the strip begins with a correctly wound triangle.
FaceGroup maximumStrip(TessHalfEdge* eOrig) {
    FaceGroup group;
    group.kind = FaceGroup::Strip;
    long headSize = 0, tailSize = 0;
    TessFace* trail = nullptr;
    TessHalfEdge* e;

    // Each full pass takes two triangles: the first is counted in the body, the second by the loop
    // header. A break between them leaves tailSize odd.
    for (e = eOrig; !isMarked(e->leftFace); ++tailSize, e = e->nextAtOrigin) {
        addToTrail(e->leftFace, trail);
        ++tailSize;
        e = e->prevAtDst();
        if (isMarked(e->leftFace)) break;
        addToTrail(e->leftFace, trail);
    }
    TessHalfEdge* eTail = e;

    for (e = eOrig; !isMarked(e->rightFace()); ++headSize, e = e->nextAtDst()) {
        addToTrail(e->rightFace(), trail);
        ++headSize;
        e = e->prevAtOrigin();
        if (isMarked(e->rightFace())) break;
        addToTrail(e->rightFace(), trail);
    }
    TessHalfEdge* eHead = e;

    group.size = tailSize + headSize;
    // An even side can serve as the start. Tail 2 and head 3 start at the tail with all 5
    // triangles; tail 3 and head 2 start at the head. Tail 3 and head 1 give 4 - 1 = 3, and the
    // outermost head triangle stays unmarked for a later group.
    if ((tailSize & 1) == 0) {
        group.eStart = eTail->twin;
    } else if ((headSize & 1) == 0) {
        group.eStart = eHead;
    } else {
        // Both odd: drop one triangle so the strip starts with the right winding.
        --group.size;
        group.eStart = eHead->nextAtOrigin;
    }
    freeTrail(trail);
    return group;
}

// Emits two vertices, then one per triangle, marking each as drawn. In a fan that closes around
// its origin the walk ends at the first triangle, now marked, after repeating the first rim
// vertex.
void renderFan(Tessellator* tess, TessHalfEdge* e) {
    tess->begin(TESS_TRIANGLE_FAN);
    tess->vertex(e->origin->data);
    tess->vertex(e->dst()->data);
    while (!isMarked(e->leftFace)) {
        e->leftFace->marked = true;
        e = e->nextAtOrigin;
        tess->vertex(e->dst()->data);
    }
    tess->end();
}

// Repeats the steps of maximumStrip, alternating between the two sides, so n triangles take n + 2
// vertices. The marks set here are permanent, unlike those of the trial walks.
void renderStrip(Tessellator* tess, TessHalfEdge* e) {
    tess->begin(TESS_TRIANGLE_STRIP);
    tess->vertex(e->origin->data);
    tess->vertex(e->dst()->data);
    while (!isMarked(e->leftFace)) {
        e->leftFace->marked = true;
        e = e->prevAtDst();
        tess->vertex(e->origin->data);
        if (isMarked(e->leftFace)) break;
        e->leftFace->marked = true;
        e = e->nextAtOrigin;
        tess->vertex(e->dst()->data);
    }
    tess->end();
}

void renderLonelyTriangles(Tessellator* tess, TessFace* f) {
    // Matches neither 0 nor 1, so the first edge always sends its flag; after that a flag goes out
    // only on a change, before the vertex its edge starts from.
    int edgeState = -1;
    tess->begin(TESS_TRIANGLES);
    for (; f; f = f->trail) {
        TessHalfEdge* e = f->anEdge;
        do {
            if (tess->edgeFlagSet) {
                // The flag is true for edges on the boundary of the inside.
                int newState = !e->rightFace()->inside;
                if (edgeState != newState) {
                    edgeState = newState;
                    tess->edgeFlag(edgeState != 0);
                }
            }
            tess->vertex(e->origin->data);
            e = e->nextInFace;
        } while (e != f->anEdge);
    }
    tess->end();
}

// Draws the largest group containing fOrig, or puts the face on the lonely list if no group beats
// one triangle. All three start edges have fOrig on their left, so each candidate includes it.
void renderMaximumFaceGroup(Tessellator* tess, TessFace* fOrig) {
    TessHalfEdge* e = fOrig->anEdge;
    FaceGroup best;
    best.size = 1;
    best.eStart = e;
    best.kind = FaceGroup::Triangle;
    // Edge flags are sent only for separate triangles, so with flags on no fan or strip is tried.
    if (!tess->edgeFlagSet) {
        TessHalfEdge* starts[3] = {e, e->nextInFace, e->prevInFace()};
        if (!tess->noFans) {
            for (TessHalfEdge* s : starts) {
                FaceGroup g = maximumFan(s);
                // The strict comparison keeps the earlier candidate on a tie: a fan of 4 is
                // preferred to a strip of 4.
                if (g.size > best.size) best = g;
            }
        }
        for (TessHalfEdge* s : starts) {
            FaceGroup g = maximumStrip(s);
            if (g.size > best.size) best = g;
        }
    }
    switch (best.kind) {
        case FaceGroup::Triangle: addToTrail(best.eStart->leftFace, tess->lonelyTriangles); break;
        case FaceGroup::Fan: renderFan(tess, best.eStart); break;
        case FaceGroup::Strip: renderStrip(tess, best.eStart); break;
    }
}

enum { kSignInconsistent = 2 };

// Fan normal of the cached contour (check false), or the sign of every fan
// triangle against norm (check true): 1, -1, 0 when all are degenerate, or
// kSignInconsistent.
int computeCacheNormal(Tessellator* tess, double norm[3], bool check) {
    const TessCachedVertex* v0 = tess->cache;
    const TessCachedVertex* vn = v0 + tess->cacheCount;
    int sign = 0;
    if (!check) norm[0] = norm[1] = norm[2] = 0;

    const TessCachedVertex* vc = v0 + 1;
    double xc = vc->coords[0] - v0->coords[0];
    double yc = vc->coords[1] - v0->coords[1];
    double zc = vc->coords[2] - v0->coords[2];
    while (++vc < vn) {
        double xp = xc, yp = yc, zp = zc;
        xc = vc->coords[0] - v0->coords[0];
        yc = vc->coords[1] - v0->coords[1];
        zc = vc->coords[2] - v0->coords[2];
        double n[3] = {yp * zc - zp * yc, zp * xc - xp * zc, xp * yc - yp * xc};
        double dot = n[0] * norm[0] + n[1] * norm[1] + n[2] * norm[2];
        if (!check) {
            // Each term is turned to agree with the running sum.
            if (dot >= 0) {
                norm[0] += n[0];
                norm[1] += n[1];
                norm[2] += n[2];
            } else {
                norm[0] -= n[0];
                norm[1] -= n[1];
                norm[2] -= n[2];
            }
        } else if (dot != 0) {
            if (dot > 0) {
                if (sign < 0) return kSignInconsistent;
                sign = 1;
            } else {
                if (sign > 0) return kSignInconsistent;
                sign = -1;
            }
        }
    }
    return sign;
}

}  // namespace

void tessRenderMesh(Tessellator* tess, TessMesh* mesh) {
    tess->lonelyTriangles = nullptr;
    // All marks are cleared before any group is built, because the walks read the marks of
    // neighbouring faces.
    for (TessFace* f = mesh->fHead.next; f != &mesh->fHead; f = f->next) f->marked = false;
    // One pass is enough: each group drawn includes the face it was started for, and a triangle
    // dropped from a strip is still ahead in the ring.
    for (TessFace* f = mesh->fHead.next; f != &mesh->fHead; f = f->next) {
        if (f->inside && !f->marked) renderMaximumFaceGroup(tess, f);
    }
    // Single triangles were collected over the whole pass so that they share one primitive.
    if (tess->lonelyTriangles) {
        renderLonelyTriangles(tess, tess->lonelyTriangles);
        tess->lonelyTriangles = nullptr;
    }
}

// Draws every edge of each inside face, without testing what lies across it; edges between two
// inside faces have to be removed beforehand, as setBoundaryWinding does.
void tessRenderBoundary(Tessellator* tess, TessMesh* mesh) {
    for (TessFace* f = mesh->fHead.next; f != &mesh->fHead; f = f->next) {
        if (!f->inside) continue;
        tess->begin(TESS_LINE_LOOP);
        TessHalfEdge* e = f->anEdge;
        do {
            tess->vertex(e->origin->data);
            e = e->nextInFace;
        } while (e != f->anEdge);
        tess->end();
    }
}

bool tessRenderCache(Tessellator* tess) {
    if (tess->cacheCount < 3) return true;  // nothing to draw

    double norm[3] = {tess->normal[0], tess->normal[1], tess->normal[2]};
    if (norm[0] == 0 && norm[1] == 0 && norm[2] == 0) computeCacheNormal(tess, norm, false);
    // The second pass is needed even for a computed normal: the first one turned opposing
    // triangles to agree, and only this one reveals them.
    int sign = computeCacheNormal(tess, norm, true);
    if (sign == kSignInconsistent)
        return false;            // not a consistently wound fan: needs the general path
    if (sign == 0) return true;  // all degenerate

    // A single consistent contour winds once, +1 or -1 by its sign. A rule that rejects this value
    // leaves nothing to draw, which still counts as handled, hence true.
    switch (tess->windingRule) {
        case TESS_WINDING_ODD:
        case TESS_WINDING_NONZERO: break;
        case TESS_WINDING_POSITIVE:
            if (sign < 0) return true;
            break;
        case TESS_WINDING_NEGATIVE:
            if (sign > 0) return true;
            break;
        case TESS_WINDING_ABS_GEQ_TWO: return true;
    }

    tess->begin(tess->boundaryOnly     ? TESS_LINE_LOOP
                : tess->cacheCount > 3 ? TESS_TRIANGLE_FAN
                                       : TESS_TRIANGLES);
    const TessCachedVertex* v0 = tess->cache;
    const TessCachedVertex* vn = v0 + tess->cacheCount;
    tess->vertex(v0->data);
    // A contour running against the normal is emitted backwards after the first vertex, so the
    // output winds positively: four vertices go out as 0, 3, 2, 1.
    if (sign > 0) {
        for (const TessCachedVertex* vc = v0 + 1; vc < vn; ++vc) tess->vertex(vc->data);
    } else {
        for (const TessCachedVertex* vc = vn - 1; vc > v0; --vc) tess->vertex(vc->data);
    }
    tess->end();
    return true;
}

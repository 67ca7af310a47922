/*
 * Holds points, edges and polygons as a linked graph and derives normals from it. An edge stores
 * its two coordinate indices sorted, so a polygon keeps a flag beside each edge for the direction
 * in which it walks it. Normals build up in layers: a polygon works from corner positions, an edge
 * adds up its polygons and a point adds up its edges. Adding a link changes one side only, so
 * whoever builds the graph must link both. A second set of methods offers the same data through
 * counted interfaces and result codes.
 */
#include <scenecore/PEPElements.h>
#include <scenecore/ZvCoordinate.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The coordinate value at the index; the origin outside the list.
SbVec3f pepPosition(const ZvCoordinate* coords, int index) {
    if (coords == nullptr || index < 0 || index >= coords->point.getNum()) return SbVec3f(0, 0, 0);
    return coords->point[index];
}

// Answers the element through the base or its own interface.
template <class Element, class Interface>
com::HRESULT pepQuery(Element* self, const com::Guid& ownIid, const com::Guid& iid, void** out) {
    if (out == nullptr) return com::E_INVALIDARG;
    if (iid == IID_IJwUnknown || iid == ownIid) {
        *out = static_cast<Interface*>(self);
        // The caller receives its own reference and has to release it.
        self->AddRef();
        return com::S_OK;
    }
    *out = nullptr;
    return com::E_NOINTERFACE;
}

// Hands out a counted interface pointer of a list entry, or refuses a
// position outside the list.
template <class Element, class Interface>
com::HRESULT pepHandOut(Element* element, Interface** out) {
    if (out == nullptr) return com::E_INVALIDARG;
    *out = element;
    if (element == nullptr) return com::E_INVALIDARG;
    element->AddRef();
    return com::S_OK;
}

}  // namespace

// PEPPoint

PEPPoint::PEPPoint(int index) : index_(index) {}
PEPPoint::~PEPPoint() { edges_.truncate(0); }

com::HRESULT PEPPoint::QueryInterface(const com::Guid& iid, void** out) {
    return pepQuery<PEPPoint, IJwPoint>(this, IID_IJwPoint, iid, out);
}
uint32_t PEPPoint::AddRef() { return ++refCount_; }
// Deletes at a count of one or zero, so the element must not be touched after the last release.
uint32_t PEPPoint::Release() {
    if (refCount_ > 1) return --refCount_;
    delete this;
    return 0;
}
com::HRESULT PEPPoint::getIndex(int* index) {
    if (index == nullptr) return com::E_INVALIDARG;
    *index = index_;
    return com::S_OK;
}
com::HRESULT PEPPoint::getNumEdges(int* count) {
    if (count == nullptr) return com::E_INVALIDARG;
    *count = getNumEdges();
    return com::S_OK;
}
com::HRESULT PEPPoint::getEdge(int i, IJwEdge** edge) {
    return pepHandOut<PEPEdge, IJwEdge>(getEdge(i), edge);
}
// Finding nothing is still a success and gives a null edge, unlike getEdge, where a bad position
// is an error. A found edge carries a reference the caller must release.
com::HRESULT PEPPoint::findEdge(int a, int b, IJwEdge** edge) {
    if (edge == nullptr) return com::E_INVALIDARG;
    PEPEdge* found = findEdge(a, b);
    *edge = found;
    if (found != nullptr) found->AddRef();
    return com::S_OK;
}

PEPEdge* PEPPoint::getEdge(int i) const {
    return i >= 0 && i < edges_.getLength() ? static_cast<PEPEdge*>(edges_.get(i)) : nullptr;
}
// Each edge is kept once, so that it counts once in the sum of calcNormal.
void PEPPoint::addEdge(PEPEdge* edge) {
    if (edge != nullptr && edges_.find(edge) < 0) edges_.append(edge);
}
void PEPPoint::removeEdge(PEPEdge* edge) {
    const int at = edges_.find(edge);
    if (at >= 0) edges_.remove(at);
}
// Accepts a and b in either order, because edges store the lower index first, but searches only
// the edges linked to this point.
PEPEdge* PEPPoint::findEdge(int a, int b) const {
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    for (int i = 0; i < edges_.getLength(); ++i) {
        auto* edge = static_cast<PEPEdge*>(edges_.get(i));
        if (edge->getIndex0() == low && edge->getIndex1() == high) return edge;
    }
    return nullptr;
}

// Averages the unit normals of the linked edges. If they cancel out, as (0, 0, 1) and (0, 0, -1)
// do, the first nonzero one is used. FALSE with a zero normal means no edge gave a usable one.
int PEPPoint::calcNormal(const ZvCoordinate* coords, int ccw, SbVec3f& normal,
                         const SbMatrix* toObject, const SbMatrix* toWorld) const {
    SbVec3f sum(0, 0, 0);
    SbVec3f first(0, 0, 0);
    for (int i = 0; i < edges_.getLength(); ++i) {
        auto* edge = static_cast<PEPEdge*>(edges_.get(i));
        if (edge->getIndex0() == edge->getIndex1()) continue;
        SbVec3f edgeNormal;
        if (!edge->calcNormal(coords, ccw, edgeNormal, toObject, toWorld)) continue;
        sum += edgeNormal;
        if (first.length() == 0.0f) first = edgeNormal;
    }
    if (sum.length() == 0.0f) sum = first;
    if (sum.length() == 0.0f) {
        normal.setValue(0, 0, 0);
        return FALSE;
    }
    sum.normalize();
    normal = sum;
    return TRUE;
}

// PEPEdge

PEPEdge::PEPEdge(int a, int b) : index0_(std::min(a, b)), index1_(std::max(a, b)) {}
PEPEdge::~PEPEdge() { polys_.truncate(0); }

com::HRESULT PEPEdge::QueryInterface(const com::Guid& iid, void** out) {
    return pepQuery<PEPEdge, IJwEdge>(this, IID_IJwEdge, iid, out);
}
uint32_t PEPEdge::AddRef() { return ++refCount_; }
uint32_t PEPEdge::Release() {
    if (refCount_ > 1) return --refCount_;
    delete this;
    return 0;
}
com::HRESULT PEPEdge::getIndices(int* index0, int* index1) {
    if (index0 == nullptr || index1 == nullptr) return com::E_INVALIDARG;
    *index0 = index0_;
    *index1 = index1_;
    return com::S_OK;
}
com::HRESULT PEPEdge::getNumPolys(int* count) {
    if (count == nullptr) return com::E_INVALIDARG;
    *count = getNumPolys();
    return com::S_OK;
}
com::HRESULT PEPEdge::getPoly(int i, IJwPoly** poly) {
    return pepHandOut<PEPPoly, IJwPoly>(getPoly(i), poly);
}
// The cast holds only for an interface that belongs to a PEPPoly. A polygon that isn't linked
// gives a negative position with a success code.
com::HRESULT PEPEdge::findPoly(IJwPoly* poly, int* position) {
    if (position == nullptr) return com::E_INVALIDARG;
    *position = polys_.find(static_cast<PEPPoly*>(poly));
    return com::S_OK;
}

PEPPoly* PEPEdge::getPoly(int i) const {
    return i >= 0 && i < polys_.getLength() ? static_cast<PEPPoly*>(polys_.get(i)) : nullptr;
}
// Compares coordinate indices, so another point object with the same index matches too.
int PEPEdge::hasPoint(const PEPPoint* point) const {
    return point != nullptr && (point->getIndex() == index0_ || point->getIndex() == index1_);
}
void PEPEdge::addPoly(PEPPoly* poly) {
    if (poly != nullptr && polys_.find(poly) < 0) polys_.append(poly);
}
void PEPEdge::removePoly(PEPPoly* poly) {
    const int at = polys_.find(poly);
    if (at >= 0) polys_.remove(at);
}

// Adds up the normals of the adjoining polygons, naming itself as their preferred edge so that
// they measure from it. FALSE with a zero normal means no polygon had one.
int PEPEdge::calcNormal(const ZvCoordinate* coords, int ccw, SbVec3f& normal,
                        const SbMatrix* toObject, const SbMatrix* toWorld) const {
    SbVec3f sum(0, 0, 0);
    const PEPPoly* remembered = nullptr;
    SbVec3f rememberedNormal(0, 0, 0);
    for (int i = 0; i < polys_.getLength(); ++i) {
        auto* poly = static_cast<PEPPoly*>(polys_.get(i));
        SbVec3f polyNormal;
        if (!poly->calcNormal(coords, ccw, this, polyNormal, toObject, toWorld)) continue;
        sum += polyNormal;
        if (remembered == nullptr) {
            remembered = poly;
            rememberedNormal = polyNormal;
        }
    }
    if (remembered == nullptr) {
        normal.setValue(0, 0, 0);
        return FALSE;
    }
    if (sum.length() == 0.0f) {
        // Two opposite faces: the normal lies between them, across the edge.
        SbVec3f d = pepPosition(coords, index1_) - pepPosition(coords, index0_);
        d.normalize();
        // Turns the direction to the way the remembered polygon walks the edge, so the result
        // doesn't depend on which end has the lower index. A normal along z and a direction along
        // x give y, which is in the polygon's plane and square to the edge.
        const int at = remembered->findEdge(this, 0);
        if (at >= 0 && !remembered->getIsEdgeForward(at)) d = -d;
        sum = rememberedNormal.cross(d);
    }
    sum.normalize();
    normal = sum;
    return TRUE;
}

// PEPPoly

PEPPoly::PEPPoly(int startSlot) : startSlot_(startSlot) {}
PEPPoly::~PEPPoly() { clearEdges(); }

com::HRESULT PEPPoly::QueryInterface(const com::Guid& iid, void** out) {
    return pepQuery<PEPPoly, IJwPoly>(this, IID_IJwPoly, iid, out);
}
uint32_t PEPPoly::AddRef() { return ++refCount_; }
uint32_t PEPPoly::Release() {
    if (refCount_ > 1) return --refCount_;
    delete this;
    return 0;
}
com::HRESULT PEPPoly::getIndex(int* index) {
    if (index == nullptr) return com::E_INVALIDARG;
    *index = index_;
    return com::S_OK;
}
com::HRESULT PEPPoly::getNumEdges(int* count) {
    if (count == nullptr) return com::E_INVALIDARG;
    *count = getNumEdges();
    return com::S_OK;
}
com::HRESULT PEPPoly::getEdge(int i, IJwEdge** edge) {
    return pepHandOut<PEPEdge, IJwEdge>(getEdge(i), edge);
}
com::HRESULT PEPPoly::findEdge(IJwEdge* edge, int from, int* position) {
    if (position == nullptr) return com::E_INVALIDARG;
    *position = findEdge(static_cast<PEPEdge*>(edge), from);
    return com::S_OK;
}
com::HRESULT PEPPoly::getPointIndex(int j, int* index) {
    if (index == nullptr) return com::E_INVALIDARG;
    if (j < 0 || j >= getNumEdges()) {
        *index = -1;
        return com::E_INVALIDARG;
    }
    *index = getPointIndex(j);
    return com::S_OK;
}
com::HRESULT PEPPoly::findPointIndex(IJwPoint* point, int from, int* position) {
    if (position == nullptr) return com::E_INVALIDARG;
    *position = findPointIndex(static_cast<PEPPoint*>(point), from);
    return com::S_OK;
}
com::HRESULT PEPPoly::getEdgeIsForward(int j, bool* forward) {
    if (forward == nullptr) return com::E_INVALIDARG;
    if (j < 0 || j >= getNumEdges()) {
        *forward = false;
        return com::E_INVALIDARG;
    }
    *forward = getIsEdgeForward(j) == 1;
    return com::S_OK;
}

PEPEdge* PEPPoly::getEdge(int j) const {
    return j >= 0 && j < edges_.getLength() ? static_cast<PEPEdge*>(edges_.get(j)) : nullptr;
}
int PEPPoly::getIsEdgeForward(int j) const {
    return j >= 0 && j < forward_.getLength() ? forward_.get(j) : 0;
}
// Point j is where edge j begins on the walk round the polygon. The loop 4, 7, 2 has the edges (4,
// 7) forward, (2, 7) backward and (2, 4) forward, which give 4, 7 and 2 again.
int PEPPoly::getPointIndex(int j) const {
    const PEPEdge* edge = getEdge(j);
    if (edge == nullptr) return -1;
    return getIsEdgeForward(j) == 1 ? edge->getIndex0() : edge->getIndex1();
}
int PEPPoly::findPointIndex(const PEPPoint* point, int from) const {
    if (point == nullptr) return -1;
    for (int j = std::max(from, 0); j < getNumEdges(); ++j)
        if (getPointIndex(j) == point->getIndex()) return j;
    return -1;
}
int PEPPoly::findEdge(const PEPEdge* edge, int from) const {
    for (int j = std::max(from, 0); j < edges_.getLength(); ++j)
        if (edges_.get(j) == edge) return j;
    return -1;
}
// The two lists run in parallel, so each change must touch both at the same position. Unlike in a
// point or an edge, repeats are kept.
void PEPPoly::addEdge(PEPEdge* edge, int forward) {
    edges_.append(edge);
    forward_.append(forward);
}
void PEPPoly::replaceEdge(int j, PEPEdge* edge, int forward) {
    if (j < 0 || j >= edges_.getLength()) return;
    edges_.set(j, edge);
    forward_.set(j, forward);
}
// n counts from zero among equal entries: with the edge at positions 1 and 4, an n of 1 removes
// position 4. With fewer entries nothing changes.
void PEPPoly::removeEdge(const PEPEdge* edge, int n) {
    int seen = 0;
    for (int j = 0; j < edges_.getLength(); ++j) {
        if (edges_.get(j) != edge) continue;
        if (seen++ == n) {
            edges_.remove(j);
            forward_.remove(j);
            return;
        }
    }
}
void PEPPoly::clearEdges() {
    edges_.truncate(0);
    forward_.truncate(0);
}

// Measures the corner at b and returns the absolute cosine of its angle, so lower is better: 0 for
// a right angle, near 1 for almost collinear points, and 1 with a zero normal when no plane can be
// found. dirAB and dirCB, when given, must be unit directions from b to a and from b to c, as they
// aren't normalized here.
float PEPPoly::calcNormal(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
                          const SbVec3f* dirAB, const SbVec3f* dirCB, const SbVec3f* approx,
                          SbVec3f& normal, const SbMatrix* toObject, const SbMatrix* toWorld) {
    if (a == b || b == c || a == c) {
        normal.setValue(0, 0, 0);
        return 1.0f;
    }
    SbVec3f u = dirAB != nullptr ? *dirAB : a - b;
    if (dirAB == nullptr) u.normalize();
    SbVec3f w = dirCB != nullptr ? *dirCB : c - b;
    if (dirCB == nullptr) w.normalize();
    float cosine = w.dot(u);
    // Nearly collinear in object space: a skewed transform may separate
    // them better in the world.
    const bool inWorld = std::fabs(cosine) > 0.998f && std::fabs(cosine) < 1.0f &&
                         toWorld != nullptr && toObject != nullptr;
    // The limit of 0.998 is an angle of about 3.6 degrees. An exact 1 is left out, since points on
    // one line stay on one line under the transform.
    if (inWorld) {
        SbVec3f wa, wb, wc;
        toWorld->multVecMatrix(a, wa);
        toWorld->multVecMatrix(b, wb);
        toWorld->multVecMatrix(c, wc);
        u = wa - wb;
        u.normalize();
        w = wc - wb;
        w.normalize();
        cosine = w.dot(u);
    }
    SbVec3f n = w.cross(u);
    if (inWorld) {
        SbVec3f back;
        toObject->multDirMatrix(n, back);
        n = back;
    }
    if (n.length() == 0.0f) {
        normal.setValue(0, 0, 0);
        return 1.0f;
    }
    n.normalize();
    // approx decides only to which side the normal points, not its tilt.
    if (approx != nullptr && approx->dot(n) < 0.0f) n = -n;
    normal = n;
    return std::fabs(cosine);
}

// Gives a rough normal, used to settle the sign of the exact one, that also works for concave
// polygons. It sums the corner normals that agree with a reference corner, then uses the total
// angle to tell whether that reference was itself concave.
SbVec3f PEPPoly::getApproximatePolyNorm(const ZvCoordinate* coords, int ccw) const {
    const int n = getNumEdges();
    std::vector<SbVec3f> corner(static_cast<size_t>(n), SbVec3f(0, 0, 0));
    std::vector<float> angle(static_cast<size_t>(n), 0.0f);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const SbVec3f v = pepPosition(coords, getPointIndex(i));
        SbVec3f b = pepPosition(coords, getPointIndex((i + n - 1) % n)) - v;
        SbVec3f a = pepPosition(coords, getPointIndex((i + 1) % n)) - v;
        if (b.length() != 0.0f) b.normalize();
        if (a.length() != 0.0f) a.normalize();
        SbVec3f c = b.cross(a);
        // Repeated points and straight corners have no normal and aren't counted in k, which keeps
        // the angle rule true: a square with an extra point on one side has 4 counted corners and
        // a sum of 2 pi.
        if (c.length() == 0.0f) continue;
        c.normalize();
        corner[static_cast<size_t>(i)] = c;
        angle[static_cast<size_t>(i)] = std::acos(std::clamp(b.dot(a), -1.0f, 1.0f));
        ++k;
    }
    SbVec3f reference(0, 0, 0);
    bool found = false;
    // Prefers a corner between about 5 and 175 degrees, as a flatter or sharper one has a less
    // exact normal. Failing that, the last usable corner serves.
    for (int i = 0; i < n && !found; ++i) {
        const float theta = angle[static_cast<size_t>(i)];
        if (theta > 0.08726f && theta < 3.05f) {
            reference = corner[static_cast<size_t>(i)];
            found = true;
        }
    }
    for (int i = n - 1; i >= 0 && !found; --i) {
        if (angle[static_cast<size_t>(i)] != 0.0f) {
            reference = corner[static_cast<size_t>(i)];
            found = true;
        }
    }
    SbVec3f sum(0, 0, 0);
    double angles = 0.0;
    const double pi = std::numbers::pi;
    // Corners turning against the reference count as 2 pi minus their angle. An L shape has k = 6.
    // With a convex reference the total is 5 * pi/2 + 3 pi/2 = 4 pi, or (k - 2) pi. With the
    // concave one it is pi/2 + 5 * 3 pi/2 = 8 pi, or (k + 2) pi, and sum is reversed.
    for (int i = 0; i < n; ++i) {
        const float theta = angle[static_cast<size_t>(i)];
        if (theta == 0.0f) continue;
        if (corner[static_cast<size_t>(i)].dot(reference) > 0.0f) {
            sum += corner[static_cast<size_t>(i)];
            angles += theta;
        } else {
            angles += 2.0 * pi - theta;
        }
    }
    if (sum.length() != 0.0f) sum.normalize();
    // Interior angles of a simple polygon add up to (k - 2) pi.
    if (std::fabs(angles - (k * pi + 2.0 * pi)) <= std::fabs(angles - (k * pi - 2.0 * pi)))
        sum = -sum;
    // For a square walked counter-clockwise as seen from +z the corner products point to -z, so
    // ccw turns the result to +z.
    if (ccw) sum = -sum;
    return sum;
}

// Takes a reference edge and tries the ends of the other edges as a third point until one spans a
// clear corner. When no edge has two separate ends it returns FALSE and leaves normal as the
// caller set it.
int PEPPoly::calcNormal(const ZvCoordinate* coords, int ccw, const PEPEdge* preferred,
                        SbVec3f& normal, const SbMatrix* toObject, const SbMatrix* toWorld) const {
    const SbVec3f approx = getApproximatePolyNorm(coords, ccw);
    auto distinct = [&](const PEPEdge* edge) {
        // Positions are compared, not indices, because two indices can hold the same place.
        return edge != nullptr &&
               pepPosition(coords, edge->getIndex0()) != pepPosition(coords, edge->getIndex1());
    };
    const PEPEdge* reference = nullptr;
    if (distinct(preferred) && findEdge(preferred, 0) >= 0) reference = preferred;
    for (int j = 0; reference == nullptr && j < getNumEdges(); ++j)
        if (distinct(getEdge(j))) reference = getEdge(j);
    if (reference == nullptr) return FALSE;
    const int k = findEdge(reference, 0);
    const int forward = getIsEdgeForward(k) == 1;
    const SbVec3f p =
        pepPosition(coords, forward ? reference->getIndex0() : reference->getIndex1());
    const SbVec3f q =
        pepPosition(coords, forward ? reference->getIndex1() : reference->getIndex0());
    SbVec3f dir = p - q;
    dir.normalize();
    const SbVec3f backDir = -dir;
    SbVec3f best(0, 0, 0);
    float bestCosine = 2.0f;
    auto consider = [&](float cosine, const SbVec3f& candidate) {
        // A corner clearly off a straight line ends the search; otherwise the least straight one
        // is remembered. The starting value of 2 is above any cosine, so the first candidate is
        // always taken.
        if (cosine < 0.998f) {
            normal = candidate;
            return true;
        }
        if (cosine < bestCosine) {
            bestCosine = cosine;
            best = candidate;
        }
        return false;
    };
    for (int j = k + 1; j < getNumEdges(); ++j) {
        // An end shared with the reference edge coincides with p or q and comes back as cosine 1
        // with a zero normal, so it needs no filter.
        for (int index : {getEdge(j)->getIndex0(), getEdge(j)->getIndex1()}) {
            SbVec3f candidate;
            const float cosine = calcNormal(p, q, pepPosition(coords, index), &dir, nullptr,
                                            &approx, candidate, toObject, toWorld);
            if (consider(cosine, candidate)) return TRUE;
        }
    }
    // Earlier edges are measured at the corner p instead of q, the nearest one first.
    for (int j = k - 1; j >= 0; --j) {
        for (int index : {getEdge(j)->getIndex0(), getEdge(j)->getIndex1()}) {
            SbVec3f candidate;
            const float cosine = calcNormal(pepPosition(coords, index), p, q, nullptr, &backDir,
                                            &approx, candidate, toObject, toWorld);
            if (consider(cosine, candidate)) return TRUE;
        }
    }
    // Still zero if each third point coincided with the reference edge or lay in line with it, and
    // the result is then FALSE.
    normal = best;
    return best.length() != 0.0f;
}

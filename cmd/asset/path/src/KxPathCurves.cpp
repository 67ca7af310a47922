// The curve computations of the path asset: tessellation, box, arc-length
// tables, evaluation, tangents, picking and subdivision.
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSamples = 100;
constexpr double kSampleStep = 0.01;
constexpr double kRefineTolerance = 0.01;
// The refinement normally settles in a few rounds; the cap only stops a
// table that cannot get better in single precision.
constexpr int kMaxRefineRounds = 64;
constexpr float kTinyTangent = 0.00001f;

SbVec3f bezier(const SbVec3f c[4], float u) {
    const float v = 1 - u;
    return c[0] * (v * v * v) + c[1] * (3 * u * v * v) + c[2] * (3 * u * u * v) +
           c[3] * (u * u * u);
}

SbVec3f lerp(const SbVec3f& a, const SbVec3f& b, float u) { return a * (1 - u) + b * u; }

// One table entry: s is the fraction of the segment's arc length reached at curve parameter u.
// Tables run from (0, 0) to (1, 1).
struct Pair {
    float s;
    float u;
};

// Looks up the curve parameter for an arc-length fraction by straight interpolation between
// entries; the table needs at least two. With (0, 0), (0.3, 0.5), (1, 1) and x 0.65, the last two
// entries are used: 0.5 + 0.5 * 0.35 / 0.7 = 0.75.
float uFromS(const std::vector<Pair>& pairs, float x) {
    size_t j = 1;
    if (x > 0)
        while (j < pairs.size() - 1 && pairs[j].s < x) ++j;
    const Pair& a = pairs[j - 1];
    const Pair& b = pairs[j];
    if (b.s == a.s) return a.u;
    return a.u + (b.u - a.u) * (x - a.s) / (b.s - a.s);
}

}  // namespace

int KxPathAsset::segmentCount() const {
    const int n = getNumPoints();
    if (n == 0) return 0;
    return isClosed() ? n : n - 1;
}

// One handle at either end is enough to make a segment curved. That decides how many vertices it
// draws, so vertexOffset, tessellateSegment and pickSegment all have to use this same test.
bool KxPathAsset::isCurved(int segment) const {
    const int n = getNumPoints();
    return points[segment]->hasRightHandle() || points[(segment + 1) % n]->hasLeftHandle();
}

// Without `thirds`, a straight segment has its end points doubled as control points, so equal
// steps of u are not equal steps along it. With `thirds` they are: from 0 to 9 the inner points
// are 3 and 6, and u of 1/3 gives 3, where doubled ends give about 2.33.
void KxPathAsset::controlPoints(int segment, SbVec3f c[4], bool thirds) const {
    const int n = getNumPoints();
    const KxPathPoint* a = points[segment];
    const KxPathPoint* b = points[(segment + 1) % n];
    c[0] = a->getPoint();
    c[3] = b->getPoint();
    if (thirds && !isCurved(segment)) {
        c[1] = c[0] + (c[3] - c[0]) * 0.33333334f;
        c[2] = c[0] + (c[3] - c[0]) * 0.6666667f;
    } else {
        c[1] = a->getRightHandle();
        c[2] = b->getLeftHandle();
    }
}

// Gives the index in coord of the segment's first vertex. Segments leave out their end vertex,
// which belongs to the next one: for straight, curved with 8 facets, straight, the offsets are 0,
// 1 and 9. Passing the last point of an open path gives the final vertex, here 10.
int KxPathAsset::vertexOffset(int segment) const {
    int k = 0;
    for (int i = 0; i < segment; ++i) k += isCurved(i) ? getNumFacets() : 1;
    return k;
}

void KxPathAsset::tessellateSegment(int segment, SoMFVec3f& coord, SoMFInt32& coordIndex,
                                    int& k) const {
    if (!isCurved(segment)) {
        coord.set1Value(k, points[segment]->getPoint());
        coordIndex.set1Value(k, k);
        ++k;
        return;
    }
    SbVec3f c[4];
    controlPoints(segment, c, false);
    const int facets = getNumFacets();
    // Stops before u reaches 1: that vertex is the first one of the next segment, or the end
    // vertex updatePath adds, and writing it here would double it.
    for (int j = 0; j < facets; ++j) {
        coord.set1Value(k, bezier(c, static_cast<float>(j) / static_cast<float>(facets)));
        coordIndex.set1Value(k, k);
        ++k;
    }
}

void KxPathAsset::refreshFeedback(KxPathPoint* point) {
    if (feedback == nullptr) return;
    feedback->updatePoint(point);
    feedback->updateHandles(point);
    for (const KxPathSegment& s : selectedSegments) {
        if (s.start != point && s.end != point) continue;
        int first = 0, count = 0;
        bool wraps = false;
        const SoMFVec3f* coords = getSegmentCoords(s.start, first, count, wraps);
        feedback->updateSegment(s.start, s.end, coords, first, count, wraps);
    }
}

void KxPathAsset::updatePath() {
    auto* stored = field<SoMFVec3f>("point");
    auto* types = field<SoMFInt32>("pointType");
    auto* coord = field<SoMFVec3f>("coord");
    auto* coordIndex = field<SoMFInt32>("coordIndex");
    if (stored == nullptr || types == nullptr || coord == nullptr || coordIndex == nullptr) return;
    stored->setNum(0);
    types->setNum(0);
    coord->setNum(0);
    coordIndex->setNum(0);
    int e = 0;
    for (const KxPathPoint* p : points) {
        // Handles are stored next to their point, in the order left, point, right, and reconnect
        // relies on this. A point with both handles, then one without, gives types 1 0 2 0.
        if (p->hasLeftHandle()) stored->set1Value(e, p->getLeftHandle()), types->set1Value(e++, 1);
        stored->set1Value(e, p->getPoint()), types->set1Value(e++, 0);
        if (p->hasRightHandle())
            stored->set1Value(e, p->getRightHandle()), types->set1Value(e++, 2);
    }
    if (e == 0) return;
    int k = 0;
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) tessellateSegment(i, *coord, *coordIndex, k);
    if (isClosed()) {
        // A closed line returns to vertex 0 by index alone, so coord holds no repeated vertex;
        // getSegmentCoords reports this through wraps.
        coordIndex->set1Value(k, 0);
    } else {
        coord->set1Value(k, points.back()->getPoint());
        coordIndex->set1Value(k, k);
    }
    coordIndex->set1Value(coordIndex->getNum(), -1);
    for (KxPathPoint* p : points) refreshFeedback(p);
    computeBbox();
    pushBbox();
}

// Rewrites in place only what one moved point affects: its stored entries and the segment on
// either side. This works only while the layout is unchanged, so after adding or removing points
// or handles, or changing closure or the facet count, updatePath is needed instead.
void KxPathAsset::updatePathPoint(KxPathPoint* point) {
    const int n = getNumPoints();
    const int a = getPointIndex(point);
    auto* stored = field<SoMFVec3f>("point");
    auto* coord = field<SoMFVec3f>("coord");
    auto* coordIndex = field<SoMFInt32>("coordIndex");
    if (a >= n || stored == nullptr || coord == nullptr || coordIndex == nullptr) return;
    int e = 0;
    for (int i = 0; i < a; ++i)
        e += 1 + (points[i]->hasLeftHandle() ? 1 : 0) + (points[i]->hasRightHandle() ? 1 : 0);
    if (point->hasLeftHandle()) stored->set1Value(e++, point->getLeftHandle());
    stored->set1Value(e++, point->getPoint());
    if (point->hasRightHandle()) stored->set1Value(e, point->getRightHandle());

    const bool closed = isClosed();
    if (a > 0 || closed) {
        const int before = (a + n - 1) % n;
        int k = vertexOffset(before);
        tessellateSegment(before, *coord, *coordIndex, k);
    }
    if (a < n - 1 || closed) {
        int k = vertexOffset(a);
        tessellateSegment(a, *coord, *coordIndex, k);
    } else {
        const int b = vertexOffset(a);
        coord->set1Value(b, point->getPoint());
        coordIndex->set1Value(b, b);
        coordIndex->set1Value(b + 1, -1);
    }
    refreshFeedback(point);
    computeBbox();
    pushBbox();
}

void KxPathAsset::computeBbox() {
    bbox.makeEmpty();
    if (auto* coord = field<SoMFVec3f>("coord"))
        for (int i = 0; i < coord->getNum(); ++i) bbox.extendBy((*coord)[i]);
    for (const KxPathPoint* p : points) {
        if (p->hasVisibleLeftHandle()) bbox.extendBy(p->getLeftHandle());
        if (p->hasVisibleRightHandle()) bbox.extendBy(p->getRightHandle());
    }
}

const SoMFVec3f* KxPathAsset::getSegmentCoords(const KxPathPoint* start, int& first, int& count,
                                               bool& wraps) const {
    first = count = 0;
    wraps = false;
    const int n = getNumPoints();
    const int a = getPointIndex(start);
    const bool closed = isClosed();
    if (a >= n || (!closed && a == n - 1)) return nullptr;
    // A curved segment counts its facets plus the end vertex it shares with the next; when wraps
    // is true, that end vertex is vertex 0.
    first = vertexOffset(a);
    count = isCurved(a) ? getNumFacets() + 1 : 2;
    wraps = closed && a == n - 1;
    return field<SoMFVec3f>("coord");
}

// ---- arc length ----------------------------------------------------------------

float KxPathAsset::reparamSegment(int segment, SoMFVec2f& segU, SoMFInt32& segUStart) const {
    SbVec3f c[4];
    controlPoints(segment, c, false);
    std::vector<Pair> pairs{{0, 0}, {1, 1}};
    float total = (c[3] - c[0]).length();
    // Handles on the points of a segment without length would only measure
    // rounding noise.
    const bool degenerate = c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
    if (isCurved(segment) && degenerate) total = 0;
    if (isCurved(segment) && !degenerate) {
        // Each round samples the curve where the table expects even steps in arc length, measures
        // the true lengths, and adds an entry at the worst miss. If the sample meant for 0.5
        // really lies at 0.62, the pair of 0.62 and its u goes in, and the next round spaces the
        // samples better. It stops once the worst miss is under 0.01.
        for (int round = 0; round < kMaxRefineRounds; ++round) {
            float u[kSamples + 1];
            double cumulative[kSamples + 1];
            SbVec3f previous = c[0];
            cumulative[0] = 0;
            for (int i = 0; i <= kSamples; ++i) {
                u[i] = uFromS(pairs, static_cast<float>(i * kSampleStep));
                const SbVec3f q = bezier(c, u[i]);
                cumulative[i] = (i == 0 ? 0 : cumulative[i - 1]) + (q - previous).length();
                previous = q;
            }
            total = static_cast<float>(cumulative[kSamples]);
            // A segment whose handles sit on its points has no length to share out.
            if (total == 0) break;
            int worst = 0;
            double worstError = -1;
            for (int i = 0; i <= kSamples; ++i) {
                const double error = std::fabs(cumulative[i] / total - i * kSampleStep);
                if (error > worstError) worst = i, worstError = error;
            }
            if (worstError < kRefineTolerance) break;
            const Pair added{static_cast<float>(cumulative[worst] / total), u[worst]};
            auto at = std::find_if(pairs.begin(), pairs.end(),
                                   [&](const Pair& p) { return p.u >= added.u; });
            pairs.insert(at, added);
        }
        if (total == 0) pairs = {{0, 0}, {1, 1}};
    }
    // Segments share one flat table; the start index is taken before the entries are added, so it
    // marks this segment's first one.
    segUStart.set1Value(segUStart.getNum(), segU.getNum());
    for (const Pair& p : pairs) segU.set1Value(segU.getNum(), SbVec2f(p.s, p.u));
    return total;
}

void KxPathAsset::reparamPath() {
    auto* s = field<SoMFFloat>("s");
    auto* segU = field<SoMFVec2f>("segU");
    auto* segUStart = field<SoMFInt32>("segUStart");
    if (s == nullptr || segU == nullptr || segUStart == nullptr) return;
    s->setNum(0);
    segU->setNum(0);
    segUStart->setNum(0);
    const int segments = segmentCount();
    std::vector<float> lengths;
    float total = 0;
    for (int i = 0; i < segments; ++i) {
        lengths.push_back(reparamSegment(i, *segU, *segUStart));
        total += lengths.back();
    }
    length = total;
    // s holds the fraction of the whole length at which each segment begins, plus a closing 1:
    // lengths 2, 6 and 2 give 0, 0.2, 0.8 and 1.
    float before = 0;
    for (int i = 0; i < segments; ++i) {
        // A path without length shares its fractions out evenly.
        s->set1Value(i, total > 0 ? before / total : static_cast<float>(i) / segments);
        before += lengths[i];
    }
    s->set1Value(segments, 1.0f);
}

// ---- evaluation -----------------------------------------------------------------

SbVec3f KxPathAsset::firstPosition() const { return points.front()->getPoint(); }

SbVec3f KxPathAsset::lastPosition() const { return points.back()->getPoint(); }

// Finds the segment for a path fraction t and how far along it t lies. With s of 0, 0.2, 0.8 and
// 1, t 0.5 gives segment 1 and x 0.5. A t on a border goes to the earlier segment; -1 means no
// segment holds it.
int KxPathAsset::locate(float t, float& x) const {
    auto* s = field<SoMFFloat>("s");
    x = 0;
    if (s == nullptr) return -1;
    const int segments = std::min(segmentCount(), s->getNum() - 1);
    for (int i = 0; i < segments; ++i) {
        const float a = (*s)[i], b = (*s)[i + 1];
        if (a <= t && t <= b) {
            x = b > a ? (t - a) / (b - a) : 0;
            return i;
        }
    }
    return -1;
}

// Turns an arc-length fraction of one segment into its curve parameter with the table from
// reparamSegment. Without a table for the segment it returns x unchanged.
float KxPathAsset::curveParameter(int segment, float x) const {
    auto* segU = field<SoMFVec2f>("segU");
    auto* segUStart = field<SoMFInt32>("segUStart");
    if (segU == nullptr || segUStart == nullptr || segment >= segUStart->getNum()) return x;
    const int from = std::max(0, static_cast<int>((*segUStart)[segment]));
    const int to = segment + 1 < segUStart->getNum() ? (*segUStart)[segment + 1] : segU->getNum();
    for (int j = from; j + 1 < to && j + 1 < segU->getNum(); ++j) {
        const SbVec2f& a = (*segU)[j];
        const SbVec2f& b = (*segU)[j + 1];
        if (a[0] <= x && x <= b[0]) {
            const float f = b[0] > a[0] ? (x - a[0]) / (b[0] - a[0]) : 0;
            return (1 - f) * a[1] + f * b[1];
        }
    }
    return x;
}

SbVec3f KxPathAsset::tanNoLookAhead(int segment, float u) const {
    SbVec3f c[4];
    controlPoints(segment, c, true);
    const SbVec3f d0 = c[1] - c[0], d1 = c[2] - c[1], d2 = c[3] - c[2];
    const float v = 1 - u;
    // This is the Bezier derivative without its factor of 3; rotationAngle normalizes the tangent,
    // so only the direction counts there.
    SbVec3f tangent = d0 * (v * v) + d1 * (2 * u * v) + d2 * (u * u);
    if (tangent.length() >= kTinyTangent) return tangent;
    // Where the derivative vanishes, step along the curve to find the way.
    const SbVec3f q0 = bezier(c, u);
    // Steps towards the middle so that u stays in range, since ten steps move it by at most 0.1.
    // In the second half the steps go backwards, so the result is negated to point forwards again.
    const float step = u <= 0.5f ? 0.01f : -0.01f;
    for (int i = 0; i < 10; ++i) {
        u += step;
        tangent = bezier(c, u) - q0;
        if (tangent.length() >= kTinyTangent) break;
    }
    return step < 0 ? -tangent : tangent;
}

SbVec3f KxPathAsset::pathTangent(int segment, float u, float t, float lookAhead) const {
    if (getNumPoints() < 2) return SbVec3f(0, 0, 0);
    if (lookAhead == 0) return tanNoLookAhead(segment, u);
    float t2 = t + lookAhead;
    // On a closed path the look-ahead goes on from the start: t 0.95 plus 0.1 becomes 0.05. An
    // open path stops at its end.
    if (t2 > 1) t2 = isClosed() ? t2 - 1 : 1;
    float x2 = 0;
    const int i2 = locate(t2, x2);
    if (i2 < 0) return tanNoLookAhead(segment, u);
    // Straight segments use their third points, so x2 runs along them evenly.
    SbVec3f here[4], ahead[4];
    controlPoints(segment, here, true);
    controlPoints(i2, ahead, true);
    const SbVec3f tangent = bezier(ahead, x2) - bezier(here, u);
    // At the end of an open path both points coincide, so the local tangent takes over.
    return tangent.length() < kTinyTangent ? tanNoLookAhead(segment, u) : tangent;
}

float KxPathAsset::rotationAngle(const SbVec3f& ref, const SbVec3f& tangent) const {
    if (tangent.length() < 0.0001f) return 0;
    const SbVec3f n = normalToPath();
    SbVec3f t = tangent;
    if (n[1] > 0.5f) t[1] = 0;
    if (t.length() < 0.0001f) return 0;
    SbVec3f r = ref;
    r.normalize();
    t.normalize();
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float c = std::clamp(r.dot(t), -1.0f, 1.0f);
    const float angle = std::acos(c);
    // acos gives no sign, so the cross product supplies it: about a normal of (0, 1, 0), turning
    // from +x to -z is plus a quarter turn and to +z minus a quarter turn.
    return r.cross(t).dot(n) < 0 ? -angle : angle;
}

SbRotation KxPathAsset::heading(const SbVec3f& tangent) const {
    return SbRotation(normalToPath(), rotationAngle(SbVec3f(1, 0, 0), tangent));
}

// Gives the position, and if asked the heading, at fraction t of the path's length. Needs
// reparamPath to have run since the last change of shape; a t outside 0 to 1 gives the ends.
SbVec3f KxPathAsset::evaluate(float t, SbRotation* rotation, float lookAhead) const {
    if (rotation != nullptr) *rotation = SbRotation::identity();
    if (points.empty()) return SbVec3f(0, 0, 0);
    const int segments = segmentCount();
    // Without length there is no heading, and no fraction to divide by.
    if (length <= 0 || segments == 0) return firstPosition();
    if (t <= 0) {
        if (rotation != nullptr) *rotation = heading(pathTangent(0, 0, t, lookAhead));
        return firstPosition();
    }
    if (t >= 1) {
        if (rotation != nullptr) *rotation = heading(pathTangent(segments - 1, 1, t, lookAhead));
        return isClosed() ? firstPosition() : lastPosition();
    }
    float x = 0;
    const int i = locate(t, x);
    if (i < 0) return firstPosition();
    SbVec3f c[4];
    controlPoints(i, c, false);
    if (!isCurved(i)) {
        if (rotation != nullptr) *rotation = heading(pathTangent(i, x, t, lookAhead));
        return c[0] * (1 - x) + c[3] * x;
    }
    const float u = curveParameter(i, x);
    if (rotation != nullptr) *rotation = heading(pathTangent(i, u, t, lookAhead));
    return bezier(c, u);
}

// ---- picking and subdivision ---------------------------------------------------

bool KxPathAsset::pickSegment(const SbVec3f& p, int& first, int& second, float& u,
                              float lineTolerance, float pointTolerance) const {
    // Points are tried first, so a pick near one reports it as first == second with u 0, even if
    // it also lies on a segment.
    const int n = getNumPoints();
    for (int i = 0; i < n; ++i) {
        if (points[i]->getPoint().equals(p, pointTolerance)) {
            first = second = i;
            u = 0;
            return true;
        }
    }
    auto* coord = field<SoMFVec3f>("coord");
    if (coord == nullptr || n == 0) return false;
    const int vertices = coord->getNum();
    const int edges = isClosed() ? vertices : vertices - 1;
    for (int k = 0; k < edges; ++k) {
        const SbVec3f a = (*coord)[k];
        const SbVec3f b = (*coord)[(k + 1) % vertices];
        if (a == b) continue;
        const SbVec3f c = SbLine(a, b).getClosestPoint(p);
        if (!c.equals(p, lineTolerance)) continue;
        float f;
        if (a[0] != b[0])
            f = (c[0] - a[0]) / (b[0] - a[0]);
        else if (a[1] != b[1])
            f = (c[1] - a[1]) / (b[1] - a[1]);
        else
            continue;
        if (!(f > 0 && f < 1)) continue;
        // Finds which segment owns drawn edge k and where on it the pick lies. With a straight
        // segment 0 and a curved segment 1 of 4 facets, edge 3 is piece 2 of segment 1, and
        // halfway along it u is 2/4 + 0.5/4 = 0.625.
        int base = 0;
        for (int i = 0; i < segmentCount(); ++i) {
            const bool curved = isCurved(i);
            const int span = curved ? getNumFacets() : 1;
            if (k < base + span) {
                first = i;
                second = (i + 1) % n;
                const float facets = static_cast<float>(getNumFacets());
                u = curved ? static_cast<float>(k - base) / facets + f / facets : f;
                return true;
            }
            base += span;
        }
    }
    return false;
}

bool KxPathAsset::findClosePoint(const SbVec3f& p, int& first, int& second, float lineTolerance,
                                 float pointTolerance) const {
    float u = 0;
    return pickSegment(p, first, second, u, lineTolerance, pointTolerance);
}

bool KxPathAsset::findCloseControlPoint(const SbVec3f& p, int& index, float tolerance) const {
    for (int i = 0; i < getNumPoints(); ++i) {
        if (points[i]->getPoint().equals(p, tolerance)) {
            index = i;
            return true;
        }
    }
    return false;
}

// Only visible handles can be hit, and the first match in path order wins, left before right on
// the same point.
bool KxPathAsset::findCloseHandle(const SbVec3f& p, int& index, int& which, float tolerance) const {
    for (int i = 0; i < getNumPoints(); ++i) {
        const KxPathPoint* pt = points[i];
        if (pt->hasVisibleLeftHandle() && pt->getLeftHandle().equals(p, tolerance)) {
            index = i, which = 1;
            return true;
        }
        if (pt->hasVisibleRightHandle() && pt->getRightHandle().equals(p, tolerance)) {
            index = i, which = 2;
            return true;
        }
    }
    return false;
}

// Splits the segment under p while keeping its shape, and inserts the new point, which the path
// then owns. oldRight and oldLeft receive the former control points, but only for a curved
// segment. The caller still has to run updatePath and reparamPath. Null means that p hit no
// segment or lies on an existing point.
KxPathPoint* KxPathAsset::subdivideAtPoint(const SbVec3f& p, SbVec3f& oldRight, SbVec3f& oldLeft) {
    int first = 0, second = 0;
    float u = 0;
    if (!pickSegment(p, first, second, u, 0.001f, 0.001f) || first == second) return nullptr;
    SbVec3f c[4];
    controlPoints(first, c, false);
    KxPathPoint* start = points[first];
    KxPathPoint* end = points[second];
    KxPathPoint* added;
    if (isCurved(first)) {
        oldRight = c[1];
        oldLeft = c[2];
        // Repeated interpolation yields the handles of both halves as well as the point. Along one
        // axis, control points 0 0 8 8 at u 0.5 give q values 0 4 8, r values 2 6 and the new
        // point 4.
        const SbVec3f q0 = lerp(c[0], c[1], u), q1 = lerp(c[1], c[2], u), q2 = lerp(c[2], c[3], u);
        const SbVec3f r0 = lerp(q0, q1, u), r1 = lerp(q1, q2, u);
        added = new KxPathPoint(lerp(r0, r1, u));
        added->setLeftHandle(r0);
        added->setRightHandle(r1);
        // A missing handle counts as lying on its own point, so q0 or q2 falls on that point too
        // and there is nothing to store.
        if (start->hasRightHandle()) start->setRightHandle(q0);
        if (end->hasLeftHandle()) end->setLeftHandle(q2);
    } else {
        added = new KxPathPoint(lerp(c[0], c[3], u));
    }
    // For the closing segment, first + 1 is the number of points, so the new one goes at the end
    // of the list.
    insertPoint(added, first + 1);
    return added;
}

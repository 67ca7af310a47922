/*
 * Sweeps a 2D cross-section along a 3D spine into a triangle mesh with optional flat caps, and
 * hands it to the renderer as an indexed face set. Both the bounding box and the render build go
 * through ensureSwept(), which runs sweep() at most once until an event clears swept_. A sweep
 * checks the counts, places one ring of points for each spine point using the planes from
 * spinePlanes(), then joins the rings by index. The ring layout, with point j of ring i at i * c +
 * j, is shared by the point and index steps and must match in both.
 */
#include <playercore/YpExtrusion.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpNodeClass.h>

#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

namespace {
constexpr uint32_t kMsgBadScale = 0x400004F8;
constexpr uint32_t kMsgTooLarge = 0x80000F10;

const KqrVec3f kZero(0, 0, 0);

KqrVec3f unit(KqrVec3f v) {
    v.normalize();
    return v;
}

// The rotation whose rows are the plane's axes: local (x, 0, z) lies at
// x·X + z·Z.
KqrMatrix frame(const KqrVec3f& x, const KqrVec3f& y, const KqrVec3f& z) {
    // Vectors are multiplied from the left as rows, so a local (1, 0, 0) comes out as the first
    // row, x.
    return KqrMatrix(x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1);
}

// The rotation that turns +Y into the direction (none for a zero one).
KqrMatrix turnYTo(const KqrVec3f& direction) {
    KqrMatrix m;
    if (direction != kZero) KqrRotation(KqrVec3f(0, 1, 0), unit(direction)).getValue(m);
    return m;
}

// The first frame of a spine of three points or more: from the closing
// points of a closed spine, else from the first bend. False when the spine
// has no bend (every frame is then `straight`).
bool firstFrame(const std::vector<KqrVec3f>& s, bool closed, KqrVec3f& x, KqrVec3f& y, KqrVec3f& z,
                KqrMatrix& straight) {
    // n is the index of the last point, which in a closed spine repeats point 0; the neighbours of
    // the seam are therefore s[1] and s[n - 1].
    const size_t n = s.size() - 1;
    if (closed) {
        // The cross product is zero when the seam and its two neighbours lie on one line. The
        // search for a first bend below then serves the closed spine too.
        z = (s[1] - s[0]).cross(s[n - 1] - s[0]);
        if (z != kZero) {
            z.normalize();
            // A plane normal has two possible signs; choosing the one with z.z >= 0 settles which
            // way the first ring faces, and later rings follow it.
            if (z.z < 0) z.negate();
            x = unit((s[1] - s[n - 1]).cross(z));
            // x is perpendicular to both z and the chord past the seam, so z cross x points along
            // that chord, in the direction of travel.
            y = z.cross(x);
            return true;
        }
    }
    size_t k = 1;
    while (k <= n && s[k] == s[0]) ++k;
    if (k > n) return false;  // every point alike: no rotation
    // Leading duplicates of s[0] have been skipped, so this difference has a length and gives the
    // direction of the first real segment.
    y = unit(s[k] - s[0]);
    z = kZero;
    // Walks forward until some point leaves the line of the first segment. For (0,0,0), (0,1,0),
    // (0,2,0), (1,2,0) the point at i = 2 gives zero and the one at i = 3 gives a z along the Z
    // axis.
    for (size_t i = k + 1; i <= n && z == kZero; ++i)
        z = unit(s[i] - s[k]).cross(unit(s[0] - s[k]));
    if (z == kZero) {
        // A straight spine has no bend to define z, so one shortest turn of +Y onto its direction
        // serves every ring.
        straight = turnYTo(y);
        return false;
    }
    z.normalize();
    if (z.z < 0) z.negate();
    x = y.cross(z);
    return true;
}

// The spine-aligned cross-section plane at every spine point.
std::vector<KqrMatrix> spinePlanes(const std::vector<KqrVec3f>& s) {
    std::vector<KqrMatrix> planes(s.size());
    if (s.size() < 2) return planes;
    if (s.size() == 2) {
        // Two points can't bend, so both ends share the plane perpendicular to the segment.
        planes[0] = planes[1] = turnYTo(s[1] - s[0]);
        return planes;
    }
    const size_t n = s.size() - 1;
    const bool closed = s[0] == s[n];
    KqrVec3f x, y, z;
    KqrMatrix straight;
    if (!firstFrame(s, closed, x, y, z, straight)) {
        std::fill(planes.begin(), planes.end(), straight);
        return planes;
    }
    planes[0] = frame(x, y, z);
    // Carries the last z forward, both as the substitute on straight stretches and as the
    // reference for the sign of the next one.
    KqrVec3f previousZ = z;
    for (size_t i = 1; i < n; ++i) {
        // b points back to the previous point and o ahead to the next. On a straight run they are
        // opposite, with a dot product near -1; on a sharp fold back it is near +1. fabs() catches
        // both cases, where the cross product is too small to give a steady direction.
        const KqrVec3f b = unit(s[i - 1] - s[i]);
        const KqrVec3f o = unit(s[i + 1] - s[i]);
        z = o.cross(b);
        // Nearly straight, or a repeated point: keep the plane's turn.
        if (std::fabs(b.dot(o)) > 0.99f || z == kZero) z = previousZ;
        z.normalize();
        // Left and right bends give opposite normals. Without this flip the ring would turn half
        // way round between two neighbouring spine points and the side faces would cross.
        if (z.dot(previousZ) < 0) z.negate();
        // The chord between the neighbours sets the plane halfway through the bend. For (0,0,0),
        // (0,1,0), (1,1,0) with z = (0,0,1), d is (1,1,0), x becomes (0.71,-0.71,0) and y becomes
        // (0.71,0.71,0), a mitre at 45 degrees. When the neighbours coincide d is zero and x stays
        // as the previous ring left it.
        const KqrVec3f d = s[i + 1] - s[i - 1];
        if (d != kZero) {
            const KqrVec3f across = unit(unit(d).cross(z));
            if (across != kZero) x = across;
        }
        y = z.cross(x);
        planes[i] = frame(x, y, z);
        previousZ = z;
    }
    if (closed) {
        // The two seam rings must coincide exactly, so the first plane is copied, not computed
        // again.
        planes[n] = planes[0];
    } else {
        // The last ring faces along the final segment. If that segment has no length, y still
        // holds the direction of the plane before it.
        if (s[n] != s[n - 1]) y = s[n] - s[n - 1];
        y.normalize();
        z = previousZ;
        x = y.cross(z);
        planes[n] = frame(x, y, z);
    }
    return planes;
}

// Cumulative lengths along a polyline, divided by the total when it is
// not 0.
std::vector<float> lengthsAlong(const float* p, size_t count, int dims) {
    std::vector<float> along(count, 0.0f);
    // Summed in double so that many short segments don't lose precision. The square -1..1, walked
    // as five points, gives lengths 0, 2, 4, 6, 8 and so 0, 0.25, 0.5, 0.75, 1.
    double total = 0;
    for (size_t i = 1; i < count; ++i) {
        double sum = 0;
        for (int k = 0; k < dims; ++k) {
            const double d = double(p[dims * i + k]) - double(p[dims * (i - 1) + k]);
            sum += d * d;
        }
        total += std::sqrt(sum);
        along[i] = float(total);
    }
    if (total > 0)
        for (float& v : along) v = float(v / total);
    return along;
}
}  // namespace

// The fields of one sweep with its counts in 64 bits: c cross-section
// points, s spine points, N = c·s points, m points to a cap.
struct YpExtrusion::Sweep {
    const float* crossSection;
    int64_t c;
    const float* spine;
    int64_t s;
    const float* scale;
    int scaleCount;
    const float* orientation;
    int orientationCount;
    bool beginCap, endCap, closedCrossSection;

    int64_t points() const { return c * s; }
    // A closed cross-section ends with a copy of its first point, which a cap must not use as a
    // corner of its own: five points for a square give m = 4.
    int64_t m() const { return closedCrossSection ? c - 1 : c; }
    // Caps need points and a cap of at least one corner.
    bool caps() const { return (beginCap || endCap) && s > 0 && m() > 0; }
    int64_t capTexCoords() const { return (beginCap ? c : 0) + (endCap ? c : 0); }
    // Each quad takes eight entries, two triangles of three indices and a -1. Five cross-section
    // points on two spine points give 8 * 4 * 1 = 32.
    int64_t sideEntries() const { return c >= 2 && s >= 2 ? 8 * (c - 1) * (s - 1) : 0; }
    // A cap lists its m corners, the first corner again and a -1, hence m + 2. These counts must
    // agree with what buildIndices() appends.
    int64_t capEntries() const {
        return caps() ? ((beginCap ? 1 : 0) + (endCap ? 1 : 0)) * (m() + 2) : 0;
    }
    // Every list fits the back-end's 32-bit counts.
    bool fits() const {
        return 3 * points() <= INT32_MAX && 2 * (points() + capTexCoords()) <= INT32_MAX &&
               sideEntries() + capEntries() <= INT32_MAX;
    }
};

const YpNodeClass& YpExtrusion::nodeClass() {
    // The default texts describe a closed 2 by 2 square swept from y = 0 to y = 1, capped at both
    // ends.
    static const YpNodeClass c(
        "YpExtrusion", ypNodeClassGuid(0x7C), &YpGeometryNode::nodeClass(),
        {
            {"set_crossSection", kYpMFVec2f, kYpKindEventIn, nullptr},
            {"set_orientation", kYpMFRotation, kYpKindEventIn, nullptr},
            {"set_scale", kYpMFVec2f, kYpKindEventIn, nullptr},
            {"set_spine", kYpMFVec3f, kYpKindEventIn, nullptr},
            {"beginCap", kYpSFBool, kYpKindField, "TRUE"},
            {"ccw", kYpSFBool, kYpKindField, "TRUE"},
            {"convex", kYpSFBool, kYpKindField, "TRUE"},
            {"creaseAngle", kYpSFFloat, kYpKindField, "0"},
            {"crossSection", kYpMFVec2f, kYpKindField, "1 1 1 -1 -1 -1 -1 1 1 1"},
            {"endCap", kYpSFBool, kYpKindField, "TRUE"},
            {"orientation", kYpMFRotation, kYpKindField, "0 0 1 0"},
            {"scale", kYpMFVec2f, kYpKindField, "1 1"},
            {"solid", kYpSFBool, kYpKindField, "TRUE"},
            {"spine", kYpMFVec3f, kYpKindField, "0 0 0 0 1 0"},
        });
    return c;
}

YpNode* YpExtrusion::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpExtrusion>(block, type, scene);
}

YpNode* createYpExtrusion(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpExtrusion::create(block, type, scene);
}

YpExtrusion::YpExtrusion(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpExtrusion::getTypeGuid() const { return nodeClass().getGuid(); }

int YpExtrusion::eventInChanged(int fieldIndex) {
    // Each pair names an event and the field that receives its value. sweep() reads the fields
    // alone, so the value has to be moved over before the next sweep.
    static const int events[][2] = {{kSetCrossSection, kCrossSection},
                                    {kSetOrientation, kOrientation},
                                    {kSetScale, kScale},
                                    {kSetSpine, kSpine}};
    for (const auto& e : events) {
        if (fieldIndex == classFieldIndex(e[0])) takeEventValue(e[0], e[1]);
    }
    swept_ = false;
    childChanged(kAllChanged, this);
    requestRedraw();
    return 1;
}

void YpExtrusion::computeBoundingBox(YpBox3f& box) {
    // An empty sweep still holds one placeholder point in points_, so the count decides; without
    // this test the 1e30 limits or that placeholder would reach the box.
    if (!ensureSwept() || pointCount_ == 0) return;
    float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < size_t(3 * pointCount_); ++i) {
        low[i % 3] = std::min(low[i % 3], points_[i]);
        high[i % 3] = std::max(high[i % 3], points_[i]);
    }
    box.extendBy(low);
    box.extendBy(high);
}

// Remembers failure as well as success: a sweep that is too large warns once and isn't tried again
// until an event clears swept_.
bool YpExtrusion::ensureSwept() {
    if (!swept_) {
        sweepOk_ = sweep();
        swept_ = true;
    }
    return sweepOk_;
}

bool YpExtrusion::sweep() {
    YpMFVec2f* crossSection = listField<YpMFVec2f>(this, kCrossSection);
    YpMFVec3f* spine = listField<YpMFVec3f>(this, kSpine);
    YpMFVec2f* scale = listField<YpMFVec2f>(this, kScale);
    YpMFRotation* orientation = listField<YpMFRotation>(this, kOrientation);
    const float* cs = crossSection->getValues();
    const int c = crossSection->getCount();
    // The initialisers follow the member order of Sweep. It borrows the fields' arrays for the
    // length of this call; the last member compares the end points exactly, with c > 0 guarding
    // the access.
    const Sweep s{cs,
                  c,
                  spine->getValues(),
                  spine->getCount(),
                  scale->getValues(),
                  scale->getCount(),
                  orientation->getValues(),
                  orientation->getCount(),
                  boolField(this, kBeginCap),
                  boolField(this, kEndCap),
                  c > 0 && cs[0] == cs[2 * (c - 1)] && cs[1] == cs[2 * (c - 1) + 1]};
    // Cleared first and set again only after every step has succeeded, so a failure leaves a count
    // of 0.
    pointCount_ = 0;
    // Counts are products of file values: checked before anything is made.
    if (!s.fits()) {
        nodeWarning(kMsgTooLarge,
                    "Extrusion has too many points (%d cross-section points x %d spine points)",
                    int(s.c), int(s.s));
        return false;
    }
    try {
        // At least one element is allocated even when there are no points. The zero fill also
        // supplies the texture coordinates of caps that sweepPoints() leaves unwritten.
        points_.assign(size_t(3 * std::max<int64_t>(s.points(), 1)), 0.0f);
        texCoords_.assign(size_t(2 * std::max<int64_t>(s.points() + s.capTexCoords(), 1)), 0.0f);
        index_.clear();
        index_.reserve(size_t(s.sideEntries() + s.capEntries()));
        // Left empty when there are no caps, which tells build() to use index_ for the texture
        // coordinates too.
        texIndex_.clear();
        sweepPoints(s);
        buildIndices(s);
        pointCount_ = int32_t(s.points());
    } catch (const std::bad_alloc&) {
        nodeWarning(kMsgTooLarge,
                    "Extrusion has too many points (%d cross-section points x %d spine points)",
                    int(s.c), int(s.s));
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<float>().swap(points_);
        std::vector<float>().swap(texCoords_);
        std::vector<int32_t>().swap(index_);
        std::vector<int32_t>().swap(texIndex_);
        pointCount_ = 0;
        return false;
    }
    return true;
}

void YpExtrusion::sweepPoints(const Sweep& s) {
    std::vector<KqrVec3f> spine(size_t(s.s));
    for (size_t i = 0; i < spine.size(); ++i) spine[i].setValue(s.spine + 3 * i);
    const std::vector<KqrMatrix> planes = spinePlanes(spine);
    const std::vector<float> u = lengthsAlong(s.crossSection, size_t(s.c), 2);
    const std::vector<float> v = lengthsAlong(s.spine, size_t(s.s), 3);
    for (int64_t i = 0; i < s.s; ++i) {
        float sx = 1, sz = 1;
        if (s.scaleCount > 0) {
            // A list shorter than the spine repeats its last entry: with two scales and four spine
            // points, points 1, 2 and 3 use entry 1. Orientations follow the same rule.
            const float* e = s.scale + 2 * std::min<int64_t>(i, s.scaleCount - 1);
            sx = e[0];
            sz = e[1];
        }
        // A scale below 0 (or NaN) sweeps as 1.
        for (float* f : {&sx, &sz}) {
            if (*f >= 0) continue;
            nodeInfo(kMsgBadScale, "Extrusion scale is %f. It must be greater than or equal to 0.0",
                     double(*f));
            *f = 1;
        }
        KqrMatrix turn;
        if (s.orientationCount > 0)
            KqrRotation(s.orientation + 4 * std::min<int64_t>(i, s.orientationCount - 1))
                .getValue(turn);
        // With row vectors the leftmost matrix acts first: scale in the cross-section's own axes,
        // then the orientation, then the turn into the spine's plane. Another order would skew or
        // misplace the ring.
        const KqrMatrix t =
            KqrMatrix(sx, 0, 0, 0, 0, 1, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1) * turn * planes[size_t(i)];
        for (int64_t j = 0; j < s.c; ++j) {
            KqrVec3f p(s.crossSection[2 * j], 0, s.crossSection[2 * j + 1]);
            t.multDirMatrix(p, p);
            // The matrix holds no translation, so the ring is moved to its spine point here.
            p += spine[size_t(i)];
            std::copy(p.getValue(), p.getValue() + 3, &points_[size_t(3 * (i * s.c + j))]);
            texCoords_[size_t(2 * (i * s.c + j))] = u[size_t(j)];
            texCoords_[size_t(2 * (i * s.c + j) + 1)] = v[size_t(i)];
        }
    }
    // Cap texture coordinates: the cross-section's extent mapped to the unit
    // square, for caps with area.
    if (!s.caps() || s.c <= 2 || (s.closedCrossSection && s.c <= 3)) return;
    float low[2] = {s.crossSection[0], s.crossSection[1]}, high[2] = {low[0], low[1]};
    for (int64_t j = 1; j < s.c; ++j) {
        for (int k = 0; k < 2; ++k) {
            low[k] = std::min(low[k], s.crossSection[2 * j + k]);
            high[k] = std::max(high[k], s.crossSection[2 * j + k]);
        }
    }
    // A cross-section without extent on one axis divides by 1, not by zero.
    const float width = high[0] > low[0] ? high[0] - low[0] : 1;
    const float depth = high[1] > low[1] ? high[1] - low[1] : 1;
    // Cap coordinates begin after the N side pairs, where buildIndices() expects them. For the
    // default square, corner (1, 1) maps to (1, 0) and (-1, -1) to (0, 1); the second axis is
    // reversed.
    float* out = &texCoords_[size_t(2 * s.points())];
    for (int64_t j = 0; j < s.m(); ++j) {
        *out++ = (s.crossSection[2 * j] - low[0]) / width;
        *out++ = 1 - (s.crossSection[2 * j + 1] - low[1]) / depth;
    }
}

void YpExtrusion::buildIndices(const Sweep& s) {
    // Two triangles for each quad between neighbouring rings.
    for (int64_t i = 0; i + 1 < s.s; ++i) {
        for (int64_t j = 0; j + 1 < s.c; ++j) {
            // a and a + 1 lie on this ring, a + c and a + c + 1 on the next. With c = 5 the first
            // quad becomes 0 1 5 -1 and 1 6 5 -1, both wound the same way.
            const int32_t a = int32_t(i * s.c + j), c = int32_t(s.c);
            for (int32_t e : {a, a + 1, a + c, -1, a + 1, a + c + 1, a + c, -1})
                index_.push_back(e);
        }
    }
    if (!s.caps()) return;
    // Side faces use one index for position and texture, but a cap corner has its own texture
    // coordinate, so the lists part here. Both must keep their -1 entries at the same positions.
    texIndex_ = index_;
    const int32_t m = int32_t(s.m());
    const int32_t n = int32_t(s.points());
    const int32_t last = int32_t(s.points() - s.c);
    // The begin cap turns the other way: vertex 0, then the others backwards.
    if (s.beginCap) {
        // For the default shape, with m = 4 and N = 10, this adds 0 3 2 1 0 -1 to the points and
        // 10 13 12 11 10 -1 to the texture list.
        index_.push_back(0);
        texIndex_.push_back(n);
        for (int32_t k = m - 1; k >= 1; --k) {
            index_.push_back(k);
            texIndex_.push_back(n + k);
        }
        for (int32_t e : {0, -1}) index_.push_back(e);
        for (int32_t e : {n, -1}) texIndex_.push_back(e);
    }
    if (s.endCap) {
        // The end cap runs forwards over the last ring, 5 6 7 8 5 -1 in the same example. It reads
        // the same texture block from n as the begin cap.
        for (int32_t k = 0; k < m; ++k) {
            index_.push_back(last + k);
            texIndex_.push_back(n + k);
        }
        for (int32_t e : {last, -1}) index_.push_back(e);
        for (int32_t e : {n, -1}) texIndex_.push_back(e);
    }
}

YpGeometryRenderObject* YpExtrusion::build(YpRenderAction* action, uint32_t) {
    invalidateBoundingBox();
    YpGeometryRenderObject* record = makeRecord(action);
    TeskFaceSet* faces = ensureFaceSet(record, action);
    // Without a face set the sweep isn't started. Either failure still returns the record, marked
    // invalid.
    if (!faces || !ensureSwept()) {
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    record->kind = YpGeometryRenderObject::kFaces;
    giveArray(faces, &TeskFaceSet::setCoords, action, TESK_COORD_ARRAY, points_.data(),
              pointCount_);
    giveArray(faces, &TeskFaceSet::setTexCoords, action, TESK_TEXCOORD_ARRAY, texCoords_.data(),
              int32_t(texCoords_.size() / 2));
    const std::vector<int32_t>& texIndex = texIndex_.empty() ? index_ : texIndex_;
    faces->setCoordIndex(index_.data(), int32_t(index_.size()));
    faces->setTexCoordIndex(texIndex.data(), int32_t(texIndex.size()));
    faces->setCreaseAngle(floatField(this, kCreaseAngle));
    faces->setFlags(TESK_FACE_NORMAL_PER_VERTEX | (boolField(this, kSolid) ? TESK_FACE_SOLID : 0) |
                        (boolField(this, kCcw) ? TESK_FACE_CCW : 0) |
                        (boolField(this, kConvex) ? TESK_FACE_CONVEX : 0),
                    0x1F);
    return record;
}

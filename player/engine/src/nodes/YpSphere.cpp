#include <playercore/YpSphere.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpCollisionAction.h>
#include <playercore/YpNodeClass.h>

#include <portmath/KqrVec3f.h>

#include <array>
#include <cmath>
#include <map>

namespace {
constexpr uint32_t kMsgBadSphere = 0x800005D5;
constexpr int kDivisions = 5;
constexpr int kDistinct = 4 * kDivisions * kDivisions + 2;  // 102 points
constexpr int kSeam = 2 * kDivisions - 1;                   // points strictly between the poles
constexpr int kPoints = kDistinct + kSeam + 4;              // seam and poles repeated: 115
constexpr int kTexCoords = kDistinct + kSeam + 8;           // four per pole: 119
constexpr int kTriangles = 8 * kDivisions * kDivisions;     // 200
constexpr int kIndexCount = 4 * kTriangles;

using Lattice = std::array<int, 3>;  // |x| + |y| + |z| = kDivisions

// The unit sphere: points double as normals. Texture s runs once around y
// from the back (-z), where the seam's points appear with s 0 and 1; each
// pole has one texture coordinate per quadrant, at the quadrant's middle.
struct SphereTables {
    float points[kPoints * 3];
    float texCoords[kTexCoords * 2];
    int32_t coordIndex[kIndexCount];
    int32_t texCoordIndex[kIndexCount];

    std::map<Lattice, int> ids;
    std::map<Lattice, int> seamIds;
    int32_t* c = coordIndex;
    int32_t* t = texCoordIndex;

    SphereTables() {
        for (int face = 0; face < 8; ++face)
            addFace(face & 1 ? -1 : 1, face & 2 ? -1 : 1, face & 4 ? -1 : 1);
    }

    static KqrVec3f unit(const Lattice& p) {
        KqrVec3f v{float(p[0]), float(p[1]), float(p[2])};
        v.normalize();
        return v;
    }
    void setTexCoord(int i, double s, double tc) {
        texCoords[2 * i] = float(s);
        texCoords[2 * i + 1] = float(tc);
    }
    // Point and texture coordinate i of a lattice point, made on first use.
    int idOf(const Lattice& p) {
        auto found = ids.find(p);
        if (found != ids.end()) return found->second;
        const int i = int(ids.size());
        ids[p] = i;
        const KqrVec3f v = unit(p);
        setPoint(i, v);
        double s = 0.75 - std::atan2(double(v.z), double(v.x)) / (2 * M_PI);
        s -= std::floor(s);
        setTexCoord(i, s, 0.5 + std::asin(double(v.y)) / M_PI);
        return i;
    }
    void setPoint(int i, const KqrVec3f& v) {
        points[3 * i] = v.x;
        points[3 * i + 1] = v.y;
        points[3 * i + 2] = v.z;
    }
    // The repeat of a seam point, whose texture coordinate has s = 1.
    int seamIdOf(const Lattice& p) {
        auto found = seamIds.find(p);
        if (found != seamIds.end()) return found->second;
        const int i = kDistinct + int(seamIds.size());
        seamIds[p] = i;
        setPoint(i, unit(p));
        const int own = idOf(p);
        setTexCoord(i, 1.0, texCoords[2 * own + 1]);
        return i;
    }
    // Vertex and texture coordinate of a corner in the face of octant
    // (sx, sz).
    std::array<int, 2> corner(const Lattice& p, int sx, int sz) {
        const int quadrant = sx > 0 ? (sz > 0 ? 0 : 1) : (sz > 0 ? 3 : 2);
        if (p[0] == 0 && p[2] == 0) {
            const int pole = p[1] > 0 ? 0 : 1;
            const int own = idOf(p);
            // The two repeats of each pole serve two of its quadrants.
            const int vertex = quadrant < 2 ? own : kDistinct + kSeam + 2 * pole + quadrant - 2;
            if (vertex != own) setPoint(vertex, unit(p));
            const int tex = kDistinct + kSeam + 4 * pole + quadrant;
            static const double middle[4] = {0.625, 0.875, 0.125, 0.375};
            setTexCoord(tex, middle[quadrant], pole == 0 ? 1.0 : 0.0);
            return {vertex, tex};
        }
        // Beside +x, the seam is the end of the texture.
        if (p[0] == 0 && p[2] < 0 && sx > 0) {
            const int i = seamIdOf(p);
            return {i, i};
        }
        const int i = idOf(p);
        return {i, i};
    }
    void addTriangle(Lattice a, Lattice b, Lattice q, int sx, int sz) {
        // Counter-clockwise seen from outside.
        const KqrVec3f pa = unit(a), pb = unit(b), pq = unit(q);
        if ((pb - pa).cross(pq - pa).dot(pa + pb + pq) < 0) std::swap(b, q);
        for (const Lattice& p : {a, b, q}) {
            const std::array<int, 2> i = corner(p, sx, sz);
            *c++ = i[0];
            *t++ = i[1];
        }
        *c++ = -1;
        *t++ = -1;
    }
    void addFace(int sx, int sy, int sz) {
        const int n = kDivisions;
        auto at = [&](int i, int j) { return Lattice{sx * i, sy * j, sz * (n - i - j)}; };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; i + j < n; ++j) {
                addTriangle(at(i, j), at(i + 1, j), at(i, j + 1), sx, sz);
                if (i + j < n - 1)
                    addTriangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), sx, sz);
            }
        }
    }
};

const SphereTables& tables() {
    static const SphereTables t;
    return t;
}

void reportRadius(float radius) {
    nodeWarning(kMsgBadSphere, "Sphere has invalid radius (%f)", double(radius));
}
}  // namespace

const YpNodeClass& YpSphere::nodeClass() {
    static const YpNodeClass c("YpSphere", ypNodeClassGuid(0x61), &YpGeometryNode::nodeClass(),
                               {{"radius", kYpSFFloat, kYpKindField, "1"}});
    return c;
}

YpNode* YpSphere::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpSphere>(block, type, scene);
}

YpNode* createYpSphere(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpSphere::create(block, type, scene);
}

YpSphere::YpSphere(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpSphere::getTypeGuid() const { return nodeClass().getGuid(); }

void YpSphere::computeBoundingBox(YpBox3f& box) {
    const float r = floatField(this, kRadius);
    if (!(r > 0)) {
        if (!record_) reportRadius(r);
        return;
    }
    const float high[3] = {r, r, r};
    const float low[3] = {-r, -r, -r};
    box.extendBy(high);
    box.extendBy(low);
}

YpGeometryRenderObject* YpSphere::build(YpRenderAction* action, uint32_t) {
    if (record_) return record_;
    YpGeometryRenderObject* record = makeRecord(action);
    const float r = floatField(this, kRadius);
    if (!(r > 0)) {
        reportRadius(r);
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    const SphereTables& t = tables();
    const float* points = t.points;
    if (r != 1) {
        if (scaledPoints_.empty()) {
            scaledPoints_.assign(t.points, t.points + kPoints * 3);
            for (float& v : scaledPoints_) v *= r;
        }
        points = scaledPoints_.data();
    }
    buildPrimitive(record, action,
                   {points, kPoints, t.points, kPoints, t.texCoords, kTexCoords, t.coordIndex,
                    t.coordIndex, t.texCoordIndex, kIndexCount});
    return record;
}

void YpSphere::collide(YpCollisionAction* action) {
    const float r = floatField(this, kRadius);
    if (r > 0) action->collideSphere(r);
}

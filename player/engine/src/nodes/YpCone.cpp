/*
 * Supplies the geometry of a cone centred on the origin, with its apex up and its base a ring of
 * 16 points. One shared table holds the unit cone; build uses it directly for radius 1 and height
 * 2, and otherwise makes scaled points and fresh normals. The index lists put the side first and
 * the bottom last, so leaving out either part only means passing a different range. An invalid
 * size adds nothing to the bounding box and marks the record invalid.
 */
#include <playercore/YpCone.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"
#include "PrimitiveRing.h"

#include <playercore/YpNodeClass.h>

#include <cmath>

namespace {
constexpr uint32_t kMsgBadCone = 0x800005C5;
constexpr int kPoints = 17;      // the ring and the apex
// Normal 32 is the bottom's, after the 32 for the side.
constexpr int kNormals = 33;     // two per side triangle, one for the bottom
constexpr int kTexCoords = 49;   // apex row, base row, bottom disc
// 16 triangles of three indices and a -1 make 64 entries; the bottom adds 16 and a closing -1.
constexpr int kIndexCount = 81;  // 16 side triangles, then the bottom
constexpr int kSideEntries = 64;

// The unit cone (radius 1, height 2), made on first use.
struct ConeTables {
    float points[kPoints * 3];
    float normals[kNormals * 3];
    float texCoords[kTexCoords * 2];
    int32_t coordIndex[kIndexCount];
    int32_t normalIndex[kIndexCount];
    int32_t texCoordIndex[kIndexCount];

    ConeTables() {
        for (int k = 0; k < kRingPoints; ++k) setPoint(k, -ringSin(k), -1, -ringCos(k));
        setPoint(16, 0, 1, 0);
        fillNormals(normals, 1, 2);
        // The apex is one point but has a texture coordinate per triangle, set halfway between the
        // two base corners so the image is not skewed.
        for (int k = 0; k < kRingPoints; ++k) setTexCoord(k, (k + 0.5f) / 16, 1);
        // The base row has 17 entries for 16 points, because the seam point needs s = 0 for the
        // first triangle and s = 1 for the last.
        for (int k = 16; k <= 32; ++k) setTexCoord(k, (k - 16) / 16.0f, 0);
        for (int k = 0; k < kRingPoints; ++k)
            setTexCoord(33 + k, 0.5f - 0.5f * ringSin(k), 0.5f - 0.5f * ringCos(k));
        int32_t* c = coordIndex;
        int32_t* n = normalIndex;
        int32_t* t = texCoordIndex;
        for (int k = 0; k < kRingPoints; ++k) {
            // Points and normals wrap round but texture coordinates do not. The last triangle, k =
            // 15, uses points 15, 0, 16, normals 30, 0, 31 and texture coordinates 31, 32, 15.
            const int next = (k + 1) % kRingPoints;
            for (int32_t v : {k, next, 16, -1}) *c++ = v;
            for (int32_t v : {2 * k, 2 * next, 2 * k + 1, -1}) *n++ = v;
            for (int32_t v : {16 + k, 17 + k, k, -1}) *t++ = v;
        }
        // Runs backwards so that the polygon's winding faces down, opposite to the way the side
        // goes round.
        for (int k = 15; k >= 0; --k) {
            *c++ = k;
            *n++ = 32;
            *t++ = 33 + k;
        }
        *c = *n = *t = -1;
    }
    void setPoint(int i, float x, float y, float z) {
        points[3 * i] = x;
        points[3 * i + 1] = y;
        points[3 * i + 2] = z;
    }
    void setTexCoord(int i, float s, float t) {
        texCoords[2 * i] = s;
        texCoords[2 * i + 1] = t;
    }
    // Side normals of a cone of radius r and height h: normal 2k at the
    // ring point, 2k + 1 halfway to the next; 32 points down.
    static void fillNormals(float* out, float r, float h) {
        // Scales the normals to unit length. For r = 3 and h = 4, l is 0.2, so each side normal
        // has 0.6 upwards and 0.8 outwards.
        const float l = 1 / std::sqrt(r * r + h * h);
        for (int k = 0; k < 2 * kRingPoints; ++k) {
            const float a = k / 2.0f;
            out[3 * k] = -h * l * ringSin(a);
            out[3 * k + 1] = r * l;
            out[3 * k + 2] = -h * l * ringCos(a);
        }
        // Index 32, the bottom's normal, so out needs room for 99 floats.
        out[96] = 0;
        out[97] = -1;
        out[98] = 0;
    }
};

const ConeTables& tables() {
    static const ConeTables t;
    return t;
}

// Written as negated tests so that NaN is rejected along with zero and negative values.
bool invalidSize(float radius, float height) { return !(radius > 0) || !(height > 0); }

void reportSize(float radius, float height) {
    nodeWarning(kMsgBadCone, "Cone has invalid radius (%f) or height (%f)", double(radius),
                double(height));
}
}  // namespace

const YpNodeClass& YpCone::nodeClass() {
    static const YpNodeClass c("YpCone", ypNodeClassGuid(0x4E), &YpGeometryNode::nodeClass(),
                               {
                                   {"bottomRadius", kYpSFFloat, kYpKindField, "1"},
                                   {"height", kYpSFFloat, kYpKindField, "2"},
                                   {"side", kYpSFBool, kYpKindField, "TRUE"},
                                   {"bottom", kYpSFBool, kYpKindField, "TRUE"},
                               });
    return c;
}

YpNode* YpCone::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpCone>(block, type, scene);
}

YpNode* createYpCone(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpCone::create(block, type, scene);
}

YpCone::YpCone(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpCone::getTypeGuid() const { return nodeClass().getGuid(); }

void YpCone::computeBoundingBox(YpBox3f& box) {
    const float r = floatField(this, kBottomRadius);
    const float h = floatField(this, kHeight);
    if (invalidSize(r, h)) {
        if (!record_) reportSize(r, h);
        return;
    }
    const bool side = boolField(this, kSide);
    if (!side && !boolField(this, kBottom)) return;
    // Without the side just the flat disc is left, so the top drops to the base: radius 2 and
    // height 6 give y from -3 to 3 with the side, and -3 alone without it.
    const float top[3] = {r, side ? h / 2 : -h / 2, r};
    const float bottom[3] = {-r, -h / 2, -r};
    box.extendBy(top);
    box.extendBy(bottom);
}

YpGeometryRenderObject* YpCone::build(YpRenderAction* action, uint32_t) {
    if (record_) return record_;
    YpGeometryRenderObject* record = makeRecord(action);
    const float r = floatField(this, kBottomRadius);
    const float h = floatField(this, kHeight);
    if (invalidSize(r, h)) {
        reportSize(r, h);
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    const ConeTables& t = tables();
    const float* points = t.points;
    const float* normals = t.normals;
    if (r != 1 || h != 2) {
        // Points and normals are filled together under this one test, so they must also be emptied
        // together.
        if (scaledPoints_.empty()) {
            scaledPoints_.assign(t.points, t.points + kPoints * 3);
            for (int i = 0; i < kPoints * 3; ++i)
                scaledPoints_[size_t(i)] *= i % 3 == 1 ? h / 2 : r;
            scaledNormals_.resize(kNormals * 3);
            // Normals cannot be scaled like points, as the slope depends on the ratio of radius to
            // height, so they are computed anew.
            ConeTables::fillNormals(scaledNormals_.data(), r, h);
        }
        points = scaledPoints_.data();
        normals = scaledNormals_.data();
    }
    // Side and bottom, the side's 64 entries, or the bottom's last 17.
    const bool side = boolField(this, kSide);
    const bool bottom = boolField(this, kBottom);
    // Side alone gives start 0 and count 64, bottom alone 64 and 17, both 0 and 81. With neither,
    // the count is 0.
    const int start = side ? 0 : kSideEntries;
    const int count = (side ? kSideEntries : 0) + (bottom ? kIndexCount - kSideEntries : 0);
    buildPrimitive(record, action,
                   {points, kPoints, normals, kNormals, t.texCoords, kTexCoords,
                    t.coordIndex + start, t.normalIndex + start, t.texCoordIndex + start, count});
    return record;
}

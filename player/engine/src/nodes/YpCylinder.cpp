/*
 * Draws a cylinder from one set of unit tables and adds its extent to a bounding box. build picks
 * a run of ready-made index entries for the parts that are switched on, scales the unit points if
 * the size isn't the default, and hands both to buildPrimitive. The finished record is kept and
 * returned by later calls. The tables are shared by every cylinder, while the scaled points belong
 * to the node.
 */
#include <playercore/YpCylinder.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"
#include "PrimitiveRing.h"

#include <playercore/YpNodeClass.h>

#include <algorithm>

namespace {
constexpr uint32_t kMsgBadCylinder = 0x800005C6;
constexpr int kPoints = 32;       // bottom ring, then top ring
constexpr int kNormals = 18;      // the ring's directions, down, up
constexpr int kTexCoords = 50;    // side columns, then the discs
constexpr int kDiscEntries = 17;  // entries of one disc
constexpr int kSideEntries = 80;  // entries of the 16 side quads

// One list of each layout: A is bottom, side, top; B is top, bottom; C is
// the bottom alone.
struct Layouts {
    // build passes a start and a count, so each choice of parts has to be one unbroken run. A
    // serves the choices with the side (17 + 80 + 17 = 114 entries), B the top alone or both
    // discs, and C the bottom alone.
    int32_t a[kDiscEntries + kSideEntries + kDiscEntries];
    int32_t b[2 * kDiscEntries];
    int32_t c[kDiscEntries];

    // The parts of one of the three lists.
    void fill(const int32_t* bottom, const int32_t* side, const int32_t* top) {
        int32_t* p = std::copy(bottom, bottom + kDiscEntries, a);
        p = std::copy(side, side + kSideEntries, p);
        std::copy(top, top + kDiscEntries, p);
        // The inner copy runs first and returns the end of what it wrote, which is where the
        // bottom goes.
        std::copy(bottom, bottom + kDiscEntries, std::copy(top, top + kDiscEntries, b));
        std::copy(bottom, bottom + kDiscEntries, c);
    }
};

// The unit cylinder (radius 1, height 2), made on first use.
struct CylinderTables {
    float points[kPoints * 3];
    float normals[kNormals * 3];
    float texCoords[kTexCoords * 2];
    Layouts coordIndex, normalIndex, texCoordIndex;

    CylinderTables() {
        for (int k = 0; k < kRingPoints; ++k) {
            // Points 0 to 15 are the ring at y = -1 and 16 to 31 the ring at y = 1, so 16 + k lies
            // straight above k. The disc texture entries start after 34 side entries, hence the
            // offset of 68 floats.
            const float x = -ringSin(k), z = -ringCos(k);
            set(points, k, {x, -1, z});
            set(points, 16 + k, {x, 1, z});
            set(normals, k, {x, 0, z});
            set(texCoords + 68, k, {0.5f - 0.5f * ringSin(k), 0.5f - 0.5f * ringCos(k)});
        }
        set(normals, 16, {0, -1, 0});
        set(normals, 17, {0, 1, 0});
        // Sixteen quads need seventeen columns, because the seam is both u = 0 and u = 1.
        for (int k = 0; k <= 16; ++k) {
            set(texCoords, 2 * k, {k / 16.0f, 0});
            set(texCoords, 2 * k + 1, {k / 16.0f, 1});
        }
        int32_t bottom[3][kDiscEntries], side[3][kSideEntries], top[3][kDiscEntries];
        for (int k = 0; k < kRingPoints; ++k) {
            const int32_t next = (k + 1) % kRingPoints;
            // For k = 15 the points wrap round to 31, 15, 0, 16, but the texture entries go on to
            // 31, 30, 32, 33 and so end in the u = 1 column.
            const int32_t quad[3][5] = {{16 + k, k, next, 16 + next, -1},
                                        {k, k, next, next, -1},
                                        {2 * k + 1, 2 * k, 2 * k + 2, 2 * k + 3, -1}};
            // The bottom ring is walked backwards so that the disc faces down. 49 - k is 34 + (15
            // - k), the disc texture entry of the same ring point.
            const int32_t down[3] = {15 - k, 16, 49 - k};
            // The texture entries run backwards from the far side: k = 0 gives 42, k = 8 gives 34
            // and k = 9 gives 49. Adding 16 keeps the left side of % from going negative.
            const int32_t up[3] = {16 + k, 17, 34 + (8 - k + 16) % 16};
            for (int l = 0; l < 3; ++l) {
                std::copy(quad[l], quad[l] + 5, side[l] + 5 * k);
                bottom[l][k] = down[l];
                top[l][k] = up[l];
            }
        }
        // Each disc is one face, closed by -1 in all three lists.
        for (int l = 0; l < 3; ++l) bottom[l][16] = top[l][16] = -1;
        coordIndex.fill(bottom[0], side[0], top[0]);
        normalIndex.fill(bottom[1], side[1], top[1]);
        texCoordIndex.fill(bottom[2], side[2], top[2]);
    }
    // N is taken from the braced list, so i counts whole points, normals or texture pairs, not
    // floats.
    template <size_t N>
    static void set(float* table, int i, const float (&v)[N]) {
        std::copy(v, v + N, table + N * size_t(i));
    }
};

const CylinderTables& tables() {
    static const CylinderTables t;
    return t;
}

// Written with negated tests so that NaN, which fails every comparison, counts as invalid too.
bool invalidSize(float radius, float height) { return !(radius > 0) || !(height > 0); }

void reportSize(float radius, float height) {
    nodeWarning(kMsgBadCylinder, "Cylinder has invalid radius (%f) or height (%f)", double(radius),
                double(height));
}
}  // namespace

const YpNodeClass& YpCylinder::nodeClass() {
    static const YpNodeClass c("YpCylinder", ypNodeClassGuid(0x51), &YpGeometryNode::nodeClass(),
                               {
                                   {"bottom", kYpSFBool, kYpKindField, "TRUE"},
                                   {"height", kYpSFFloat, kYpKindField, "2"},
                                   {"radius", kYpSFFloat, kYpKindField, "1"},
                                   {"side", kYpSFBool, kYpKindField, "TRUE"},
                                   {"top", kYpSFBool, kYpKindField, "TRUE"},
                               });
    return c;
}

YpNode* YpCylinder::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpCylinder>(block, type, scene);
}

YpNode* createYpCylinder(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpCylinder::create(block, type, scene);
}

YpCylinder::YpCylinder(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpCylinder::getTypeGuid() const { return nodeClass().getGuid(); }

// A bad size leaves the box as it came. The warning is given only while there is no record, since
// build has already reported the size by then.
void YpCylinder::computeBoundingBox(YpBox3f& box) {
    const float r = floatField(this, kRadius);
    const float h = floatField(this, kHeight);
    if (invalidSize(r, h)) {
        if (!record_) reportSize(r, h);
        return;
    }
    const bool side = boolField(this, kSide);
    const bool top = boolField(this, kTop);
    const bool bottom = boolField(this, kBottom);
    // The whole height, the top disc alone, or the bottom disc (also when
    // nothing is drawn).
    float high = -h / 2, low = -h / 2;
    // With h = 2 and the top alone, both corners get y = 1 and the box is flat.
    if (side || (top && bottom))
        high = h / 2;
    else if (top)
        high = low = h / 2;
    const float upper[3] = {r, high, r};
    const float lower[3] = {-r, low, -r};
    box.extendBy(upper);
    box.extendBy(lower);
}

YpGeometryRenderObject* YpCylinder::build(YpRenderAction* action, uint32_t) {
    // The size and part fields are plain fields without events, so the record isn't rebuilt for
    // them. An invalid record is kept as well, which holds the warning to one per record.
    if (record_) return record_;
    YpGeometryRenderObject* record = makeRecord(action);
    const float r = floatField(this, kRadius);
    const float h = floatField(this, kHeight);
    if (invalidSize(r, h)) {
        reportSize(r, h);
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    const CylinderTables& t = tables();
    const float* points = t.points;
    if (r != 1 || h != 2) {
        // The unit points have y = -1 or 1, hence the factor h / 2: height 6 puts the rings at -3
        // and 3. The copy is filled only when empty, so it relies on radius and height staying the
        // same.
        if (scaledPoints_.empty()) {
            scaledPoints_.assign(t.points, t.points + kPoints * 3);
            for (int i = 0; i < kPoints * 3; ++i)
                scaledPoints_[size_t(i)] *= i % 3 == 1 ? h / 2 : r;
        }
        points = scaledPoints_.data();
    }
    const bool side = boolField(this, kSide);
    const bool top = boolField(this, kTop);
    const bool bottom = boolField(this, kBottom);
    // The count has to match the run that start picks. Side and top without the bottom give 80 +
    // 17 = 97 entries, beginning at entry 17 of A.
    const int count =
        (side ? kSideEntries : 0) + (bottom ? kDiscEntries : 0) + (top ? kDiscEntries : 0);
    // Where each list's entries start: which layout, and from which part.
    auto start = [&](const Layouts& l) -> const int32_t* {
        // The bottom comes first in A, so leaving it out means a later start, while leaving out
        // the top just ends the run sooner.
        if (side) return bottom ? l.a : l.a + kDiscEntries;
        // With all parts off this gives C, and the count is 0.
        return top ? l.b : l.c;
    };
    buildPrimitive(record, action,
                   {points, kPoints, t.normals, kNormals, t.texCoords, kTexCoords,
                    start(t.coordIndex), start(t.normalIndex), start(t.texCoordIndex), count});
    return record;
}

/*
 * Supplies the geometry of an axis-aligned box centred on the origin. Constant tables describe a
 * box of side 2, and build either passes them on as they are or scales the corners into scaled_.
 * Normals, texture coordinates and indices serve for every size, since scaling along the axes does
 * not tilt a face. A size that is not positive adds nothing to the bounding box and yields a
 * record marked invalid.
 */
#include <playercore/YpBox.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpNodeClass.h>

namespace {
constexpr uint32_t kMsgBadBoxSize = 0x80000627;

// The 2 × 2 × 2 box: corner c has x, y, z at +1 for its bits 0, 1, 2.
constexpr float kCorners[24] = {-1, -1, -1, 1, -1, -1, -1, 1, -1, 1, 1, -1,
                                -1, -1, 1,  1, -1, 1,  -1, 1, 1,  1, 1, 1};
// Faces -X, +X, -Y, +Y, -Z, +Z.
constexpr int32_t kCoordIndex[30] = {0, 4, 6, 2, -1, 5, 1, 3, 7, -1, 0, 1, 5, 4, -1,
                                     6, 7, 3, 2, -1, 1, 0, 2, 3, -1, 4, 5, 7, 6, -1};
constexpr float kNormals[18] = {-1, 0, 0, 1, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, -1, 0, 0, 1};
// Each face repeats its own normal at four corners, so edges stay sharp; the -1 entries line up
// with those in kCoordIndex.
constexpr int32_t kNormalIndex[30] = {0, 0, 0, 0, -1, 1, 1, 1, 1, -1, 2, 2, 2, 2, -1,
                                      3, 3, 3, 3, -1, 4, 4, 4, 4, -1, 5, 5, 5, 5, -1};
constexpr float kTexCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
// The order 0, 1, 3, 2 walks round the square, as kTexCoords lists it row by row. On the -X face,
// corners 0, 4, 6, 2 get (0 0), (1 0), (1 1), (0 1).
constexpr int32_t kTexCoordIndex[30] = {0, 1, 3, 2, -1, 0, 1, 3, 2, -1, 0, 1, 3, 2, -1,
                                        0, 1, 3, 2, -1, 0, 1, 3, 2, -1, 0, 1, 3, 2, -1};

// Not greater than 0 (NaN included).
bool invalidSize(const float* s) { return !(s[0] > 0) || !(s[1] > 0) || !(s[2] > 0); }

void reportSize(const float* s) {
    nodeWarning(kMsgBadBoxSize, "Box has invalid size (%g %g %g)", double(s[0]), double(s[1]),
                double(s[2]));
}
}  // namespace

const YpNodeClass& YpBox::nodeClass() {
    static const YpNodeClass c("YpBox", ypNodeClassGuid(0x49), &YpGeometryNode::nodeClass(),
                               {{"size", kYpSFVec3f, kYpKindField, "2 2 2"}});
    return c;
}

YpNode* YpBox::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpBox>(block, type, scene);
}

YpNode* createYpBox(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpBox::create(block, type, scene);
}

YpBox::YpBox(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpBox::getTypeGuid() const { return nodeClass().getGuid(); }

void YpBox::computeBoundingBox(YpBox3f& box) {
    const float* s = floatsField(this, kSize);
    if (invalidSize(s)) {
        // Once a record exists, build has already reported the size, so the warning is not
        // repeated.
        if (!record_) reportSize(s);
        return;
    }
    const float corner[3] = {s[0] / 2, s[1] / 2, s[2] / 2};
    const float opposite[3] = {-corner[0], -corner[1], -corner[2]};
    box.extendBy(corner);
    box.extendBy(opposite);
}

YpGeometryRenderObject* YpBox::build(YpRenderAction* action, uint32_t) {
    if (record_) return record_;
    YpGeometryRenderObject* record = makeRecord(action);
    const float* s = floatsField(this, kSize);
    if (invalidSize(s)) {
        reportSize(s);
        // The caller still gets a record, but one without an object and marked invalid.
        record->releaseObject();
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    const float half[3] = {s[0] / 2, s[1] / 2, s[2] / 2};
    const float* corners = kCorners;
    if (half[0] != 1 || half[1] != 1 || half[2] != 1) {
        // Filled just once while empty, so scaled_ has to be emptied if the size ever changes. A
        // size of 4 2 6 gives halves 2, 1, 3, and corner 7 becomes (2 1 3).
        if (scaled_.empty()) {
            scaled_.resize(24);
            for (int i = 0; i < 24; ++i) scaled_[size_t(i)] = kCorners[i] * half[i % 3];
        }
        corners = scaled_.data();
    }
    buildPrimitive(
        record, action,
        {corners, 8, kNormals, 6, kTexCoords, 4, kCoordIndex, kNormalIndex, kTexCoordIndex, 30});
    return record;
}

/*
 * Tests the shared geometry base through a minimal subclass, without a loaded scene. It covers how
 * changes and liveness reach the holders, and how the bounding box is cached until something
 * changes.
 */
#include "RecordingRender.h"

#include <gtest/gtest.h>

namespace {
// The smallest geometry: a box it counts the computations of.
class CountingGeometry : public YpGeometryNode {
public:
    CountingGeometry() : YpGeometryNode(nullptr, nullptr, nullptr) {}
    void computeBoundingBox(YpBox3f& box) override {
        // The counter shows whether the base class computed the box again or answered from its
        // cache.
        ++boxes;
        const float p[3] = {1, 2, 3};
        box.extendBy(p);
    }
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t) override {
        // Makes the record on the first build and returns the same one afterwards, whatever the
        // mask says.
        return record_ ? record_ : makeRecord(action);
    }
    int boxes = 0;
};

struct Masks : YpNodeAuditor {
    std::vector<uint32_t> seen;
    void childChanged(uint32_t mask, YpNode*) override { seen.push_back(mask); }
};
}  // namespace

TEST(YpGeometryNodeTest, HoldersHearOfInvalidationAndOfTheLastLiveHolderGoing) {
    CountingGeometry geometry;
    Masks holder;
    geometry.addHolder(&holder);
    // Never built: invalidation still tells the holders.
    geometry.invalidateCache();
    EXPECT_EQ(holder.seen, std::vector<uint32_t>{0x7F8});
    holder.seen.clear();
    // The live count is already 0, so this is no transition and the holders hear nothing.
    geometry.setLive(0);
    EXPECT_TRUE(holder.seen.empty());
    geometry.setLive(1);
    geometry.setLive(1);
    geometry.setLive(0);
    EXPECT_TRUE(holder.seen.empty());
    // Two holders made it live, so the first drop only lowers the count from 2 to 1. This one
    // reaches 0 and sends 0x800, a mask of its own outside the 0x7F8 of an invalidation.
    geometry.setLive(0);
    EXPECT_EQ(holder.seen, std::vector<uint32_t>{0x800});
    EXPECT_EQ(geometry.isLive(), 0);
    // The holder is destroyed before the geometry, as it was declared later, so it has to be taken
    // off the list first.
    geometry.removeHolder(&holder);
}

TEST(YpGeometryNodeTest, TheBoxIsComputedOnceUntilAChange) {
    CountingGeometry geometry;
    geometry.getBoundingBox();
    EXPECT_FLOAT_EQ(geometry.getBoundingBox().max[2], 3);
    EXPECT_EQ(geometry.boxes, 1);
    geometry.childChanged(0x10, nullptr);
    geometry.getBoundingBox();
    EXPECT_EQ(geometry.boxes, 2);
    // A single 0x10 from a child marks the whole 0x7F8 set as pending, the same mask that
    // invalidateCache sends.
    EXPECT_EQ(geometry.getPendingChanges(), 0x7F8u);
    // A record remembers the renderer it was made for.
    YpRenderAction action;
    EXPECT_EQ(geometry.build(&action, 0)->getContext(), action.getRenderContext());
    YpRenderAction other;
    EXPECT_NE(other.getRenderContext(), action.getRenderContext());
}

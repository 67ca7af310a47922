// The pointer action: grab pass before the ordinary pass, the consumed flag,
// the matrix and path stacks and the normalised position.

#include "WorldTestSupport.h"

#include <playercore/YpScenePointerAction.h>

namespace {

// A root that may claim the grab and consume events.
class PointerRoot : public YpNode {
public:
    // A non-zero answer claims the grab. With grabbed false, the table in the first test expects
    // no grab pass at all.
    int hasChildIndex() override { return grabbed; }
    void processPointer(YpPointerAction* action) override {
        passes.push_back(action->getGrabFlag() ? "grab" : "ordinary");
        if (consume) action->setConsumed(1);
    }
    bool grabbed = false, consume = false;
    std::vector<std::string> passes;
};

// Only has to be non-null. Nothing lies at this address, so a path that dereferenced it would
// crash the test.
YpRenderAction* const kRender = reinterpret_cast<YpRenderAction*>(0x10);

TEST(YpScenePointerActionTest, GrabPassAndOrdinaryPass) {
    struct Case {
        const char* name;
        bool grabbed, consume;
        std::vector<std::string> passes;
        int consumed;
    } cases[] = {
        {"nothing under the pointer", false, false, {"ordinary"}, 0},
        {"ordinary pass consumes", false, true, {"ordinary"}, 1},
        {"grab consumes: no ordinary pass", true, true, {"grab"}, 1},
        {"grab not consumed", true, false, {"grab", "ordinary"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = new PointerRoot;
        // The test holds its own reference, so the root is still there for the checks on passes
        // after process has returned.
        root->ref();
        root->grabbed = c.grabbed;
        root->consume = c.consume;
        YpScenePointerAction action;
        EXPECT_EQ(action.process(YpScenePointerAction::kPress, 3, 4, kRender, YpTime(), root),
                  c.consumed);
        EXPECT_EQ(root->passes, c.passes);
        EXPECT_EQ(action.getGrabFlag(), 0);
        root->unref();
    }
    YpScenePointerAction action;
    // With neither a render action nor a root there is nothing to visit, and the event counts as
    // not consumed.
    EXPECT_EQ(action.process(YpScenePointerAction::kPress, 0, 0, nullptr, YpTime(), nullptr), 0);
}

TEST(YpScenePointerActionTest, StacksWindowAndHit) {
    YpScenePointerAction action;
    float x, y;
    // Before a window size is set there is nothing to divide by, and the position is the middle,
    // 0.5.
    action.getNormalizedPosition(&x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    action.setWindowSize(200, 100);
    auto* root = new PointerRoot;
    root->ref();
    action.process(YpScenePointerAction::kEnter, 50, 25, kRender, YpTime(), root);
    EXPECT_TRUE(action.isInWindow());
    // 50 of 200 pixels across and 25 of 100 down both give 0.25.
    action.getNormalizedPosition(&x, &y);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.25f);
    action.process(YpScenePointerAction::kLeave, 0, 0, kRender, YpTime(), root);
    EXPECT_FALSE(action.isInWindow());
    root->unref();

    KqrMatrix scale;
    scale.setScale(2);
    // Each push multiplies onto the top: 2 and then 2 again gives 4, and one pop brings back 2.
    action.pushMatrix(scale);
    action.pushMatrix(scale);
    EXPECT_EQ(action.getMatrix()[0][0], 4);
    action.popMatrix();
    EXPECT_EQ(action.getMatrix()[0][0], 2);
    action.popMatrix();
    action.popMatrix();  // the identity stays
    EXPECT_EQ(action.getMatrix()[0][0], 1);

    EXPECT_EQ(action.getPathTop().node, nullptr);
    // The path stack only stores this pointer, so a made-up address will do.
    action.pushPath(reinterpret_cast<YpNode*>(0x20), 3);
    EXPECT_EQ(action.getPathTop().childIndex, 3);
    action.popPath();
    action.popPath();
    EXPECT_EQ(action.getPathTop().node, nullptr);

    float point[3], normal[3], tex[2];
    // No hit was recorded, so these are the defaults, with the normal along z.
    action.getHit(point, normal, tex);
    EXPECT_EQ(normal[2], 1);
    EXPECT_EQ(action.isOverSensor(1), 0);
}

}  // namespace

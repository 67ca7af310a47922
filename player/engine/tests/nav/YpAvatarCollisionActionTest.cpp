// The avatar collision action against exact spheres (no renderer needed):
// Collision nodes around the nearest wall hear the contact time.

#include "../nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <playercore/YpAvatarCollisionAction.h>

#include <cmath>

namespace {

// Collides its children; as a contact it stands for a Collision node.
class ContactNode : public MarkNode, public YpCollisionContact {
public:
    ContactNode(NodeScene* scene, const char* name, bool contact)
        : MarkNode(scene, name), contact_(contact) {}
    void collide(YpCollisionAction* action) override {
        if (contact_) action->pushCollisionNode(this);
        for (YpNode* child : children) child->collide(action);
        if (contact_) action->popCollisionNode();
    }
    YpNode* getContactNode() override { return this; }
    void sendCollideTime(const YpTime& t) override { times.push_back(t.getSeconds()); }

    std::vector<YpNode*> children;
    std::vector<double> times;

private:
    bool contact_;
};

// Walls of huge spheres whose faces are the planes x = 2 and x = 4.
TEST(YpAvatarCollisionActionTest, NestedCollisionNodesAroundTheNearestWallShareItsTime) {
    NodeScene scene;
    ASSERT_TRUE(scene.load(
        "DEF NEAR Transform { translation 1002 1.2 0 children Shape { geometry Sphere { radius "
        "1000 } } }\n"
        "DEF FAR Transform { translation 1004 1.2 0 children Shape { geometry Sphere { radius "
        "1000 } } }\n"));
    auto* root = new ContactNode(&scene, "root", false);
    auto* outer = new ContactNode(&scene, "outer", true);
    auto* inner = new ContactNode(&scene, "inner", true);
    auto* far = new ContactNode(&scene, "far", true);
    for (YpNode* n : {static_cast<YpNode*>(root), static_cast<YpNode*>(outer),
                      static_cast<YpNode*>(inner), static_cast<YpNode*>(far)})
        n->ref();
    inner->children = {scene.node("NEAR")};
    outer->children = {inner};
    far->children = {scene.node("FAR")};
    root->children = {outer, far};

    YpAvatarCollisionAction action;
    action.setAvatar(0.25f, 0.85f, 0.75f, 0.045f);
    const KqrVec3f start(0, 1.6f, 0);
    action.setPreMove(start, KqrRotation());
    action.setStart(start, KqrRotation());
    action.setTarget(start, KqrRotation());
    action.collide(root, YpTime::fromSeconds(10));
    action.setTarget(KqrVec3f(10, 1.6f, 0), KqrRotation());
    action.collide(root, YpTime::fromSeconds(11));

    const float reach = 0.25f * std::sqrt(2.0f);
    EXPECT_NEAR(action.getResultPosition().x, 2 - reach, 1e-3f);
    // The nearest hit lies 1.75 of the 10.1036 the box covers beyond the
    // avatar's own radius.
    ASSERT_EQ(inner->times.size(), 1u);
    ASSERT_EQ(outer->times.size(), 1u);
    EXPECT_NEAR(inner->times[0], 10 + 1.75 / (10 + reach - 0.25), 1e-3);
    EXPECT_EQ(outer->times[0], inner->times[0]);
    EXPECT_TRUE(far->times.empty());

    // Collision switched off: the target is reached and nobody is told.
    action.setActive(false);
    action.setPreMove(start, KqrRotation());
    action.setStart(start, KqrRotation());
    action.collide(root, YpTime::fromSeconds(12));
    EXPECT_NEAR(action.getResultPosition().x, 10, 1e-5f);
    EXPECT_EQ(inner->times.size(), 1u);

    for (ContactNode* n : {root, outer, inner, far}) n->unref();
}

}  // namespace

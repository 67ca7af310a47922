// LOD and Switch: which child each shows to every action, and how a LOD
// keeps its level on its child through edits.
#include "../support/VrmlTestSupport.h"

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvBindingPath.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvSwitch.h>

#include <RenderTestSupport.h>

namespace {

// Scene shared by the tests: a separator the fixture references, with the camera as its first
// child so that groups added later are drawn through it. The groups belong to the root, and their
// pointers stay usable until they are removed from it or TearDown releases it.
class ZvLODSwitchTest : public VrmlTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
        camera = new SoPerspectiveCamera;
        root->addChild(camera);
    }
    void TearDown() override { root->unref(); }

    // Gives the group leaves whose values are their own child indexes, 0 to count - 1, so a list
    // of drawn values reads directly as a list of shown children. The queues run before it
    // returns, so a test starts with no work pending from the building.
    template <class Group>
    Group* withLeaves(Group* group, int count) {
        for (int i = 0; i < count; ++i) {
            auto* leaf = new TestLeaf;
            leaf->value.setValue(i);
            group->addChild(leaf);
        }
        root->addChild(group);
        runQueues();
        return group;
    }

    // The values of the leaves a render from distance `z` draws.
    std::vector<int> renderedFrom(float z) {
        // The camera moves along the z axis only, so z is its distance from the origin.
        camera->position.setValue(0, 0, z);
        std::vector<SoNode*> seen;
        TestLeaf::rendered = &seen;
        SoGLRenderAction action(SbViewportRegion(64, 64));
        action.apply(root);
        // The leaves record into a static pointer. It has to be null again before `seen` goes out
        // of scope, or a later render would write into a dead vector.
        TestLeaf::rendered = nullptr;
        std::vector<int> values;
        for (SoNode* node : seen) values.push_back(static_cast<TestLeaf*>(node)->value.getValue());
        return values;
    }

    static void countLevelCall(void* calls, ZvLOD*) { ++*static_cast<int*>(calls); }

    Recording gl;
    SoSeparator* root = nullptr;
    SoPerspectiveCamera* camera = nullptr;
};

TEST_F(ZvLODSwitchTest, LODLevelFollowsTheSquaredDistance) {
    struct Case {
        const char* name;
        int children;
        std::vector<float> ranges;
        float distance;
        int level;
    };
    // With ranges 10 and 20, distance 5 gives level 0 and 25 gives level 2. A distance equal to a
    // range already belongs to the farther level, so 10 gives 1. With two children, level 2 is cut
    // back to the last index, 1.
    const Case cases[] = {
        {"near", 3, {10, 20}, 5, 0},
        {"exactly at the first range", 3, {10, 20}, 10, 1},
        {"past the last range", 3, {10, 20}, 25, 2},
        {"fewer children than levels", 2, {10, 20}, 25, 1},
        {"no ranges", 3, {}, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lod = withLeaves(new ZvLOD, c.children);
        // Writing at index getNum() appends, so 10 lands at index 0 and 20 at index 1.
        for (float r : c.ranges) lod->range.set1Value(lod->range.getNum(), r);
        int calls = 0;
        lod->setLevelCallback(countLevelCall, &calls);
        EXPECT_EQ(renderedFrom(c.distance), std::vector<int>{c.level});
        EXPECT_EQ(lod->getLevel(), c.level);
        // A LOD starts at level 0, so the callback runs only in the cases where the render moves
        // it to another level.
        EXPECT_EQ(calls, c.level != 0 ? 1 : 0);
        // A group left in the root would be drawn along with that of the next case and add its
        // leaf to the values.
        root->removeChild(lod);
    }
    // Without children nothing is shown.
    auto* empty = withLeaves(new ZvLOD, 0);
    EXPECT_TRUE(renderedFrom(5).empty());
    EXPECT_EQ(empty->getLevel(), -1);
}

TEST_F(ZvLODSwitchTest, InactiveLODShowsTheChosenLevel) {
    auto* lod = withLeaves(new ZvLOD, 3);
    lod->range.setValues(0, 2, std::vector<float>{10, 20}.data());
    int calls = 0;
    lod->setLevelCallback(countLevelCall, &calls);
    lod->setLevel(2);  // active: ignored
    EXPECT_EQ(lod->getLevel(), 0);
    lod->setActive(FALSE);
    // One call is expected by the time the LOD is inactive. The two equal setLevel calls that
    // follow add one between them, so repeating a level is not announced.
    EXPECT_EQ(calls, 1);
    lod->setLevel(2);
    lod->setLevel(2);
    EXPECT_EQ(calls, 2);
    // An active LOD would pick level 0 from distance 5. The inactive one keeps the level it was
    // given.
    EXPECT_EQ(renderedFrom(5), std::vector<int>{2});
    EXPECT_EQ(lod->getLevel(), 2);

    // The shown child stays shown when a child is inserted before it, and
    // when one before it goes while it is the last child.
    auto* first = new TestLeaf;
    first->ref();  // a removed child is not deleted by the removal
    // The children become first, 0, 1, 2, so the leaf with value 2 moves from index 2 to 3 and the
    // level moves with it.
    lod->insertChild(first, 0);
    EXPECT_EQ(lod->getLevel(), 3);
    lod->removeChild(0);
    EXPECT_EQ(lod->getLevel(), 2);
    EXPECT_EQ(renderedFrom(5), std::vector<int>{2});
    first->unref();
    // Not the last child: the level stays where it is.
    lod->setLevel(0);
    ZvNode* second = lod->getChild(1);
    // Holds the child across its removal, as was done for `first` above.
    second->ref();
    lod->removeChild(1);
    second->unref();
    EXPECT_EQ(lod->getLevel(), 0);
}

TEST_F(ZvLODSwitchTest, SwitchShowsItsChoiceOnly) {
    auto* choice = withLeaves(new ZvSwitch, 3);
    struct Case {
        int which;
        std::vector<int> shown;
    };
    // Of three children, index 3 is just past the end. It shows nothing, as do -1 and any other
    // negative choice tried here.
    for (const Case& c : {Case{-1, {}}, Case{1, {1}}, Case{3, {}}, Case{-7, {}}}) {
        SCOPED_TRACE(c.which);
        choice->whichChoice.setValue(c.which);
        EXPECT_EQ(renderedFrom(5), c.shown);
        ZvCountAction count;
        count.apply(root);
        // A leaf counts as one triangle, so the total is the number of leaves the count reached.
        EXPECT_EQ(count.getNumTriangles(), static_cast<int>(c.shown.size()));
    }
}

TEST_F(ZvLODSwitchTest, CallbackAndSearchActionsMayVisitEveryChild) {
    auto* choice = withLeaves(new ZvSwitch, 3);
    auto* lod = withLeaves(new ZvLOD, 2);
    auto visitedByCallback = [&] {
        int visits = 0;
        SoCallbackAction action;
        action.addPreCallback(
            TestLeaf::getClassTypeId(),
            [](void* data, SoCallbackAction*, const SoNode*) {
                ++*static_cast<int*>(data);
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &visits);
        action.apply(root);
        return visits;
    };
    EXPECT_EQ(visitedByCallback(), 1);  // LOD level 0; the Switch shows none
    // Both settings are static and so apply to the whole process. The old values are kept and put
    // back, or later tests would traverse differently.
    const int switchWas = ZvSwitch::setTraversingAllForCallback(TRUE);
    const int lodWas = ZvLOD::setTraversingAllForCallback(TRUE);
    // Three leaves below the Switch and two below the LOD.
    EXPECT_EQ(visitedByCallback(), 5);
    ZvSwitch::setTraversingAllForCallback(switchWas);
    ZvLOD::setTraversingAllForCallback(lodWas);

    SoSearchAction search;
    search.setType(TestLeaf::getClassTypeId());
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(root);
    EXPECT_EQ(search.getPaths().getLength(), 1);
    // The reset also drops the type and the interest, so both are set again before the second
    // search.
    search.reset();
    search.setType(TestLeaf::getClassTypeId());
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(root);
    EXPECT_EQ(search.getPaths().getLength(), 5);
    (void)choice;
    (void)lod;
}

TEST_F(ZvLODSwitchTest, BindingPathIsSwitchedOffBelowAnotherLevelOrChoice) {
    auto* lod = withLeaves(new ZvLOD, 2);
    auto* choice = withLeaves(new ZvSwitch, 2);
    // Builds the path root, group, child `index` and hands it to a new binding. The local
    // reference to the path is given up afterwards; the binding itself has to be deleted by the
    // caller.
    auto bindingTo = [&](ZvBaseGroup* group, int index) {
        auto* path = new SoPath(root);
        path->ref();
        path->append(root->findChild(group));
        path->append(index);
        auto* binding = new ZvBindingPath;
        binding->setPath(path);
        path->unref();
        return binding;
    };
    ZvBindingPath* lodSecond = bindingTo(lod, 1);
    ZvBindingPath* switchFirst = bindingTo(choice, 0);
    renderedFrom(5);  // the LOD picks level 0
    EXPECT_TRUE(lodSecond->isSwitchedOff());
    EXPECT_TRUE(switchFirst->isSwitchedOff());
    // Now both groups show the child their path runs through: the Switch child 0, the LOD child 1.
    // The LOD has to be made inactive first, since an active one ignores setLevel.
    choice->whichChoice.setValue(0);
    lod->setActive(FALSE);
    lod->setLevel(1);
    EXPECT_FALSE(lodSecond->isSwitchedOff());
    EXPECT_FALSE(switchFirst->isSwitchedOff());
    delete lodSecond;
    delete switchFirst;
}

}  // namespace

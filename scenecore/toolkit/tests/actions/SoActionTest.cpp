/*
 * Checks how an action walks a scene graph when applied to a node or a path, when it is terminated
 * early, when it is applied again from inside a traversal, and when node types are registered
 * late. A recording action has one method registered for SoNode; it logs the node, path code and
 * depth, then calls doAction() to let the traversal go deeper. The fixture builds a small tree
 * whose order and child indices the expected lists depend on. A second action with its own method
 * table counts calls for the late registration case.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>

#include <string>
#include <vector>

namespace {

// Records every node it visits with the path code it had there.
class RecordingAction : public SoAction {
public:
    static void initClass() {
        // Each further call would create the type again and replace the table that earlier actions
        // point to.
        if (!classTypeId.isBad()) return;
        // Starts from a copy of the base table, so the methods added here don't change
        // SoAction::methods.
        classMethods = new SoActionMethodList(SoAction::methods);
        classTypeId = SoType::createType(SoAction::getClassTypeId(), "RecordingAction");
        classMethods->addMethod(SoNode::getClassTypeId(), visit);
    }
    // initClass() must have run before, or the action would be left with a null method table.
    RecordingAction() { traversalMethods = classMethods; }
    SoType getTypeId() const override { return classTypeId; }

    static void addMethod(SoType type, SoActionMethod* method) {
        classMethods->addMethod(type, method);
    }

    struct Visit {
        SoNode* node;
        PathCode code;
        // Length of the current path including its head, so the applied root has depth 1.
        int depth;
    };
    std::vector<Visit> visits;
    SoNode* stopAt = nullptr;
    SoNode* nestAt = nullptr;
    SoNode* nestTarget = nullptr;
    bool restoredAfterNest = false;

    using SoAction::setTerminated;

private:
    static void visit(SoAction* action, SoNode* node) {
        auto* self = static_cast<RecordingAction*>(action);
        self->visits.push_back(
            {node, action->getCurPathCode(), action->getCurPath()->getFullLength()});
        // The flag is set before doAction() below, so the node's own visit is already recorded
        // when traversal stops.
        if (node == self->stopAt) self->setTerminated(true);
        if (node == self->nestAt) {
            SoPath* outer = action->getPathAppliedTo();
            // Cleared before the nested apply(), so that the inner traversal can't start another
            // one.
            self->nestAt = nullptr;
            action->apply(self->nestTarget);
            // Once the inner apply() is done, the action must again report the outer path, not the
            // node of the nested call.
            self->restoredAfterNest = action->getWhatAppliedTo() == SoAction::APPLIED_PATH &&
                                      action->getPathAppliedTo() == outer;
            return;
        }
        node->doAction(action);
    }
    static inline SoActionMethodList* classMethods = nullptr;
    static inline SoType classTypeId = SoType::badType();
};

class SoActionTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() {
        // The base suite is set up first because initClass() asks SoAction and SoNode for their
        // types.
        ToolkitTest::SetUpTestSuite();
        RecordingAction::initClass();
    }

    // root
    //  +- before (affects state)
    //  +- quiet (separator: does not affect state)
    //  +- on (group) -+- x -+- target -+- y
    //  +- after
    void SetUp() override {
        root = new SoGroup;
        // The test's only direct reference. The other nodes are held by their parents, so the
        // unref() in TearDown() releases the whole tree.
        root->ref();
        before = new TestNode;
        quiet = new SoSeparator;
        on = new SoGroup;
        x = new TestNode;
        target = new TestNode;
        y = new TestNode;
        after = new TestNode;
        root->addChild(before);
        root->addChild(quiet);
        root->addChild(on);
        root->addChild(after);
        on->addChild(x);
        on->addChild(target);
        on->addChild(y);
    }
    void TearDown() override { root->unref(); }

    SoGroup* root;
    TestNode* before;
    SoSeparator* quiet;
    SoGroup* on;
    TestNode* x;
    TestNode* target;
    TestNode* y;
    TestNode* after;
};

}  // namespace

TEST_F(SoActionTest, NodeApplyVisitsEverythingAndStopsWhenTerminated) {
    RecordingAction action;
    action.apply(root);
    std::vector<SoNode*> order;
    for (const auto& v : action.visits) {
        order.push_back(v.node);
        EXPECT_EQ(v.code, SoAction::PATH_NONE);
    }
    EXPECT_EQ(order, (std::vector<SoNode*>{root, before, quiet, on, x, target, y, after}));
    // Index 5 is target, after root, before, quiet, on and x.
    EXPECT_EQ(action.visits[5].depth, 3);  // root, on, target

    action.visits.clear();
    action.stopAt = x;
    action.apply(root);
    EXPECT_EQ(action.visits.size(), 5u);  // stops after the child that terminated
    EXPECT_TRUE(action.hasTerminated());
    // One reference is left, the fixture's own, even though the traversal was cut short.
    EXPECT_EQ(root->getRefCount(), 1);  // the applied node was released
}

TEST_F(SoActionTest, PathApplyFollowsThePath) {
    SoPath* path = new SoPath(root);
    path->ref();
    // Child 2 of root is on, and child 1 of on is target, so the path is root, on, target.
    path->append(2);
    path->append(1);
    RecordingAction action;
    action.apply(path);

    struct Expect {
        SoNode* node;
        SoAction::PathCode code;
    };
    // Off the path only state-changing children before the path's child are
    // visited; the separator is skipped without being pushed.
    const Expect expected[] = {
        {root, SoAction::PATH_IN}, {before, SoAction::PATH_OFF},   {on, SoAction::PATH_IN},
        {x, SoAction::PATH_OFF},   {target, SoAction::PATH_BELOW},
    };
    // Nodes above the tail get PATH_IN and the tail gets PATH_BELOW. y and after are missing
    // because they come after the path's child.
    ASSERT_EQ(action.visits.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(action.visits[i].node, expected[i].node);
        EXPECT_EQ(action.visits[i].code, expected[i].code);
    }
    EXPECT_EQ(action.getCurPathCode(), SoAction::PATH_IN);  // popping restored the code
    EXPECT_EQ(path->getRefCount(), 1);

    // Here the head is also the tail, so on and its three children make four visits, with
    // PATH_BELOW from first to last.
    SoPath* single = new SoPath(on);
    single->ref();
    action.visits.clear();
    action.apply(single);
    ASSERT_EQ(action.visits.size(), 4u);
    EXPECT_EQ(action.visits[0].code, SoAction::PATH_BELOW);
    EXPECT_EQ(action.visits[3].code, SoAction::PATH_BELOW);
    single->unref();
    path->unref();
}

namespace {

// A global because the method gets just the action and the node; tests must reset it before
// counting.
int laterCalls = 0;
void laterMethod(SoAction*, SoNode*) { ++laterCalls; }

// An action class of its own, so its method table is not shared with others.
class CountingAction : public SoAction {
public:
    CountingAction() {
        // Set up by the first instance and shared by later ones, so the type is created once per
        // process.
        if (classMethods == nullptr) {
            classMethods = new SoActionMethodList(SoAction::methods);
            classTypeId = SoType::createType(SoAction::getClassTypeId(), "CountingAction");
            classMethods->addMethod(TestNode::getClassTypeId(), laterMethod);
        }
        traversalMethods = classMethods;
    }
    SoType getTypeId() const override { return classTypeId; }

private:
    static inline SoActionMethodList* classMethods = nullptr;
    static inline SoType classTypeId = SoType::badType();
};

// A node class registered only after the action's table was set up.
class LaterNode : public TestNode {
public:
    static void initClass() {
        // No create function is passed, so instances come from new in the test itself.
        classTypeId = createNodeType(TestNode::getClassTypeId(), "ActionTestLaterNode", nullptr);
    }
    SoType getTypeId() const override { return classTypeId; }

private:
    static inline SoType classTypeId = SoType::badType();
};

}  // namespace

TEST_F(SoActionTest, NestedApplyRestoresWhatTheOuterWasAppliedTo) {
    RecordingAction action;
    SoPath* path = new SoPath(root);
    path->ref();
    // The path ends at on, so x is reached below the tail while the action is still applied to a
    // path.
    path->append(2);
    action.nestAt = x;
    action.nestTarget = after;
    action.apply(path);
    EXPECT_TRUE(action.restoredAfterNest);
    // The one remaining reference is root's, so the nested apply() released its node.
    EXPECT_EQ(after->getRefCount(), 1);
    path->unref();
}

TEST_F(SoActionTest, TypesRegisteredLaterInheritTheirAncestorsMethod) {
    CountingAction action;
    laterCalls = 0;
    action.apply(before);
    EXPECT_EQ(laterCalls, 1);
    // Must follow the construction and first apply() of the action, so that its table exists
    // before the new type does. The second call can then be found only through TestNode.
    LaterNode::initClass();
    LaterNode* later = new LaterNode;
    later->ref();
    action.apply(later);
    EXPECT_EQ(laterCalls, 2);
    later->unref();
}

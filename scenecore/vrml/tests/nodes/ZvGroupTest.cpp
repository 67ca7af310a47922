/*
 * Tests how grouping nodes take edits, write and read themselves, cull, and choose what to draw.
 * The fixture holds a group with two leaves, a and b, plus a spare one. An edit changes the
 * children field at once and may announce a database record, while the child list follows when
 * runQueues is called, so tests compare values() with childrenOf() after it. The culling, picking
 * and collision tests build their own scenes, some with probe leaves that record visits.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvBillboard.h>
#include <scenecore/ZvCollision.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>

#include <FieldTestSupport.h>
#include <RenderTestSupport.h>
#include <ToolkitTestSupport.h>

#include "VrmlTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A leaf that notes the draw style it was rendered with.
class StyleProbe : public ZvChildNode {
    SO_NODE_HEADER(StyleProbe);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(StyleProbe, ZvChildNode, "StyleProbe");
    }
    StyleProbe() { SO_NODE_CONSTRUCTOR(StyleProbe); }
    void GLRender(SoGLRenderAction* action) override {
        // Appending keeps both the style and the number of renders; an empty list means the probe
        // was not reached.
        styles.push_back(SoDrawStyleElement::get(action->getState()));
    }
    // One triangle per visit makes a triangle total equal to the number of probes counted.
    void count(ZvCountAction* action) override { action->addTriangles(1); }
    // Counts the visit and reports no hit, so a test sees whether traversal got here, not what the
    // ray struck.
    void rayPick(SoRayPickAction*) override { ++picks; }

    std::vector<int> styles;
    int picks = 0;
};
SO_NODE_SOURCE(StyleProbe, ZvChildNode);

// A leaf that counts the instances alive.
class CountedLeaf : public TestLeaf {
public:
    // Construction and destruction balance, so alive returns to 0 once the last counted leaf is
    // deleted; it stays above 0 if a reference is left over.
    CountedLeaf() { ++alive; }
    ~CountedLeaf() override { --alive; }
    static inline int alive = 0;
};

struct Record {
    int type;
    void* second;
    int index;
    int childrenAtCall;
};

// Records the group edits announced (types 4 to 7), with the number of
// children the group had when the record arrived.
struct EditRecords {
    // Registers this object's address, so it must stay where it is until the destructor removes
    // the same callback and data pair. The group is not referenced and has to stay alive while
    // edits are announced.
    explicit EditRecords(ZvBaseGroup* watched) : group(watched) {
        ZvDB::addChangeCallback(cb, this);
    }
    ~EditRecords() { ZvDB::removeChangeCallback(cb, this); }
    static void cb(void* data, const ZvDBChangeData* change) {
        auto* self = static_cast<EditRecords*>(data);
        if (change->type < ZvDBChangeData::CHILD_ADDED ||
            change->type > ZvDBChangeData::ALL_CHILDREN_REMOVED)
            return;
        // The callback is not tied to one group, so an edit of this kind to another group while a
        // recorder exists fails the test.
        EXPECT_EQ(change->node, self->group);
        // The child count is read inside the callback, which is what shows whether the record came
        // before or after the change.
        self->records.push_back(
            {change->type, change->secondNode, change->index, self->group->getNumChildren()});
    }
    ZvBaseGroup* group;
    std::vector<Record> records;
};

// A referenced separator with a camera at z = 5 that sees x and y in [-2, 2].
SoSeparator* viewedRoot() {
    auto* root = new SoSeparator;
    // The reference passes to the caller, who must unref the root to free the scene.
    root->ref();
    auto* camera = new SoOrthographicCamera;
    camera->position.setValue(0, 0, 5);
    camera->height.setValue(4);
    root->addChild(camera);
    return root;
}

}  // namespace

class ZvGroupTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        // The base setup runs first because StyleProbe registers itself under ZvChildNode.
        VrmlTest::SetUpTestSuite();
        StyleProbe::initClass();
    }
    void SetUp() override {
        group = new ZvGroup;
        group->ref();
        a = new TestLeaf;
        b = new TestLeaf;
        fresh = new TestLeaf;
        // These extra references keep the leaves alive when an edit takes them out of the group,
        // so a test can still compare them and add them again.
        for (TestLeaf* leaf : {a, b, fresh}) leaf->ref();
        group->addChildQuietly(a);
        group->addChildQuietly(b);
    }
    void TearDown() override {
        // The group goes first and drops its hold, then the fixture's own references; the queues
        // are run last so that no pending work carries over into the next test.
        group->unref();
        for (TestLeaf* leaf : {a, b, fresh}) leaf->unref();
        runQueues();
    }

    std::vector<SoNode*> values() const {
        std::vector<SoNode*> result;
        for (int i = 0; i < group->getNumChildren(); ++i) result.push_back(group->children[i]);
        return result;
    }

public:
    // Public for the edit table's lambdas.
    ZvGroup* group = nullptr;
    TestLeaf* a = nullptr;
    TestLeaf* b = nullptr;
    TestLeaf* fresh = nullptr;
};

TEST_F(ZvGroupTest, EachEditSendsOneRecordBeforeTheChange) {
    struct Case {
        const char* name;
        std::function<void(ZvGroupTest*)> edit;
        // The edits start from a and b, so childrenAtCall is 2 throughout. The index is the one
        // acted on, not the one asked for: inserting at 9 is recorded as index 2, and removing all
        // as -1.
        Record expected;
        std::vector<int> after;  // 0 a, 1 b, 2 fresh
    } cases[] = {
        {"insert at 0",
         [](ZvGroupTest* t) { t->group->insertChild(t->fresh, 0); },
         {4, nullptr, 0, 2},
         {2, 0, 1}},
        {"add",
         [](ZvGroupTest* t) { t->group->addChild(t->fresh); },
         {4, nullptr, 2, 2},
         {0, 1, 2}},
        {"insert past the end appends",
         [](ZvGroupTest* t) { t->group->insertChild(t->fresh, 9); },
         {4, nullptr, 2, 2},
         {0, 1, 2}},
        {"remove by index",
         [](ZvGroupTest* t) { t->group->removeChild(1); },
         {5, nullptr, 1, 2},
         {0}},
        {"remove by node",
         [](ZvGroupTest* t) { t->group->removeChild(t->a); },
         {5, nullptr, 0, 2},
         {1}},
        {"replace by node",
         [](ZvGroupTest* t) { t->group->replaceChild(t->b, t->fresh); },
         {6, nullptr, 1, 2},
         {0, 2}},
        {"remove all",
         [](ZvGroupTest* t) { t->group->removeAllChildren(); },
         {7, nullptr, -1, 2},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->removeAllChildren();
        group->addChildQuietly(a);
        group->addChildQuietly(b);
        SoNode* nodes[] = {a, b, fresh};
        // The node a record names: the child concerned (none for remove all).
        void* second = nullptr;
        if (c.expected.type == 4 || c.expected.type == 6) second = fresh;
        if (c.expected.type == 5) second = nodes[c.expected.index];
        {
            // The inner block ends the recorder before the queues run and before the next reset.
            EditRecords records(group);
            c.edit(this);
            ASSERT_EQ(records.records.size(), 1u);
            const Record& r = records.records[0];
            EXPECT_EQ(r.type, c.expected.type);
            EXPECT_EQ(r.second, second);
            EXPECT_EQ(r.index, c.expected.index);
            EXPECT_EQ(r.childrenAtCall, c.expected.childrenAtCall);
        }
        std::vector<SoNode*> expected;
        for (int i : c.after) expected.push_back(nodes[i]);
        EXPECT_EQ(values(), expected);
        runQueues();
        EXPECT_EQ(childrenOf(group), expected);
    }
}

TEST_F(ZvGroupTest, QuietAndImpossibleEditsSendNoRecords) {
    EditRecords records(group);
    // Nothing here can be carried out: an index past either end, a node that is not a child, and
    // an insertion at -1. An insertion past the end would append instead.
    group->removeChild(5);
    group->removeChild(-1);
    group->removeChild(fresh);
    group->replaceChild(fresh, a);
    group->insertChild(fresh, -1);
    EXPECT_EQ(values(), (std::vector<SoNode*>{a, b}));
    EXPECT_EQ(group->getChild(2), nullptr);
    EXPECT_EQ(group->getChild(-1), nullptr);

    group->enableNotify(FALSE);
    group->insertChild(fresh, 0);
    // After the insertion the children are fresh, a, b, so index 2 is b. With notification off
    // both edits take effect but send nothing.
    group->removeChild(2);
    group->enableNotify(TRUE);
    EXPECT_EQ(values(), (std::vector<SoNode*>{fresh, a}));
    EXPECT_TRUE(records.records.empty());

    // An empty group still announces removing all.
    group->removeAllChildren();
    group->removeAllChildren();
    ASSERT_EQ(records.records.size(), 2u);
    EXPECT_EQ(records.records[1].type, 7);
}

TEST_F(ZvGroupTest, AChildOnlyTheGroupHeldIsFreedWhenRemoved) {
    struct Case {
        const char* name;
        std::function<void(ZvGroupTest*)> edit;
    } cases[] = {
        {"replaced, then removed at the same index",
         [](ZvGroupTest* t) {
             // Both edits happen before the queues run, and the leaf has no reference outside the
             // group, so a leftover hold would show in alive.
             t->group->replaceChild(0, new CountedLeaf);
             t->group->removeChild(0);
         }},
        {"added, then removed before the child list follows",
         [](ZvGroupTest* t) {
             t->group->addChild(new CountedLeaf);
             t->group->removeChild(2);
         }},
        {"removed after the child list followed",
         [](ZvGroupTest* t) {
             t->group->addChild(new CountedLeaf);
             // Lets the child list take up the leaf, so the removal has to be followed there as
             // well before the leaf can be freed.
             runQueues();
             t->group->removeChild(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(this);
        runQueues();
        EXPECT_EQ(CountedLeaf::alive, 0);
        EXPECT_EQ(childrenOf(group), values());
        group->removeAllChildren();
        group->addChildQuietly(a);
        group->addChildQuietly(b);
        runQueues();
    }
}

TEST_F(ZvGroupTest, WritingChildrenOnlyWritesEachChildAndNullWithoutTheGroup) {
    group->addChildQuietly(nullptr);
    group->setWritingChildrenOnly(TRUE);
    const std::string alone = written(group);
    EXPECT_EQ(alone.find("Group"), std::string::npos) << alone;
    const size_t first = alone.find("TestLeaf {");
    ASSERT_NE(first, std::string::npos) << alone;
    EXPECT_NE(alone.find("TestLeaf {", first + 1), std::string::npos) << alone;
    EXPECT_NE(alone.find("NULL\n"), std::string::npos) << alone;

    // Below another node the group is written whole.
    auto* outer = new ZvGroup;
    // The children-only flag is still set on group, but outer does not carry it and group is no
    // longer the top node written.
    outer->ref();
    outer->addChildQuietly(group);
    EXPECT_NE(written(outer).find("Group {\n    children"), std::string::npos) << written(outer);
    outer->unref();
}

TEST_F(ZvGroupTest, SeveralTopNodesAreReadIntoAGroupWithoutRecords) {
    // The recorder watches a different group, so a child record sent for the group being read
    // would fail inside its callback.
    EditRecords records(group);
    std::vector<int> types;
    auto any = [](void* data, const ZvDBChangeData* change) {
        static_cast<std::vector<int>*>(data)->push_back(change->type);
    };
    ZvDB::addChangeCallback(any, &types);
    const char text[] = "DEF A TestLeaf {} DEF B TestLeaf { value 2 }";
    SoInput in;
    in.setBuffer(text, sizeof text - 1);
    ZvNode* read = ZvDB::read(&in, nullptr);
    // Removed before the assertions, because a failed ASSERT returns early and would leave the
    // database with a pointer to a dead vector.
    ZvDB::removeChangeCallback(any, &types);
    ASSERT_NE(read, nullptr);
    read->ref();
    ASSERT_TRUE(read->isOfType(ZvGroup::getClassTypeId()));
    auto* top = static_cast<ZvGroup*>(read);
    ASSERT_EQ(top->getNumChildren(), 2);
    EXPECT_EQ(top->getChild(0)->getName(), SbName("A"));
    EXPECT_EQ(top->getChild(1)->getName(), SbName("B"));
    EXPECT_EQ(childrenOf(top).size(), 2u);
    EXPECT_TRUE(types.empty());
    read->unref();
}

TEST_F(ZvGroupTest, GroupsOutsideTheViewAreCulledAndNotCounted) {
    Recording gl;
    struct Case {
        const char* name;
        SbVec3f centre;
        SbVec3f size;
        bool drawn;
    } cases[] = {
        {"declared box in view", {0, 0, 0}, {2, 2, 2}, true},
        {"declared box elsewhere", {10, 0, 0}, {2, 2, 2}, false},
        // The leaf measures nothing: an empty box is always culled.
        {"measured empty box", {0, 0, 0}, {-1, -1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = viewedRoot();
        auto* culled = new ZvGroup;
        // The camera sees x from -2 to 2. A box of size 2 at the origin spans -1 to 1 and is in
        // view; at x = 10 it spans 9 to 11 and is not.
        culled->bboxCenter.setValue(c.centre);
        culled->bboxSize.setValue(c.size);
        // A size of -1 marks the measured case: the fields are set back to default so that the
        // group has no declared box and measures its children.
        if (c.size[0] < 0) {
            culled->bboxCenter.setDefault(TRUE);
            culled->bboxSize.setDefault(TRUE);
        }
        auto* leaf = new TestLeaf;
        culled->addChildQuietly(leaf);
        root->addChild(culled);

        std::vector<SoNode*> rendered;
        TestLeaf::rendered = &rendered;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.apply(root);
        // The static pointer refers to a local vector, so it is cleared before that vector goes
        // out of scope.
        TestLeaf::rendered = nullptr;
        EXPECT_EQ(rendered.size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(culled->wasCulledAtLastRender(), !c.drawn);

        // Counting is applied to the group alone, with no camera above it, and with culling on it
        // must agree with the render just made. With culling off the leaf counts as 1 even where
        // it was not drawn.
        for (int culling : {TRUE, FALSE}) {
            ZvCountAction counter;
            counter.setCulling(culling);
            counter.apply(culled);
            EXPECT_EQ(counter.getNumTriangles(), culling && !c.drawn ? 0 : 1);
        }
        root->unref();
    }
}

TEST_F(ZvGroupTest, PickCullingSkipsChildrenOutsideTheBox) {
    struct Case {
        const char* name;
        SbVec3f centre;
        bool declared;
        SbBool culling;
        int picks;
    } cases[] = {
        {"ray through the box", {0, 0, 0}, true, TRUE, 1},
        {"ray misses the box", {10, 0, 0}, true, TRUE, 0},
        {"misses, culling off", {10, 0, 0}, true, FALSE, 1},
        // The probe measures nothing: an empty cached box is never entered.
        {"empty measured box", {0, 0, 0}, false, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = viewedRoot();
        auto* picked = new ZvGroup;
        if (c.declared) {
            picked->bboxCenter.setValue(c.centre);
            picked->bboxSize.setValue(2, 2, 2);
        }
        auto* probe = new StyleProbe;
        picked->addChildQuietly(probe);
        root->addChild(picked);
        SoRayPickAction pick(SbViewportRegion(64, 64));
        // The middle of the 64 by 64 viewport sends the ray along x = y = 0, which crosses a box
        // around the origin and misses the one spanning x 9 to 11.
        pick.setPoint(SbVec2s(32, 32));
        pick.enableCulling(c.culling);
        pick.apply(root);
        EXPECT_EQ(probe->picks, c.picks);
        root->unref();
    }
}

TEST_F(ZvGroupTest, AChangeBelowDropsTheMeasuredBox) {
    Recording gl;
    SoSeparator* root = viewedRoot();
    auto* outer = new ZvGroup;
    auto* moved = new ZvTransform;
    // The cube is 2 wide, so it spans x 9 to 11 here, outside the view, and -1 to 1 after the move
    // back to 0.
    moved->translation.setValue(10, 0, 0);
    moved->children.set1Value(0, new SoCube);
    outer->addChildQuietly(moved);
    root->addChild(outer);
    // The cube was set through the children field, so the child list has to follow before the
    // render; a group found empty would be culled for that reason instead.
    runQueues();

    SoGLRenderAction render(SbViewportRegion(64, 64));
    render.apply(root);
    EXPECT_TRUE(outer->wasCulledAtLastRender());
    // No queues are run after this: the change itself must make outer forget the box measured by
    // the first render.
    moved->translation.setValue(0, 0, 0);
    render.apply(root);
    EXPECT_FALSE(outer->wasCulledAtLastRender());

    // Culling in the pick action uses the same box.
    SoGetBoundingBoxAction box(SbViewportRegion(64, 64));
    box.apply(outer);
    EXPECT_NEAR(box.getBoundingBox().getMin()[0], -1.0f, 1e-5);
    EXPECT_NEAR(box.getBoundingBox().getMax()[0], 1.0f, 1e-5);
    root->unref();
}

TEST_F(ZvGroupTest, CollisionStyleChoosesChildrenOrProxyInLines) {
    Recording gl;
    auto* collision = new ZvCollision;
    collision->ref();
    // A declared box keeps the probes (which measure nothing) from being culled.
    collision->bboxSize.setValue(2, 2, 2);
    auto* child = new StyleProbe;
    auto* proxy = new StyleProbe;
    collision->addChildQuietly(child);
    collision->proxy.setValue(proxy);
    runQueues();
    // The proxy follows the children in the child list, though it sits in a field of its own.
    ASSERT_EQ(childrenOf(collision), (std::vector<SoNode*>{child, proxy}));

    struct Case {
        ZvCollision::RenderStyle style;
        std::vector<int> childStyles;
        std::vector<int> proxyStyles;
        int counted;
    } cases[] = {
        {ZvCollision::SHOW_CHILDREN, {SoDrawStyleElement::FILLED}, {}, 1},
        {ZvCollision::SHOW_PROXY, {}, {SoDrawStyleElement::LINES}, 1},
        {ZvCollision::SHOW_BOTH, {SoDrawStyleElement::FILLED}, {SoDrawStyleElement::LINES}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        collision->setRenderStyle(c.style);
        EXPECT_EQ(collision->getRenderStyle(), c.style);
        child->styles.clear();
        proxy->styles.clear();
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.apply(collision);
        EXPECT_EQ(child->styles, c.childStyles);
        EXPECT_EQ(proxy->styles, c.proxyStyles);
        ZvCountAction counter;
        counter.apply(collision);
        EXPECT_EQ(counter.getNumTriangles(), c.counted);
    }

    auto* copy = static_cast<ZvCollision*>(collision->copy());
    copy->ref();
    // The loop left the original at SHOW_BOTH, and the copy must take that over.
    EXPECT_EQ(copy->getRenderStyle(), ZvCollision::SHOW_BOTH);
    copy->unref();
    collision->unref();
}

TEST_F(ZvGroupTest, BillboardTurnsItsZAxisTowardsTheViewer) {
    // Builds a throwaway scene and returns the rotation by value, so the nodes can be freed before
    // the caller uses it. The camera is added first because traversal goes in order and the
    // billboard must find the view already set.
    auto rotationFor = [](const SbVec3f& axis, const SbVec3f& eye) {
        auto* root = new SoSeparator;
        root->ref();
        auto* camera = new SoPerspectiveCamera;
        camera->position.setValue(eye);
        camera->pointAt(SbVec3f(0, 0, 0));
        root->addChild(camera);
        auto* billboard = new ZvBillboard;
        billboard->axisOfRotation.setValue(axis);
        root->addChild(billboard);
        SoCallbackAction callback;
        callback.apply(root);
        SbRotation turned = billboard->getRotationAmount();
        root->unref();
        return turned;
    };
    auto turnedZ = [](const SbRotation& r) {
        SbVec3f z;
        r.multVec(SbVec3f(0, 0, 1), z);
        return z;
    };
    struct Case {
        const char* name;
        SbVec3f axis;
        SbVec3f eye;
        // Where the local z axis should point after the turn. For a viewer on +x and the y axis, a
        // quarter turn takes (0, 0, 1) to (1, 0, 0).
        SbVec3f z;
    } cases[] = {
        {"about y, viewer on +x", {0, 1, 0}, {5, 0, 0}, {1, 0, 0}},
        {"about y, viewer on -x", {0, 1, 0}, {-5, 0, 0}, {-1, 0, 0}},
        {"about y, viewer on +z", {0, 1, 0}, {0, 0, 5}, {0, 0, 1}},
        {"free, viewer on +x", {0, 0, 0}, {5, 0, 0}, {1, 0, 0}},
        {"free, viewer on +z", {0, 0, 0}, {0, 0, 5}, {0, 0, 1}},
        // Axis along z, or along the view direction: no turn.
        {"about z", {0, 0, 1}, {5, 0, 0}, {0, 0, 1}},
        {"axis towards the viewer", {1, 0, 0}, {5, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SbVec3f z = turnedZ(rotationFor(c.axis, c.eye));
        EXPECT_NEAR(z[0], c.z[0], 1e-3);
        EXPECT_NEAR(z[1], c.z[1], 1e-3);
        EXPECT_NEAR(z[2], c.z[2], 1e-3);
    }
}

TEST_F(ZvGroupTest, FieldKindsOfTheGroupingNodes) {
    auto* anchor = new ZvAnchor;
    anchor->ref();
    // The kind is looked up by the address of a field in the same node.
    EXPECT_EQ(anchor->getFieldAccess(&anchor->children), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(anchor->getFieldAccess(&anchor->bboxSize), ZvNode::FIELD);
    EXPECT_EQ(anchor->getFieldAccess(&anchor->addChildren), ZvNode::EVENT_IN);
    EXPECT_EQ(anchor->getFieldAccess(&anchor->url), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(anchor->url.getNum(), 0);
    EXPECT_TRUE(anchor->url.isDefault());
    anchor->unref();
    auto* collision = new ZvCollision;
    collision->ref();
    EXPECT_EQ(collision->getFieldAccess(&collision->proxy), ZvNode::FIELD);
    EXPECT_EQ(collision->getFieldAccess(&collision->collideTime), ZvNode::EVENT_OUT);
    collision->unref();
}

/*
 * Checks how a node turns the values of its node fields, and the slots of an attached object, into
 * one child list, and how actions, writing, reading, copying and renaming treat it. The fixture
 * node has four children in field order: X from the single field at 0, then A, a placeholder for
 * NULL, and B from the list at 1 to 3. An attached object adds its slots behind these, whatever
 * its place in traversal. A traversal count can limit how many children actions reach without
 * changing the list itself.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvNULL.h>
#include <scenecore/ZvSearchAction.h>

#include <FieldTestSupport.h>
#include <RenderTestSupport.h>
#include <ToolkitTestSupport.h>

#include "VrmlTestSupport.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The fixture references only `node`. The leaves live as long as a field holds them, so a test
// that replaces a value must not use that leaf's pointer afterwards.
class ZvNodeTest : public VrmlTest {
protected:
    // X; [A, NULL, B] in a fixture node.
    void SetUp() override {
        node = new TestVrmlNode;
        node->ref();
        x = new TestLeaf;
        a = new TestLeaf;
        b = new TestLeaf;
        node->single.setValue(x);
        SoNode* values[] = {a, nullptr, b};
        node->many.setValues(0, 3, values);
        runQueues();
    }
    void TearDown() override { node->unref(); }

    // The nodes a callback action visits below the fixture, in order.
    std::vector<SoNode*> visited() {
        std::vector<SoNode*> nodes;
        SoCallbackAction action;
        // The callback is registered for the ZvNode type, which takes in the leaves, the
        // placeholder and the attached object, so each of them appears in the result.
        action.addPreCallback(
            ZvNode::getClassTypeId(),
            [](void* data, SoCallbackAction*, const SoNode* n) {
                static_cast<std::vector<SoNode*>*>(data)->push_back(const_cast<SoNode*>(n));
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &nodes);
        action.apply(node);
        // A hidden object can stop the action before anything is recorded, and erasing from an
        // empty vector is undefined, hence the check.
        if (!nodes.empty()) nodes.erase(nodes.begin());  // the fixture itself
        return nodes;
    }

    TestVrmlNode* node = nullptr;
    TestLeaf* x = nullptr;
    TestLeaf* a = nullptr;
    TestLeaf* b = nullptr;
};

TEST_F(ZvNodeTest, ChildrenFollowTheNodeFieldsWithASharedPlaceholderForNull) {
    SoNode* placeholder = ZvNULL::getNULLNode();
    EXPECT_EQ(childrenOf(node), (std::vector<SoNode*>{x, a, placeholder, b}));

    // Unlike the child list, the sub-nodes leave out the placeholder, so a NULL value does not
    // appear among them.
    SoNodeList subNodes;
    node->getSubNodes(subNodes);
    EXPECT_EQ(listOf(subNodes), (std::vector<SoNode*>{x, a, b}));

    // The single field takes child 0, so child i above it is value i - 1 of the list: child 3 is
    // many[2]. A value index of -1 goes with a single field as well as with no field, and the
    // field pointer tells the two apart.
    struct Case {
        const char* name;
        int child;
        SoField* field;
        int valueIndex;
    } cases[] = {
        {"sf value", 0, &node->single, -1},    {"first mf value", 1, &node->many, 0},
        {"null mf value", 2, &node->many, 1},  {"last mf value", 3, &node->many, 2},
        {"beyond the fields", 4, nullptr, -1}, {"negative", -1, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with values that no case expects, so a call that leaves them
        // untouched fails the checks.
        SoField* field = reinterpret_cast<SoField*>(1);
        int valueIndex = 7;
        node->mapChildIndexToField(c.child, field, valueIndex);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(valueIndex, c.valueIndex);
    }
}

TEST_F(ZvNodeTest, InsertingOneValueInsertsOneChildSoPathsFollow) {
    auto* path = new SoFullPath(2);
    path->ref();
    path->setHead(node);
    // Child 3 is B, the last value of the list.
    path->append(3);
    ASSERT_EQ(path->getTail(), b);

    auto* inserted = new TestLeaf;
    // The old values keep their order behind the new one, so the edit amounts to one insertion at
    // child 1, after X.
    SoNode* values[] = {inserted, a, nullptr, b};
    node->many.setValues(0, 4, values);
    runQueues();

    EXPECT_EQ(childrenOf(node), (std::vector<SoNode*>{x, inserted, a, ZvNULL::getNULLNode(), b}));
    // A rebuilt list would have cut the path; an insertion moves it on.
    ASSERT_EQ(path->getLength(), 2);
    // B was child 3 and has one more sibling before it now. The path moved on with it and still
    // ends at the same node.
    EXPECT_EQ(path->getIndex(1), 4);
    EXPECT_EQ(path->getTail(), b);
    path->unref();
}

TEST_F(ZvNodeTest, ObjectSlotsAreTraversedAroundTheChildrenAndHidingStopsAll) {
    auto* object = new TestObject;
    object->ref();
    // Two slots are taken, and both are appended to the child list, as 4 and 5. The order of
    // traversal differs from the list: slot 4 is visited before X and slot 5 after B.
    object->setPosition(JwObject::BEFORE_AND_AFTER);
    node->setObject(object);
    // The link has two ends, and both are set here: the node knows its object and the object its
    // node. Taking the object away below clears the object's end too.
    object->setNode(node);

    std::vector<SoNode*> children = childrenOf(node);
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[4], object);
    EXPECT_EQ(children[5], object);
    EXPECT_EQ(node->getNumObjectSlots(), 2);
    EXPECT_TRUE(node->isRealChildIndex(3));
    EXPECT_FALSE(node->isRealChildIndex(4));
    EXPECT_TRUE(node->isObjectBeforeIndex(4));

    SoNode* placeholder = ZvNULL::getNULLNode();
    EXPECT_EQ(visited(), (std::vector<SoNode*>{object, x, a, placeholder, b, object}));
    SoNodeList subNodes;
    node->getSubNodes(subNodes);
    EXPECT_EQ(listOf(subNodes), (std::vector<SoNode*>{x, a, b}));

    // Hiding the object stops the traversal of the node's own children as well, not just that of
    // the two slots.
    object->hide();
    EXPECT_TRUE(visited().empty());
    object->show();

    // Taking both slots away again removes just them.
    object->setPosition(JwObject::NONE);
    // The slots are gone at once, without the queues having to run.
    EXPECT_EQ(childrenOf(node), (std::vector<SoNode*>{x, a, placeholder, b}));
    node->setObject(nullptr);
    EXPECT_EQ(object->getNode(), nullptr);
    // The test's own reference kept the object alive after the node let go of it.
    object->unref();
}

TEST_F(ZvNodeTest, TraversalCountLimitsActionsButNotASearchOfNodesInFields) {
    node->setNumChildrenToTraverse(1);
    EXPECT_EQ(visited(), (std::vector<SoNode*>{x}));

    // B is child 3 and lies beyond the limit of one child. A plain search follows the limit and
    // misses it, while a search through the fields looks at the values themselves and finds it.
    struct Case {
        const char* name;
        bool nodesInFields;
        int found;
    } cases[] = {{"plain search", false, 0}, {"nodes in fields", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvSearchAction search;
        search.setNode(b);
        search.setTraversingNodesInFields(c.nodesInFields);
        search.apply(node);
        EXPECT_EQ(search.getPath() != nullptr ? 1 : 0, c.found);
        EXPECT_FALSE(search.isLoopPossible());
        search.reset();
        // The option does not outlive a reset, so a reused action has to set it again.
        EXPECT_FALSE(search.isTraversingNodesInFields());
    }
}

TEST_F(ZvNodeTest, RenderingFollowsTheTraversalCountPathsAndObjectSlots) {
    Recording gl;
    std::vector<SoNode*> rendered;
    TestLeaf::rendered = &rendered;
    SoGLRenderAction render(SbViewportRegion(64, 64));
    // Renders along a path of two nodes, the fixture and its child `index`. The path is referenced
    // for the call and released right after it.
    auto renderPath = [&](int index) {
        auto* path = new SoFullPath(2);
        path->ref();
        path->setHead(node);
        path->append(index);
        render.apply(path);
        path->unref();
    };
    auto* object = new TestObject;
    // The object takes a single slot here, child 4.
    object->setPosition(JwObject::AFTER);
    node->setObject(object);
    object->setNode(node);

    // A count of -1 sets no limit, and a path index of -1 stands for applying the action to the
    // node itself. The expected lists hold leaves alone, since the placeholder and the object do
    // not record themselves: the path to slot 4 draws nothing that is listed.
    struct Case {
        const char* name;
        int count;
        int pathIndex;
        std::vector<SoNode*> expected;
    } cases[] = {
        {"all children", -1, -1, {x, a, b}},
        {"first two", 2, -1, {x, a}},
        {"none", 0, -1, {}},
        {"path to the last child", -1, 3, {b}},
        {"path to the object slot", -1, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector collects across renders, so it is emptied for each case.
        rendered.clear();
        node->setNumChildrenToTraverse(c.count);
        if (c.pathIndex >= 0)
            renderPath(c.pathIndex);
        else
            render.apply(node);
        EXPECT_EQ(rendered, c.expected);
    }
    // `rendered` is local to this test, and the static pointer must not outlast it.
    TestLeaf::rendered = nullptr;
}

TEST_F(ZvNodeTest, CountingPassesThroughToolkitGroupsAndTheTraversedChildren) {
    auto* group = new SoGroup;
    group->ref();
    group->addChild(node);
    auto* off = new SoSwitch;  // shows no child
    off->addChild(new TestLeaf);
    group->addChild(off);
    group->addChild(new TestLeaf);

    ZvCountAction count;
    count.apply(group);
    EXPECT_EQ(count.getNumTriangles(), 4);  // X, A, B and the last leaf
    node->setNumChildrenToTraverse(1);
    count.apply(group);  // the totals start again
    // One for X, the single child still traversed, and one for the leaf at the end of the group.
    // The limit on the node does not affect its siblings.
    EXPECT_EQ(count.getNumTriangles(), 2);
    group->unref();
}

TEST_F(ZvNodeTest, SearchingNodesInFieldsEndsWhenAFieldHoldsItsOwnNode) {
    // As a Script's node field may: DEF S Script { field SFNode self USE S }.
    node->single.setValue(node);
    runQueues();
    // A count of 0 hides the children from ordinary traversal, yet the result is the same, because
    // this search goes through the fields.
    for (int count : {-1, 0}) {
        SCOPED_TRACE(count);
        node->setNumChildrenToTraverse(count);
        ZvSearchAction search;
        search.setType(TestLeaf::getClassTypeId());
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.setTraversingNodesInFields(TRUE);
        search.apply(node);
        EXPECT_EQ(search.getPaths().getLength(), 2);  // A and B, each once
    }
    node->single.setValue(nullptr);  // breaks the reference cycle
}

TEST_F(ZvNodeTest, NodeValuesFollowTheirFieldNameAndListsAreIndented) {
    // X gets a value of its own and therefore writes a value line. A and B keep the default, so
    // their bodies in the list are empty.
    x->value.setValue(1);
    const std::string text = written(node);
    EXPECT_NE(text.find("\n  single\tTestLeaf {\n    value\t1\n  }\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("\n  many\t[\n    TestLeaf {\n    }\n    NULL\n    TestLeaf {\n    }\n  ]\n}"),
        std::string::npos)
        << text;
}

TEST_F(ZvNodeTest, AnnotationLineNamesTheObjectWithItsFullAddress) {
    auto* object = new TestObject;
    object->setName("obj");
    node->setObject(object);
    object->setNode(node);
    // Written once in full and once as a USE, which gets no annotation.
    auto* parent = new TestVrmlNode;
    parent->ref();
    SoNode* twice[] = {node, node};
    parent->many.setValues(0, 2, twice);
    // This is a static setting, so it is switched off again right after the write to keep
    // annotations out of what other tests write.
    ZvNode::setWritingObjectAnnotation(TRUE);
    const std::string text = written(parent);
    ZvNode::setWritingObjectAnnotation(FALSE);
    parent->unref();
    // Enough room: the fixed part is 19 characters, a 64-bit number has at most 20 digits, and the
    // newline and the final zero add two.
    char expected[96];
    std::snprintf(expected, sizeof expected, "# TestObject \"obj\" %" PRIu64 "\n",
                  static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)));
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_NE(text.find("USE"), std::string::npos) << text;
    // Searching on from just past the first match shows that there is no second annotation.
    EXPECT_EQ(text.find("# TestObject", text.find(expected) + 1), std::string::npos) << text;
}

TEST_F(ZvNodeTest, NodeBodiesAreReadIntoFieldsAndChildren) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        const char* message;
    } cases[] = {
        {"fields and NULL", "TestVrmlNode { value 3 many [ TestLeaf {} NULL TestLeaf {} ] }", true,
         nullptr},
        {"unknown field", "TestVrmlNode { value 3 colour 1 }", false, "Unknown field \"colour\""},
        {"route to an unknown node", "TestVrmlNode { ROUTE a.b TO c.d }", false,
         "Unknown node \"a\""},
    };
    // A case without a message is expected to succeed. In the others the first captured error must
    // contain the given text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(c.text, std::strlen(c.text));
        SoNode* read = nullptr;
        const SbBool ok = SoDB::read(&in, read);
        EXPECT_EQ(ok && read != nullptr, c.ok);
        if (c.message != nullptr) {
            ASSERT_FALSE(errors.messages.empty());
            EXPECT_NE(errors.messages.front().find(c.message), std::string::npos)
                << errors.messages.front();
        }
        if (read == nullptr) continue;
        // The node comes from the read without a reference held here, so one is taken for the
        // checks and given back at the end.
        read->ref();
        auto* body = static_cast<TestVrmlNode*>(read);
        EXPECT_EQ(body->value.getValue(), 3);
        ASSERT_EQ(body->many.getNum(), 3);
        EXPECT_EQ(body->many[1], nullptr);
        // The children are there at once, NULL values as the placeholder.
        SoNode* placeholder = ZvNULL::getNULLNode();
        // The text does not set the single field, so its NULL supplies the first placeholder and
        // the list's values follow from child 1.
        EXPECT_EQ(childrenOf(body),
                  (std::vector<SoNode*>{placeholder, body->many[0], placeholder, body->many[2]}));
        read->unref();
    }
}

TEST_F(ZvNodeTest, ACopyGetsAnObjectOfItsOwnOnlyWhenTheSourceHasOne) {
    ZvNode* bare = ZvDB::copyNode(node, ZvDB::COPY_SHALLOW, FALSE);
    bare->ref();
    EXPECT_EQ(bare->getObject(), nullptr);
    bare->unref();

    auto* object = new TestObject;
    // Position and visibility are set on the source so that the checks below can see both carried
    // over to the copy.
    object->setPosition(JwObject::BEFORE);
    object->hide();
    node->setObject(object);
    object->setNode(node);
    ZvNode* copy = ZvDB::copyNode(node, ZvDB::COPY_SHALLOW, FALSE);
    copy->ref();
    JwObject* copied = copy->getObject();
    ASSERT_NE(copied, nullptr);
    // Even a shallow copy gets a new object of the same type, linked to the copy instead of the
    // source.
    EXPECT_NE(copied, object);
    EXPECT_EQ(copied->getTypeId(), TestObject::getClassTypeId());
    EXPECT_EQ(copied->getNode(), copy);
    EXPECT_EQ(copied->getPosition(), JwObject::BEFORE);
    EXPECT_FALSE(copied->isVisible());
    // A slot traversed before the children still stands last in the child list.
    EXPECT_EQ(childrenOf(copy).back(), copied);
    copy->unref();
}

TEST_F(ZvNodeTest, RenamingTakesOnlyIdentifiersAndAnnouncesAround) {
    std::vector<int> types;
    auto record = [](void* data, const ZvDBChangeData* change) {
        static_cast<std::vector<int>*>(data)->push_back(change->type);
    };
    // Registered after the fixture was built, so the list holds only what the renaming announces.
    ZvDB::addChangeCallback(record, &types);
    node->setName("good");
    node->setName("a b");
    node->setName("3D");
    ZvDB::removeChangeCallback(record, &types);
    EXPECT_EQ(node->getName(), SbName("good"));
    // Three names are tried but just one pair of changes is recorded. "a b" contains a space and
    // "3D" starts with a digit; both are refused without an announcement, and the name stays
    // "good".
    EXPECT_EQ(types,
              (std::vector<int>{ZvDBChangeData::BEFORE_RENAME, ZvDBChangeData::AFTER_RENAME}));
}

}  // namespace

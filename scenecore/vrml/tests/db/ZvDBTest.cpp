/*
 * Exercises the database-wide functions of ZvDB: type rows and names, change callbacks, graph
 * traversal, node copying, emptying of fields and identifier checks. Except for the last one, the
 * tests build on VrmlTest and small graphs of TestVrmlNode and TestLeaf, whose fields are changed
 * and then settled with runQueues before results are compared. Much of what is tested is
 * process-wide state, such as the callback switch, the copy switches and the toolkit reading mode.
 * A test that changes one of these therefore has to put it back, or later tests would run under
 * different rules.
 */
#include <scenecore/SbDict.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoType.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvNULL.h>
#include <scenecore/ZvProtoDef.h>

#include "VrmlTestSupport.h"

#include <string>

namespace {

using ZvDBTest = VrmlTest;

// Records the change callbacks it receives.
struct Changes {
    // Only the raw field pointer is kept, for comparison by address; the list does not keep the
    // field alive.
    static void record(void* data, const ZvDBChangeData* change) {
        auto* self = static_cast<Changes*>(data);
        self->types.push_back(change->type);
        self->fields.push_back(change->field);
    }
    // The function and the object's own address together form the registered pair. The destructor
    // must pass the same two values, so an instance has to stay where it was constructed for as
    // long as it listens.
    Changes() { ZvDB::addChangeCallback(record, this); }
    ~Changes() { ZvDB::removeChangeCallback(record, this); }
    std::vector<int> types;
    std::vector<SoField*> fields;
};

TEST_F(ZvDBTest, StartUpRegistersOnceWithTheTableIndices) {
    // Taken before the repeated init, because a second registration of the classes would hand out
    // further indices and move this number.
    const int next = SoNode::getNextActionMethodIndex();
    ZvDB::init();
    EXPECT_EQ(SoNode::getNextActionMethodIndex(), next);
    EXPECT_EQ(std::string(ZvDB::getSubHeaderString().getString()), "#");

    // Rows are checked relative to ZvNode's own index, as the absolute numbers depend on how many
    // classes were registered before it. If ZvNode sat at 40, "Group" would be expected at 47 and
    // "WorldInfo" at 112.
    const int node = SoNode::getActionMethodIndex(ZvNode::getClassTypeId());
    struct Case {
        const char* name;
        int row;
    } cases[] = {{"ChildNode", 1},           {"Group", 7},    {"XXXX_ProtoDef_XXXX", 51},
                 {"XXXX_ProtoUse_XXXX", 53}, {"NULL", 61},    {"WorldInfo", 72},
                 {"JwBitmap", 73},           {"Object", 105}, {"WorldInfoObject", 149}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZvDB::getNodeRowIndex(c.name), node + c.row);
    }
    // An unknown name gives -1, which cannot be confused with a row.
    EXPECT_EQ(ZvDB::getNodeRowIndex("NoSuchRow"), -1);
    // The editing classes built so far take their rows.
    const Case editing[] = {{"PluginState", 80},
                            {"JwDragger", 83},
                            {"JwQuolmDragger", 84},
                            {"JwSnapSource", 93},
                            {"JwLayoutGuide", 100}};
    for (const Case& c : editing) {
        SCOPED_TRACE(c.name);
        const SoType type = SoType::fromName(c.name);
        ASSERT_FALSE(type.isBad());
        // Here the index comes from the registered type and not from the name table, so the test
        // fails if a class takes a different row from the one reserved for it, for example if
        // JwDragger is not at node + 83.
        EXPECT_EQ(SoNode::getActionMethodIndex(type), node + c.row);
    }
    // The row is listed under the prefixed name while the type above was found as "PluginState";
    // both must lead to row 80.
    EXPECT_EQ(ZvDB::getNodeRowIndex("JwPluginState"), node + 80);
    // "Node" is known by name but abstract, whereas "NULL" is a type that can be instantiated.
    EXPECT_TRUE(SoType::fromName("Node").isBad() == false);
    EXPECT_FALSE(SoType::fromName("Node").canCreateInstance());
    EXPECT_TRUE(SoType::fromName("NULL").canCreateInstance());
    // PROTO instances come from the reader, never from a node name in a file.
    EXPECT_TRUE(SoType::fromName("ProtoUse").isBad());
}

TEST_F(ZvDBTest, SharedNamesFindToolkitClassesOnlyWhileReadingToolkitFiles) {
    const char* names[] = {"MFNode",           "SFNode",    "Cone",     "Cylinder",
                           "DirectionalLight", "FontStyle", "Group",    "IndexedFaceSet",
                           "IndexedLineSet",   "LOD",       "Material", "Normal",
                           "PointLight",       "PointSet",  "Sphere",   "Shape",
                           "SpotLight",        "Switch",    "Transform"};
    // Three base classes are needed because the list mixes node names with the field names SFNode
    // and MFNode, which share no VRML97 base with the nodes.
    auto isVrml = [](SoType type) {
        return type.isDerivedFrom(ZvNode::getClassTypeId()) ||
               type.isDerivedFrom(ZvSFNode::getClassTypeId()) ||
               type.isDerivedFrom(ZvMFNode::getClassTypeId());
    };
    // Looked up before any switching, to prove later that a name outside the shared list keeps its
    // type in both modes.
    const SoType anchor = SoType::fromName("Anchor");
    // "end" without "begin" restores the VRML97 mapping too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Round 0 ends a reading that was not begun. Round 1 starts with the mode still on from
        // the end of round 0 and begins it again, yet a single end must restore the VRML97 types:
        // the mode is a plain switch and not a nesting count.
        if (round == 1) ZvDB::beginOstrelReading();
        ZvDB::endOstrelReading();
        EXPECT_EQ(SoType::fromName("SFNode"), ZvSFNode::getClassTypeId());
        EXPECT_EQ(SoType::fromName("MFNode"), ZvMFNode::getClassTypeId());
        ZvDB::beginOstrelReading();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const SoType type = SoType::fromName(name);
            // The toolkit's vertex shapes may not be registered yet.
            if (type.isBad()) continue;
            // Both checks are needed: the type must lie outside the VRML97 hierarchy and must
            // still report the plain name it was found by.
            EXPECT_FALSE(isVrml(type));
            EXPECT_EQ(type.getName(), SbName(name));
        }
        EXPECT_EQ(SoType::fromName("SFNode"), SoSFNode::getClassTypeId());
        EXPECT_EQ(SoType::fromName("Group"), SoGroup::getClassTypeId());
        EXPECT_EQ(SoType::fromName("Anchor"), anchor);
    }
    // The last round leaves toolkit reading on, so it has to be ended here for the tests that
    // follow.
    ZvDB::endOstrelReading();
    EXPECT_EQ(SoType::fromName("SFNode"), ZvSFNode::getClassTypeId());
    EXPECT_EQ(SoType::fromName("Anchor"), anchor);
}

TEST_F(ZvDBTest, ChangeCallbacksAndTheFieldChangeQueue) {
    auto* leaf = new TestLeaf;
    leaf->ref();
    Changes changes;
    // A pair never added is ignored.
    ZvDB::removeChangeCallback(Changes::record, nullptr);

    // Two changes to the same field before the queue runs must arrive as two records; they are not
    // merged into one.
    leaf->value.setValue(1);
    leaf->value.setValue(2);
    runQueues();
    EXPECT_EQ(changes.types,
              (std::vector<int>{ZvDBChangeData::FIELD_CHANGED, ZvDBChangeData::FIELD_CHANGED}));
    EXPECT_EQ(changes.fields, (std::vector<SoField*>{&leaf->value, &leaf->value}));

    changes.types.clear();
    // The call returns the previous setting, which is what lets a caller restore it afterwards.
    const int old = ZvDB::enableChangeCallbacks(FALSE);
    EXPECT_EQ(old, TRUE);
    leaf->value.setValue(3);
    runQueues();
    // Callbacks come back on only after the queue has run, so the change to 3 is processed while
    // they are off and is dropped instead of being delivered late.
    EXPECT_EQ(ZvDB::enableChangeCallbacks(old), FALSE);
    EXPECT_TRUE(changes.types.empty());

    // Nobody holds the node yet (it is being built or read).
    auto* fresh = new TestLeaf;
    // With a reference count of zero the node's changes are not reported, although callbacks are
    // enabled again by now.
    fresh->value.setValue(4);
    runQueues();
    EXPECT_TRUE(changes.types.empty());
    // The pair takes the count from 0 to 1 and back, which deletes the node; without it the node
    // would leak.
    fresh->ref();
    fresh->unref();
    leaf->unref();
}

TEST_F(ZvDBTest, GraphTraversalVisitsNodesOrPaths) {
    // group: [shared, inner: [shared, leaf], after]
    auto* group = new TestVrmlNode;
    group->ref();
    auto* shared = new TestLeaf;
    auto* inner = new TestVrmlNode;
    auto* leaf = new TestLeaf;
    auto* after = new TestLeaf;
    SoNode* innerValues[] = {shared, leaf};
    inner->many.setValues(0, 2, innerValues);
    SoNode* values[] = {shared, inner, after};
    group->many.setValues(0, 3, values);
    runQueues();

    // The null defaults match no visited node, so a case that sets neither pointer runs to the
    // end.
    struct Visit {
        const ZvNode* pruneAt = nullptr;
        const ZvNode* abortAt = nullptr;
        std::vector<const ZvNode*> nodes;
    };
    // The node is recorded before the decision is made, so a pruned or aborting node still appears
    // in the result. The lambda captures nothing, which lets it serve as a plain function pointer;
    // its state travels through data.
    auto visit = [](void* data, const ZvNode* node) {
        auto* self = static_cast<Visit*>(data);
        self->nodes.push_back(node);
        if (node == self->abortAt) return ZvDB::TRAVERSE_ABORT;
        if (node == self->pruneAt) return ZvDB::TRAVERSE_PRUNE;
        return ZvDB::TRAVERSE_CONTINUE;
    };
    using Nodes = std::vector<const ZvNode*>;
    struct Case {
        const char* name;
        bool full;
        const ZvNode* prune;
        const ZvNode* abort;
        Nodes expected;
    } cases[] = {
        {"each node once", false, nullptr, nullptr, Nodes{group, shared, inner, leaf, after}},
        {"every path", true, nullptr, nullptr, Nodes{group, shared, inner, shared, leaf, after}},
        {"prune skips children only", true, inner, nullptr, Nodes{group, shared, inner, after}},
        {"abort ends at once", true, nullptr, inner, Nodes{group, shared, inner}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Visit data;
        data.pruneAt = c.prune;
        data.abortAt = c.abort;
        // The shared leaf hangs below both group and inner. The plain traversal reports it once,
        // giving 5 visits, while the full one reports it for each path, giving 6. Pruning at inner
        // drops shared and leaf below it but still reaches after, giving 4.
        if (c.full)
            ZvDB::traverseFullGraph(group, visit, &data);
        else
            ZvDB::traverseGraph(group, visit, &data);
        EXPECT_EQ(data.nodes, c.expected);
    }

    SbDict seen;
    SoNodeList list;
    // The count covers distinct nodes, so shared adds one and not two. The dictionary carries over
    // between calls: on the second call all five are already in it, so 0 is returned and the list
    // does not grow.
    EXPECT_EQ(ZvDB::traverseAndSave(group, &seen, &list), 5);
    EXPECT_EQ(list.getLength(), 5);
    EXPECT_EQ(ZvDB::traverseAndSave(group, &seen, &list), 0);
    EXPECT_EQ(list.getLength(), 5);
    group->unref();
}

TEST_F(ZvDBTest, FullTraversalEndsWhenAFieldHoldsItsOwnNode) {
    // As a Script's node field may: DEF S Script { field SFNode self USE S }.
    auto* node = new TestVrmlNode;
    node->ref();
    auto* leaf = new TestLeaf;
    // The field now holds a reference to its own node, in addition to the one taken by ref.
    node->single.setValue(node);
    node->many.set1Value(0, leaf);
    runQueues();
    std::vector<const ZvNode*> nodes;
    ZvDB::traverseFullGraph(
        node,
        [](void* data, const ZvNode* n) {
            static_cast<std::vector<const ZvNode*>*>(data)->push_back(n);
            return ZvDB::TRAVERSE_CONTINUE;
        },
        &nodes);
    // The node is reported once and not again when reached through its own field. Only that inner
    // visit is cut short, as the walk still goes on to the leaf in the other field.
    EXPECT_EQ(nodes, (std::vector<const ZvNode*>{node, leaf}));
    node->single.setValue(nullptr);  // breaks the reference cycle
    node->unref();
}

TEST_F(ZvDBTest, CopyDepthDecidesWhichNodeValuesAreCopied) {
    auto* node = new TestVrmlNode;
    node->ref();
    auto* single = new TestLeaf;
    auto* many = new TestLeaf;
    node->single.setValue(single);
    node->many.set1Value(0, many);
    node->value.setValue(5);

    struct Case {
        const char* name;
        int depth;
        bool singleCopied;
        bool manyCopied;
    } cases[] = {{"shallow", ZvDB::COPY_SHALLOW, false, false},
                 {"children", ZvDB::COPY_CHILDREN, false, true},
                 {"deep", ZvDB::COPY_DEEP, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever they were before, the switches come back unchanged.
        for (int before : {0, 1}) {
            // The two copy switches get opposite values so that restoring them the wrong way
            // round, or setting both alike, would show up.
            ZvSFNode::setCopyNodes(before);
            ZvMFNode::setCopyNodes(!before);
            ZvDB::enableChangeCallbacks(before);
            ZvNode* copy = ZvDB::copyNode(node, c.depth, FALSE);
            ASSERT_NE(copy, nullptr);
            copy->ref();
            EXPECT_EQ(ZvSFNode::shouldCopyNodes(), before);
            EXPECT_EQ(ZvMFNode::shouldCopyNodes(), !before);
            // This call does two jobs: its return value shows what copyNode left behind, and its
            // argument turns callbacks on again for the rest of the test.
            EXPECT_EQ(ZvDB::enableChangeCallbacks(TRUE), before);

            auto* copied = static_cast<TestVrmlNode*>(copy);
            EXPECT_EQ(copied->value.getValue(), 5);
            // Copying is judged by address. A shallow copy points to the same two leaves,
            // COPY_CHILDREN replaces only the one in the multiple-value field, and COPY_DEEP
            // replaces both.
            EXPECT_EQ(copied->single.getValue() != single, c.singleCopied);
            EXPECT_EQ(copied->many[0] != many, c.manyCopied);
            EXPECT_TRUE(copied->single.getValue()->isOfType(TestLeaf::getClassTypeId()));
            // The copy's children are its own values at once.
            EXPECT_EQ(childrenOf(copied),
                      (std::vector<SoNode*>{copied->single.getValue(), copied->many[0]}));
            copy->unref();
        }
    }
    // The last pass leaves the switch for single node fields on (before is 1), so both are set to
    // FALSE for later tests.
    ZvSFNode::setCopyNodes(FALSE);
    ZvMFNode::setCopyNodes(FALSE);
    node->unref();
}

TEST_F(ZvDBTest, InitializeFieldValueSetsTheEmptyValueOfEachType) {
    SoMFString strings;
    const char* three[] = {"a", "b", "c"};
    strings.setValues(0, 3, three);
    ZvDB::initializeFieldValue(&strings);
    EXPECT_EQ(strings.getNum(), 0);

    SoSFRotation rotation;
    // Neither the axis nor the angle matches the expected result, so a reset that missed one of
    // them would be caught.
    rotation.setValue(SbRotation(SbVec3f(1, 0, 0), 1.0f));
    ZvDB::initializeFieldValue(&rotation);
    SbVec3f axis;
    float angle;
    rotation.getValue().getValue(axis, angle);
    EXPECT_EQ(axis, SbVec3f(0, 0, 1));
    EXPECT_FLOAT_EQ(angle, 0.0f);

    struct Case {
        const char* name;
        SoField* field;
        const char* set;
        const char* empty;
    };
    SoSFBool flag;
    SoSFFloat number;
    SoSFInt32 integer;
    SoSFColor color;
    SoSFVec3f vec3;
    SoSFVec2f vec2;
    SoSFString text;
    SoSFTime time;
    Case cases[] = {
        {"SFBool", &flag, "TRUE", "FALSE"},   {"SFFloat", &number, "2.5", "0"},
        {"SFInt32", &integer, "7", "0"},      {"SFColor", &color, "1 0.5 0", "0 0 0"},
        {"SFVec3f", &vec3, "1 2 3", "0 0 0"}, {"SFVec2f", &vec2, "1 2", "0 0"},
        {"SFString", &text, "\"x\"", "\"\""}, {"SFTime", &time, "12", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each value set differs from the empty one. If the text failed to parse, the field might
        // still hold its initial value and the check below would prove nothing, hence the
        // assertion.
        ASSERT_TRUE(c.field->set(c.set));
        ZvDB::initializeFieldValue(c.field);
        SbString value;
        c.field->get(value);
        // Values are compared in their written form, so one loop serves all field types; an empty
        // string therefore reads as two quotes and not as nothing.
        EXPECT_EQ(std::string(value.getString()), c.empty);
    }
}

TEST_F(ZvDBTest, UnregisteredNodeTypesAreNoExtensionTypes) {
    auto* definition = new ZvProtoDef;
    definition->ref();
    // A definition without an extension type yields the bad type, so callers have to test the
    // result with isBad.
    EXPECT_TRUE(ZvDB::getExtensionNodeTypeForProtoDef(definition).isBad());
    EXPECT_FALSE(ZvDB::isExtensionNodeType(TestLeaf::getClassTypeId()));
    EXPECT_FALSE(ZvDB::isExtensionNodeName("TestLeaf"));
    definition->unref();
}

TEST_F(ZvDBTest, NodeLocationsOnlyWhileRecording) {
    auto* leaf = new TestLeaf;
    leaf->ref();
    // Filled beforehand to show that the call clears the string when no location is recorded, and
    // does not leave the old text.
    SbString text("stale");
    ZvDB::getNodeLocationString(leaf, text);
    EXPECT_EQ(std::string(text.getString()), "");
    EXPECT_FALSE(ZvDB::shouldAddNodeLocation());
    leaf->unref();
}

// Digits and "-" are accepted inside an identifier but not at its start, so "D3" and "a-b" pass
// while "3D" and "-a" fail. Bytes above 127 are accepted anywhere, the first position included.
TEST(ZvDBIdentifierTest, IdentifiersFollowTheVrmlRules) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"D3", true},   {"a-b", true},  {"_x", true},        {"3D", false},
                 {"", false},    {"a b", false}, {"+a", false},       {"-a", false},
                 {"a.b", false}, {"a#", false},  {"\xe9t\xe9", true}, {"a,b", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZvDB::isIdentifier(SbString(c.text)) != 0, c.valid);
    }
}

}  // namespace

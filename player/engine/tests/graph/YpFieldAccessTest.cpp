/*
 * Checks the functions that reach node fields through a block and an index. Bad indices, ranges
 * and field types must give a neutral answer and change nothing, while good calls carry whole
 * values in and out as events. ListNode supplies list fields, and its inherited record of received
 * events shows which calls count as events. Route states show when a routed value is really
 * fetched, and reference counts show who holds a node.
 */
#include "GraphTestSupport.h"

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpFieldAccess.h>

#include <gtest/gtest.h>

namespace {

// A node of one MFFloat exposedField "v" and one MFNode exposedField "n" that
// counts its events.
class ListNode : public ProbeNode {
public:
    // The tests address the fields by position: 0 is "v", 1 is "n" and 2 is "s". The type is built
    // once and keeps its reference, so it outlives the nodes made from it.
    static YpNodeType* listType() {
        static YpNodeType* type = [] {
            auto* t = new YpNodeType("Lists", false);
            t->ref();
            t->addField("v", kYpMFFloat, kYpKindExposedField);
            t->addField("n", kYpMFNode, kYpKindExposedField);
            t->addField("s", kYpMFString, kYpKindExposedField);
            return t;
        }();
        return type;
    }
    // The base constructor already takes a reference, so a test ends with unref() and not with
    // delete.
    explicit ListNode(YpExecutionContext* scene) : ProbeNode(scene, listType()) {}
    // The inherited value() and set() cast to a single float, so list fields are reached through
    // this or the block.
    YpField* v() { return block()->getField(0); }
};

}  // namespace

TEST(YpFieldAccessTest, LookupAnswersForGoodIndicesOnly) {
    Parse p(world("Transform {}"));
    YpNodeFields* block = p.root(0)->getFieldBlock();
    EXPECT_EQ(ypFindFieldIndex(block, "children", 1, 0), 2);
    EXPECT_EQ(ypFindFieldIndex(block, "translation_changed", 0, 0), 9);
    EXPECT_EQ(ypFindFieldIndex(block, "nothing", 0, 0), YpFieldDecl::kNone);
    EXPECT_EQ(ypGetFieldByName(block, "nothing"), nullptr);
    EXPECT_STREQ(ypGetTypeName(block)->getString(), "Transform");
    // Ten fields make 0 to 9 the valid indices, so the 10 in the loop below is the first one past
    // the end.
    EXPECT_EQ(ypGetNumFields(block), 10);
    EXPECT_EQ(ypGetFieldKind(block, 0), kYpKindEventIn);
    EXPECT_EQ(ypGetFieldType(block, 2), kYpMFNode);
    for (int bad : {-1, 10, 0xFFFF}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ypGetField(block, bad), nullptr);
        EXPECT_EQ(ypGetFieldInfo(block, bad), nullptr);
        EXPECT_EQ(ypGetFieldKind(block, bad), -1);
        EXPECT_EQ(ypGetFieldType(block, bad), -1);
        EXPECT_EQ(ypSendEventIn(block, bad), 0);
    }
    EXPECT_EQ(ypGetNumFields(nullptr), 0);
}

TEST(YpFieldAccessTest, ElementIndicesFromBindingsAreChecked) {
    GraphScene scene;
    auto* n = new ListNode(&scene);
    const float values[] = {1, 2, 3};
    // Fills the list without sending an event, which the check for an empty record at the end
    // relies on.
    ypMFSetValues(n->v(), 0, 3, values);
    // Below the range, exactly at the count of 3, and far beyond it. Index 2 is the last valid one
    // and is read after the loop.
    for (int bad : {-1, 3, 1 << 30}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ypMFGet1ValuePtr(n->v(), n->block(), 0, bad), nullptr);
        EXPECT_EQ(ypMFNodeGet1Value(n->block()->getField(1), n->block(), 1, bad), nullptr);
    }
    EXPECT_EQ(*static_cast<const float*>(ypMFGet1ValuePtr(n->v(), n->block(), 0, 2)), 3.0f);
    int count = -1;
    // Starting at 3, just past the last element, gives no pointer, yet the count still reports the
    // full length.
    EXPECT_EQ(ypMFGetValues(n->v(), n->block(), 0, 3, &count), nullptr);
    EXPECT_EQ(count, 3);
    // Bad ranges and fields of the wrong family change nothing.
    ypMFSetValues(n->v(), -1, 1, values);
    ypMFSetValues(n->v(), 0, -2, values);
    // A single value placed at the limit would already make the list longer than it may be.
    ypMFSetValues(n->v(), YpMField::kMaxCount, 1, values);
    // The first call gives floats to a node list. The second passes field "v" together with the
    // index of "n", so field and index disagree.
    ypMFSetValueAsEventOut(n->block()->getField(1), n->block(), 1, 1, values);
    ypMFSetValueAsEventOut(n->v(), n->block(), 1, 1, values);
    EXPECT_EQ(static_cast<YpMField*>(n->v())->getCount(), 3);
    EXPECT_TRUE(n->changed.empty());
    n->unref();
}

TEST(YpFieldAccessTest, EventsInAndOutCarryWholeValues) {
    GraphScene scene;
    auto* a = new ListNode(&scene);
    auto* b = new ListNode(&scene);
    // Joins "v" of the first node to "v" of the second, so an event sent out of one arrives at the
    // other.
    YpNodeFields::addRoute(a->block(), 0, b->block(), 0, 1, false, false);
    const float values[] = {4, 5};
    ypMFSetValueAsEventOut(a->v(), a->block(), 0, 2, values);
    EXPECT_EQ(b->changed, std::vector<int>{0});
    // The event has arrived but the value has not been fetched yet. Reading it through
    // ypMFGetValues() does that and turns the state to kCurrent, so this check must come before
    // the read.
    EXPECT_EQ(b->state(0), YpRouteTable::kPull);
    int count = 0;
    auto* got = static_cast<float*>(ypMFGetValues(b->v(), b->block(), 0, 0, &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(got[1], 5.0f);
    EXPECT_EQ(b->state(0), YpRouteTable::kCurrent);

    ypMFSetValueAsEventIn(b->v(), b->block(), 0, 0, nullptr);
    EXPECT_EQ(static_cast<YpMField*>(b->v())->getCount(), 0);
    EXPECT_EQ(b->changed.size(), 2u) << "an empty value is still an event";

    const float one = 9;
    // The list is empty at this point, so setting element 3 has to grow it to four elements.
    ypMFSet1ValueAsEventIn(b->v(), b->block(), 0, 3, &one);
    EXPECT_EQ(static_cast<YpMField*>(b->v())->getCount(), 4);

    const YpString strings[] = {"x", "y"};
    ypMFSetValueAsEventOut(a->block()->getField(2), a->block(), 2, 2, strings);
    EXPECT_STREQ(static_cast<YpMFString*>(a->block()->getField(2))->getValues()[1].getString(),
                 "y");
    a->unref();
    b->unref();
}

TEST(YpFieldAccessTest, NodeValuesAreHeldByTheOwningNode) {
    GraphScene scene;
    auto* owner = new ListNode(&scene);
    auto* child = new YpNode;
    // The test's own reference keeps the child alive when the list lets go of it, so its counts
    // can still be read.
    child->ref();
    YpField* list = owner->block()->getField(1);
    // The same node stands in the list twice and is counted for each place: two references besides
    // the test's own make 3, with 2 holders.
    YpNode* nodes[] = {child, child};
    ypMFNodeSetValueAsEventIn(list, owner->block(), 1, 2, nodes);
    EXPECT_EQ(child->getRefCount(), 3);
    EXPECT_EQ(child->getNumHolders(), 2);
    EXPECT_EQ(ypMFNodeGet1Value(list, owner->block(), 1, 1), child);
    // Emptying the list gives back both references and both holders. It is not an event, so the
    // record still has the one entry from the call above.
    ypMFNodeSetNumValues(list, 0, owner);
    EXPECT_EQ(child->getRefCount(), 1);
    EXPECT_EQ(child->getNumHolders(), 0);
    EXPECT_EQ(owner->changed.size(), 1u);
    child->unref();
    owner->unref();
}

/*
 * Checks the rules the state elements share: the stack number a type gets, how node ids are
 * gathered, when two elements match, and what a read or write does on a stack that was not
 * enabled. The stack and id tests work on elements made directly, while the others build a small
 * state with just the types they need. Matching comes in two kinds here: accumulated elements
 * compare their lists of node ids, single-value elements compare only the value.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoAccumulatedElement.h>
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitchElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <memory>
#include <vector>

namespace {

class SoElementTest : public ToolkitTest {};

// The node-id bookkeeping, used directly.
class IdElement : public SoAccumulatedElement {
public:
    using SoAccumulatedElement::addNodeId;
    using SoAccumulatedElement::getNodeIds;
    using SoAccumulatedElement::setNodeId;
};

std::unique_ptr<SoState> stateWith(std::initializer_list<SoType> types) {
    SoTypeList list;
    for (SoType t : types) list.append(t);
    return std::make_unique<SoState>(nullptr, list);
}

}  // namespace

// Numbering starts at 0, so the last stack, 43, makes 44 in all. Stacks 38 to 42 are the five
// reserved ones between the viewport region at 37 and the local bbox matrix.
TEST_F(SoElementTest, TheTableHandsOutFortyFourStacks) {
    struct Row {
        const char* name;
        SoType type;
        int stack;
    };
    const Row rows[] = {
        {"cache", SoCacheElement::getClassTypeId(), 0},
        {"complexity", SoComplexityElement::getClassTypeId(), 2},
        {"model matrix", SoModelMatrixElement::getClassTypeId(), 16},
        {"bbox model matrix shares its parent's", SoBBoxModelMatrixElement::getClassTypeId(), 16},
        {"viewport region", SoViewportRegionElement::getClassTypeId(), 37},
        {"local bbox matrix after five reserved stacks", SoLocalBBoxMatrixElement::getClassTypeId(),
         43},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto elt = std::unique_ptr<SoElement>(static_cast<SoElement*>(row.type.createInstance()));
        ASSERT_NE(elt, nullptr);
        EXPECT_EQ(elt->getStackIndex(), row.stack);
        EXPECT_EQ(elt->getTypeId(), row.type);
    }
    EXPECT_EQ(SoElement::getNumStackIndices(), 44);
    EXPECT_EQ(SoElement::getClassTypeId().getName(), SbName("Element"));
    EXPECT_EQ(SoAccumulatedElement::getClassTypeId().getName(), SbName("AccumulatedElement"));
    EXPECT_TRUE(SoBBoxModelMatrixElement::getClassTypeId().isDerivedFrom(
        SoAccumulatedElement::getClassTypeId()));
}

TEST_F(SoElementTest, AddNodeIdKeepsAscendingIdsOnce) {
    TestNode* nodes[3] = {new TestNode, new TestNode, new TestNode};  // ids ascend
    for (TestNode* n : nodes) n->ref();
    IdElement elt;
    // Node 2 goes in twice and out of order, yet the list ends as the ids of nodes 0, 1 and 2:
    // sorted, with the duplicate dropped.
    for (int i : {2, 0, 2, 1}) elt.addNodeId(nodes[i]);
    std::vector<uint64_t> expected = {nodes[0]->getNodeId(), nodes[1]->getNodeId(),
                                      nodes[2]->getNodeId()};
    EXPECT_EQ(elt.getNodeIds(), expected);

    IdElement shorter;
    shorter.addNodeId(nodes[0]);
    shorter.addNodeId(nodes[1]);
    // A list that is only the beginning of the other is no match; the lengths must agree too.
    EXPECT_FALSE(shorter.matches(&elt));
    shorter.addNodeId(nodes[2]);
    EXPECT_TRUE(shorter.matches(&elt));
    // Setting replaces the three gathered ids with the one, where adding would have kept them.
    shorter.setNodeId(nodes[1]);
    EXPECT_EQ(shorter.getNodeIds(), std::vector<uint64_t>{nodes[1]->getNodeId()});
    for (TestNode* n : nodes) n->unref();
}

TEST_F(SoElementTest, SingleValueElementsMatchByValueAndIgnoreTheNode) {
    auto state =
        stateWith({SoComplexityElement::getClassTypeId(), SoSwitchElement::getClassTypeId()});
    TestNode* node = new TestNode;
    node->ref();
    const SoElement* defaults = state->getConstElement(SoComplexityElement::getClassStackIndex());
    // The copy belongs to the caller and stays comparable after the stack changes.
    std::unique_ptr<SoElement> copy(defaults->copyMatchInfo());
    state->push();
    SoComplexityElement::set(state.get(), node, 0.5f);  // the default again
    EXPECT_TRUE(copy->matches(state->getConstElement(SoComplexityElement::getClassStackIndex())));
    SoComplexityElement::set(state.get(), 0.75f);
    EXPECT_FALSE(copy->matches(state->getConstElement(SoComplexityElement::getClassStackIndex())));
    EXPECT_EQ(SoComplexityElement::get(state.get()), 0.75f);

    SoSwitchElement::set(state.get(), node, 3);
    std::unique_ptr<SoElement> withNode(
        state->getConstElement(SoSwitchElement::getClassStackIndex())->copyMatchInfo());
    // The copy was taken when the value 3 was set with a node; the same 3 set without one still
    // matches.
    SoSwitchElement::set(state.get(), 3);
    EXPECT_TRUE(withNode->matches(state->getConstElement(SoSwitchElement::getClassStackIndex())));
    state->pop();
    EXPECT_EQ(SoSwitchElement::get(state.get()), -1);
    node->unref();
}

// In a debug build the death check runs its statement in a child process that must die with the
// given message, so the parent's state is untouched. In a release build it runs in place and the
// inner EXPECT_EQ does the checking.
TEST_F(SoElementTest, ReadingAStackTheActionDidNotEnableIsCaught) {
    auto state = stateWith({SoComplexityElement::getClassTypeId()});
    // The test build stops, naming the element; a release build answers the default.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(SoDrawStyleElement::get(state.get()), SoDrawStyleElement::FILLED),
                       "SoDrawStyleElement .* not enabled");
    // Writes to such a stack do nothing, and the viewport answers an empty region.
    SoDrawStyleElement::set(state.get(), SoDrawStyleElement::LINES);
    EXPECT_EQ(SoViewportRegionElement::get(state.get()).getWindowSize(), SbVec2s(0, 0));
}

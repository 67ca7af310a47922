/*
 * Checks how elements are enabled for actions and how that reaches the state an action traverses
 * with. A list of enabled elements keeps one type per stack index and a counter that tells when
 * something changed. The action classes are then checked for their place in the type tree, and a
 * ray pick action for the elements its state holds. Finally one search action is applied
 * repeatedly to see when its state is reused, dropped or built anew.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickRayElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>
#include <scenecore/SoWriteAction.h>

namespace {

class SoEnabledElementsListTest : public ToolkitTest {};

}  // namespace

// Both classes are enabled under the same stack index, so they compete for one entry. The derived
// class must win in either order of the calls.
TEST_F(SoEnabledElementsListTest, TheMostDerivedClassWinsAStack) {
    const int stack = SoModelMatrixElement::getClassStackIndex();
    const SoType base = SoModelMatrixElement::getClassTypeId();
    const SoType derived = SoBBoxModelMatrixElement::getClassTypeId();
    {
        SoEnabledElementsList list(nullptr);
        list.enable(derived, stack);
        // Read between the two calls, so that only the second one, which must change nothing, is
        // measured.
        int counter = SoEnabledElementsList::getCounter();
        list.enable(base, stack);
        EXPECT_EQ(list.getElements().get(stack), derived);
        EXPECT_EQ(SoEnabledElementsList::getCounter(), counter);  // no change
    }
    {
        SoEnabledElementsList list(nullptr);
        list.enable(base, stack);
        // Here the derived class comes second and has to replace the base class already entered.
        list.enable(derived, stack);
        EXPECT_EQ(list.getElements().get(stack), derived);
    }
    // A child list merges its parent's entries without counting a change.
    SoEnabledElementsList parent(nullptr);
    parent.enable(SoCacheElement::getClassTypeId(), SoCacheElement::getClassStackIndex());
    SoEnabledElementsList child(&parent);
    child.enable(base, stack);
    // Read after the child's own enable and before getElements, so the comparison below covers the
    // merging alone.
    int counter = SoEnabledElementsList::getCounter();
    const SoTypeList& merged = child.getElements();
    EXPECT_EQ(merged.get(SoCacheElement::getClassStackIndex()), SoCacheElement::getClassTypeId());
    EXPECT_EQ(merged.get(stack), base);
    EXPECT_EQ(SoEnabledElementsList::getCounter(), counter);
}

TEST_F(SoEnabledElementsListTest, EveryActionClassIsRegisteredWithItsElements) {
    // One action class with the name and the direct parent its type must report.
    struct Row {
        const char* name;
        SoType type;
        SoType parent;
    };
    const Row rows[] = {
        {"SoCallbackAction", SoCallbackAction::getClassTypeId(), SoAction::getClassTypeId()},
        {"SoGLRenderAction", SoGLRenderAction::getClassTypeId(), SoAction::getClassTypeId()},
        {"SoGetBoundingBoxAction", SoGetBoundingBoxAction::getClassTypeId(),
         SoAction::getClassTypeId()},
        {"SoGetMatrixAction", SoGetMatrixAction::getClassTypeId(), SoAction::getClassTypeId()},
        {"SoHandleEventAction", SoHandleEventAction::getClassTypeId(), SoAction::getClassTypeId()},
        {"SoPickAction", SoPickAction::getClassTypeId(), SoAction::getClassTypeId()},
        {"SoRayPickAction", SoRayPickAction::getClassTypeId(), SoPickAction::getClassTypeId()},
        {"SoSearchAction", SoSearchAction::getClassTypeId(), SoAction::getClassTypeId()},
        {"SoWriteAction", SoWriteAction::getClassTypeId(), SoAction::getClassTypeId()},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message, as the checks in the loop are the same for all rows.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.type.getName(), SbName(row.name));
        EXPECT_EQ(row.type.getParent(), row.parent);
    }
    EXPECT_TRUE(SoAction::getClassTypeId().getParent().isBad());

    // The ray pick action's state holds its own element and its parent's.
    SbViewportRegion region;
    SoRayPickAction pick(region);
    // The state is looked at only after an apply, which is what sets it up.
    pick.apply(new TestNode);
    SoState* state = pick.getState();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isElementEnabled(SoPickRayElement::getClassStackIndex()));
    EXPECT_TRUE(state->isElementEnabled(SoViewportRegionElement::getClassStackIndex()));
    EXPECT_TRUE(state->isElementEnabled(SoOverrideElement::getClassStackIndex()));
}

TEST_F(SoEnabledElementsListTest, TheStateIsKeptUntilInvalidatedOrTheElementsChange) {
    TestNode* node = new TestNode;
    // The reference keeps the node alive through the repeated applies; it is given back at the
    // end.
    node->ref();
    SoSearchAction action;
    action.apply(node);
    SoState* first = action.getState();
    action.apply(node);
    // The same pointer means the second apply used the state of the first.
    EXPECT_EQ(action.getState(), first);

    action.invalidateState();
    EXPECT_EQ(action.getState(), nullptr);
    action.apply(node);
    // Only its presence is checked: a new state may well be allocated at the old address, so
    // comparing it with the first would prove nothing.
    ASSERT_NE(action.getState(), nullptr);

    // A node class enabling an element for the action: the next apply rebuilds.
    const int stack = SoModelMatrixElement::getClassStackIndex();
    // A static call, so it changes the class and not this one action. The action already has a
    // state built without the element, and the next apply must notice that it is out of date.
    SoSearchAction::enableElement(SoModelMatrixElement::getClassTypeId(), stack);
    action.apply(node);
    EXPECT_TRUE(action.getState()->isElementEnabled(stack));
    node->unref();
}

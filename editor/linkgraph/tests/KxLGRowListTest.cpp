/*
 * Checks the list that keeps the rows of a group's children in order: membership and moves, nested
 * lists, pixel layout, handing effects over to the parent list, restoring a saved order and
 * finding a drop position. A member is an asset or effect whose "Row" container points back to the
 * list as its parent. Positions matter only after layout has run, so the tests that look up points
 * lay the list out first.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxHashOnUint32_t.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>

#include "KxLGFixture.h"

#include <vector>

namespace {
using Members = std::vector<KxSelectableElement*>;

class KxLGRowListTest : public KxLGTest {
protected:
    // For tests that call addElement directly. An asset added through addAssetCB needs no row
    // beforehand, as the child group test shows.
    FxAsset* rowAsset() {
        FxAsset* a = asset();
        new KxLGAssetRow(a);
        return a;
    }
    FxEffect* rowEffect() {
        FxEffect* e = timed(1);
        new KxLGEffectRow(e);
        return e;
    }
    // A group with its own row and list, placed in `parent`.
    KxBasicGroupAsset* nestedGroup(KxLGRowList* parent, const char* kind = "FxGroup") {
        KxBasicGroupAsset* g = group(kind);
        // Goes through the callback instead of addElement because the callback also gives the
        // child its row and, for a group that isn't text, a list of its own.
        KxLGRowList::addAssetCB(nullptr, parent, g);
        return g;
    }
};
}  // namespace

TEST_F(KxLGRowListTest, MembershipEdits) {
    auto* list = new KxLGRowList(group("FxGroup"));
    FxAsset* a = rowAsset();
    FxAsset* b = rowAsset();
    FxEffect* e = rowEffect();
    EXPECT_FALSE(list->isExpandable());
    list->addElement(a, KxLGRowList::atEnd);
    list->addElement(b, KxLGRowList::atEnd);
    // Null as the predecessor means the front, so e lands before a and b, while atEnd appends.
    list->addElement(e, nullptr);
    EXPECT_EQ(list->getMembers(), (Members{e, a, b}));
    EXPECT_EQ(dynamic_cast<KxLGRow*>(e->getGenericData("Row"))->getParent(), list);

    list->addElement(e, b);  // already a member: nothing moves
    EXPECT_EQ(list->getMembers(), (Members{e, a, b}));
    // moveElement answers the predecessor the element had before the move. b already follows a, so
    // the order stays and the answer is a. The next call moves b to the front, and a is again the
    // answer.
    EXPECT_EQ(list->moveElement(b, a), a);
    EXPECT_EQ(list->getMembers(), (Members{e, a, b}));
    EXPECT_EQ(list->moveElement(b, nullptr), a);
    EXPECT_EQ(list->getMembers(), (Members{b, e, a}));
    EXPECT_EQ(list->getElementPrevious(a), e);

    // Null is the answer for a stranger and also for a first member, so it doesn't tell whether
    // something was removed. The member list does.
    EXPECT_EQ(list->removeElement(rowAsset()), nullptr);
    EXPECT_EQ(list->getMembers().size(), 3u);
    EXPECT_EQ(list->removeElement(b), nullptr);  // it was first
    EXPECT_EQ(list->getMembers(), (Members{e, a}));
    // Removal also clears the row's link to the list.
    EXPECT_EQ(dynamic_cast<KxLGRow*>(b->getGenericData("Row"))->getParent(), nullptr);
}

TEST_F(KxLGRowListTest, ChildGroupsGetListsButTextDoesNot) {
    auto* root = new KxLGRowList(group(nullptr));
    KxBasicGroupAsset* g = nestedGroup(root);
    KxBasicGroupAsset* text = nestedGroup(root, "LetterAsset");
    // Made without a row on purpose: the loop below finds one on it after the callback.
    FxAsset* leaf = asset();
    KxLGRowList::addAssetCB(nullptr, root, leaf);
    EXPECT_EQ(root->getMembers(), (Members{g, text, leaf}));
    for (KxSelectableElement* member : root->getMembers())
        EXPECT_NE(dynamic_cast<KxLGAssetRow*>(member->getGenericData("Row")), nullptr);
    EXPECT_NE(dynamic_cast<KxLGRowList*>(g->getGenericData("RowList")), nullptr);
    EXPECT_EQ(text->getGenericData("RowList"), nullptr);
    EXPECT_EQ(leaf->getGenericData("RowList"), nullptr);
    // The host is told of a size change once for each of the three additions.
    EXPECT_EQ(host.sizeDirty, 3);

    KxLGRowList::removeAssetCB(nullptr, root, text);
    EXPECT_EQ(root->getMembers(), (Members{g, leaf}));
    EXPECT_NE(text->getGenericData("Row"), nullptr);  // the child keeps its row
}

TEST_F(KxLGRowListTest, LayoutIndentsAndStacksRows) {
    auto* root = new KxLGRowList(group(nullptr));
    // A list without members takes up no height.
    EXPECT_EQ(root->layout({0, 0}, true), 0);
    KxBasicGroupAsset* g = nestedGroup(root);
    auto* inner = dynamic_cast<KxLGRowList*>(g->getGenericData("RowList"));
    FxAsset* a = rowAsset();
    inner->addElement(a, KxLGRowList::atEnd);
    FxEffect* e = rowEffect();
    root->addElement(e, KxLGRowList::atEnd);

    // group row 16 + 7, its child 16 + 7, then the effect 10 + 7
    EXPECT_EQ(root->layout({0, 0}, true), 23 + 23 + 17);
    // Nesting moves a row 18 pixels to the right: 18 for a direct member of the root, 36 for a
    // member of the inner list. The y of 23 is the group's row of 16 plus the gap of 7.
    EXPECT_EQ(dynamic_cast<KxLGRow*>(a->getGenericData("Row"))->getLocation(),
              (plat::ui::Point{36, 23}));
    EXPECT_EQ(dynamic_cast<KxLGRow*>(e->getGenericData("Row"))->getLocation(),
              (plat::ui::Point{18, 46}));
    // The list's own height leaves out the gap after its last row, so it is 39, although the child
    // adds 23 to the layout sum.
    EXPECT_EQ(inner->getHeight(), 16 + 7 + 16);

    inner->setExpanded(false);
    EXPECT_EQ(root->layout({0, 0}, true), 23 + 17);
    EXPECT_EQ(dynamic_cast<KxLGRow*>(a->getGenericData("Row"))->getLocation(),
              (plat::ui::Point{36, 0}));  // hidden on the group's line
    // The collapsed child now shares the group's line, so the point lies on it, but a hidden row
    // must not be hit.
    EXPECT_EQ(inner->getElementAtPoint({40, 5}), nullptr);
}

TEST_F(KxLGRowListTest, ReparentEffectsMovesOnlyEffectsOneCommandEach) {
    KxBasicGroupAsset* topGroup = group(nullptr);
    auto* root = new KxLGRowList(topGroup);
    KxBasicGroupAsset* g = nestedGroup(root);
    FxEffect* after = rowEffect();
    root->addElement(after, KxLGRowList::atEnd);
    auto* list = dynamic_cast<KxLGRowList*>(g->getGenericData("RowList"));
    FxEffect* e1 = rowEffect();
    FxAsset* a = rowAsset();
    FxEffect* e2 = rowEffect();
    for (KxSelectableElement* m : Members{e1, a, e2}) list->addElement(m, KxLGRowList::atEnd);

    list->reparentEffects();
    // The effects land directly behind the group they came from, in their old order and before the
    // member that already followed it. The asset stays where it was.
    EXPECT_EQ(root->getMembers(), (Members{g, e1, e2, after}));
    EXPECT_EQ(list->getMembers(), (Members{a}));
    // An assert, because the loop below indexes the two commands.
    ASSERT_EQ(cmds.getNumExecuted(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(cmds.getExecuted(i)->isOfType(QbString("KxLGReparentElementCmd")));

    // Each is its own step: undoing one puts one effect back.
    cmds.unexecute(QbCompletionTask::theNullTask);
    // One of the two effects is back with the asset, which makes 2 here, and the root keeps the
    // group, the other effect and after, which makes 3.
    EXPECT_EQ(list->getMembers().size(), 2u);
    EXPECT_EQ(root->getMembers().size(), 3u);
}

TEST_F(KxLGRowListTest, ReconstructRestoresTheSavedOrder) {
    auto* list = new KxLGRowList(group("FxGroup"));
    FxAsset* a = rowAsset();
    FxAsset* b = rowAsset();
    FxEffect* unsaved = rowEffect();
    FxEffect* stray = rowEffect();
    auto* other = new KxLGRowList(group("FxGroup"));
    other->addElement(stray, KxLGRowList::atEnd);
    for (KxSelectableElement* m : Members{a, unsaved, b}) list->addElement(m, KxLGRowList::atEnd);

    // The keys are made up for the test and have nothing to do with the elements' real ids. Only
    // the map ties a saved id to an element.
    KxElementIdMap saved{KxHashOnUint32_t()};
    saved.insert(11, b);
    saved.insert(12, stray);
    saved.insert(13, a);
    list->setSavedIds({11, 99, 12, 13});  // 99 names nothing
    // Goes through the saved ids in order: 11 gives b, 99 is skipped, 12 fetches stray out of the
    // other list, 13 gives a. The member without a saved id is kept and goes behind them.
    list->reconstruct(saved);
    EXPECT_EQ(list->getMembers(), (Members{b, stray, a, unsaved}));
    // An element belongs to one list at a time, so taking stray over must remove it here.
    EXPECT_TRUE(other->getMembers().empty());
}

TEST_F(KxLGRowListTest, DropSiteIsFoundAboveOrInsideARow) {
    auto* list = new KxLGRowList(group("FxGroup"));
    FxAsset* a = rowAsset();
    FxAsset* b = rowAsset();
    FxAsset* dragged = rowAsset();
    for (KxSelectableElement* m : Members{a, dragged, b}) list->addElement(m, KxLGRowList::atEnd);
    list->layout({0, 0}, true);  // a at 0, dragged at 23, b at 46
    // The selection marks the row as being dragged. It must not serve as the predecessor of its
    // own drop.
    selection.select(dragged, false);
    struct Case {
        const char* name;
        int y;
        bool found;
        KxSelectableElement* previous;
    };
    // Rows are 16 high with gaps of 7, so y 40 lies just past the dragged row, which ends at 39,
    // and the answer falls back to a. Below the last row nothing is found, yet previous and owner
    // are still filled in, here with b and the group.
    const Case cases[] = {
        {"inside the first row", 5, true, a},
        {"in the gap above b (the dragged row is skipped)", 40, true, a},
        {"inside b", 50, true, b},
        {"below everything", 90, false, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so an answer can't be left over from the one before.
        KxSelectableElement* owner = nullptr;
        KxSelectableElement* previous = nullptr;
        EXPECT_EQ(list->getRowListAtPoint({30, c.y}, owner, previous), c.found);
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(owner, list->getGroup());
    }
}

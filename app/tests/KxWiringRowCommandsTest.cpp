/*
 * Runs a few shell commands against groups and row lists in a real document. Groups are built with
 * a chosen number of member rows, selected through the document's selection manager, and then the
 * shell is asked for a command's state or told to run it. Results are read back from the row lists
 * and the undo step count, so a test has to select before it asks for a state.
 */
#include "DocCommandFixture.h"

#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>

#include <initializer_list>

namespace {

class WiringTestGroup : public KxBasicGroupAsset {
public:
    explicit WiringTestGroup(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

class KxWiringRowCommandsTest : public DocCommandFixture {
protected:
    // A group with its row list, holding `rows` member rows.
    KxLGRowList* group(int rows, bool expanded) {
        auto* g = new WiringTestGroup(doc->getMetaMgr());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(doc->getAssetMgr()->addAsset(g, 0, 0), 1);
        auto* list = new KxLGRowList(g);
        for (int i = 0; i < rows; ++i) {
            auto* member = new WiringTestGroup(doc->getMetaMgr());
            EXPECT_EQ(doc->getAssetMgr()->addAsset(member, 0, 0), 1);
            list->addElement(member, KxLGRowList::atEnd);
        }
        list->setExpanded(expanded);
        return list;
    }
    // The first list replaces the old selection and later ones are added, so argument order is
    // selection order.
    void select(std::initializer_list<KxLGRowList*> lists) {
        auto* selection = dynamic_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
        selection->beginChangeSelection();
        bool add = false;
        for (KxLGRowList* list : lists) {
            selection->select(list->getGroup(), add);
            add = true;
        }
        // The loop never runs for an empty list, so the old selection has to be cleared here.
        if (lists.size() == 0) selection->clearSelection();
        selection->endChangeSelection();
    }
};

TEST_F(KxWiringRowCommandsTest, AMixedSelectionIsBroughtToTheStateOfTheFirstGroup) {
    KxLGRowList* first = group(1, false);
    KxLGRowList* open = group(2, true);
    KxLGRowList* second = group(1, false);
    select({first, open, second});
    const uint32_t before = undoSteps();
    EXPECT_TRUE(shell->commandState(16302).enabled());
    EXPECT_FALSE(shell->commandState(16302).text().has_value());

    EXPECT_TRUE(shell->command(16302));
    EXPECT_TRUE(first->isExpanded());
    EXPECT_TRUE(second->isExpanded());
    EXPECT_TRUE(open->isExpanded());
    // Three groups are selected but the count rises by two: the open one already had the target
    // state.
    EXPECT_EQ(undoSteps(), before + 2);
    EXPECT_EQ(shell->commandState(16302).text(), "Collapse &Group");

    EXPECT_TRUE(shell->command(16302));
    for (KxLGRowList* list : {first, open, second}) EXPECT_FALSE(list->isExpanded());
}

TEST_F(KxWiringRowCommandsTest, ItemsWithoutRowsOrWithoutTheirContainerAreDisabled) {
    KxLGRowList* empty = group(0, false);
    select({empty});
    EXPECT_FALSE(shell->commandState(16302).enabled());
    // Run although disabled, to show that the empty group stays collapsed.
    shell->command(16302);
    EXPECT_FALSE(empty->isExpanded());
    // A group has no asset row or sequence, and nothing selected has none.
    for (int id : {2011, 2012, 2013}) EXPECT_FALSE(shell->commandState(id).enabled()) << id;
    select({});
    EXPECT_FALSE(shell->commandState(16302).enabled());
}

}  // namespace

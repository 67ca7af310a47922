/*
 * Types values and clicks controls on the property pages of logic elements, on a headless harness,
 * and checks the fields, wires, wired counts and executed commands that result. An edit travels
 * from the control through the page into a command on the document, and the number of executed
 * commands tells whether it was accepted. After a field has changed, a test calls
 * addPropertySheetPages again before reading a control, which binds the page to the element's
 * present values.
 */
#include <logic/KxLogicPropPage.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "LogicFixture.h"

namespace {

namespace plui = plat::ui;

class KxLogicPropPageTest : public LogicFixture {
protected:
    void SetUp() override {
        LogicFixture::SetUp();
        ASSERT_TRUE(uikitStart());
        // Registered after the base SetUp, which resets the resource manager.
        ASSERT_TRUE(KxResourceMgr::Register(QbString("logic")));
        source = created<KxCreateLogicSwitchCmd>();
        ASSERT_NE(source, nullptr);
    }
    void TearDown() override {
        page.reset();
        uikitStop();
        LogicFixture::TearDown();
    }
    // The element's sheet page, open on the headless backend.
    template <class Page>
    Page* open(KxLogicEffect* e) {
        e->addPropertySheetPages(&meta, nullptr);
        auto* p = dynamic_cast<Page*>(e->getPropPage());
        // EXPECT is used because an ASSERT cannot leave a function that returns a value. After a
        // failed cast the page is not created and the caller gets null.
        EXPECT_NE(p, nullptr);
        if (p != nullptr) {
            EXPECT_TRUE(p->Create(Page::templateId, nullptr));
        }
        return p;
    }
    void enter(KxLogicPropPage* p, const char* value) {
        harness.type(*p, p->getLayout().valueEdit, value);
        harness.key(*p, p->getLayout().valueEdit, plui::Key::Return);
    }
    // Gives the sorted input numbers of the wires into e, whatever order the wires are in.
    // Skipping seven characters drops "inEvent", so inEvent3 yields 3. Every wire into e must
    // therefore end at a numbered input; a name such as reset is too short.
    std::vector<int> inputNumbers(KxLogicEffect* e) {
        std::vector<int> out;
        for (uint32_t i = 0; i < e->getNumInputWires(); ++i) {
            const QbCharString name(e->getInputWire(i)->getToName());
            out.push_back(std::atoi(static_cast<const char*>(name) + 7));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    plui::testing::Harness harness;
    std::unique_ptr<KxLogicPropPage> page;
    KxLogicEffect* source = nullptr;
};

TEST_F(KxLogicPropPageTest, FewerAndInputsDeleteOnlyTheRemovedInputsWiresInOneUndoStep) {
    KxLogicEffect* gate = created<KxCreateLogicAndCmd>();
    ASSERT_NE(gate, nullptr);
    auto* p = open<KxLogicAndPropPage>(gate);
    enter(p, "4");
    ASSERT_EQ(intField(gate, "numInputs"), 4);
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 0, 0, 0}));
    wire(source, "outEvent", gate, "inEvent1");
    wire(source, "outEvent", gate, "inEvent3");
    wire(source, "outEvent", gate, "reset");
    ASSERT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 1}));
    // Taken before the edit: an undo that comes back to this number shows that the new input count
    // and the deleted wire form a single step.
    const uint32_t steps = cmds.getNumExecuted();

    enter(p, "2");
    EXPECT_EQ(intField(gate, "numInputs"), 2);
    ASSERT_EQ(gate->getNumInputWires(), 2u);
    EXPECT_EQ(gate->getInputWire(0)->getToName(), QbString("inEvent1"));
    EXPECT_EQ(gate->getInputWire(1)->getToName(), QbString("reset"));
    // The gate's list keeps its four entries; only index 3, the entry of the deleted wire, drops
    // to zero. The selector in the next test shortens its list instead.
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 0}));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(cmds.getNumExecuted(), steps);
    EXPECT_EQ(intField(gate, "numInputs"), 4);
    EXPECT_EQ(gate->getNumInputWires(), 3u);
    EXPECT_EQ(counts(gate), (std::vector<int>{0, 1, 0, 1}));
    // The page follows the undo once the sheet binds it again.
    gate->addPropertySheetPages(&meta, nullptr);
    EXPECT_EQ(p->control<plui::EditBox>(1127).text(), "4");
}

TEST_F(KxLogicPropPageTest, SelectorCutsItsWiredListThroughTheChain) {
    KxLogicEffect* sel = created<KxCreateLogicSelectorCmd>();
    KxLogicEffect* other = created<KxCreateLogicSwitchCmd>();
    ASSERT_TRUE(sel && other);
    auto* p = open<KxLogicSelectorPropPage>(sel);
    enter(p, "5");
    EXPECT_EQ(counts(sel), (std::vector<int>{0, 0, 0, 0, 0}));
    wire(source, "outEvent", sel, "inEvent3");
    wire(other, "outEvent", sel, "inEvent3");
    wire(source, "outEvent", sel, "inEvent4");
    wire(source, "outEvent", sel, "inEvent1");
    ASSERT_EQ(counts(sel), (std::vector<int>{0, 1, 0, 2, 1}));

    // Going from 5 to 2 removes inputs 2, 3 and 4. The two wires into inEvent3 and the one into
    // inEvent4 go, the wire into inEvent1 stays, and the list is cut to {0, 1}.
    enter(p, "2");
    EXPECT_EQ(inputNumbers(sel), (std::vector<int>{1}));
    EXPECT_EQ(counts(sel), (std::vector<int>{0, 1}));

    // One undo gives back the count, the list and all three wires.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(sel, "numInputs"), 5);
    // Wires are compared by input number, not by pointer, so the check holds whether or not undo
    // brings back the same objects.
    EXPECT_EQ(inputNumbers(sel), (std::vector<int>{1, 3, 3, 4}));
    EXPECT_EQ(counts(sel), (std::vector<int>{0, 1, 0, 2, 1}));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(inputNumbers(sel), (std::vector<int>{1}));
    EXPECT_EQ(counts(sel), (std::vector<int>{0, 1}));
}

TEST_F(KxLogicPropPageTest, SplitterRemovesTheWiresOfRemovedOutputs) {
    KxLogicEffect* split = created<KxCreateLogicSplitterCmd>();
    ASSERT_NE(split, nullptr);
    auto* p = open<KxLogicSplitterPropPage>(split);
    enter(p, "3");
    wire(split, "outEvent2", source, "inEvent");
    wire(split, "outEvent0", source, "enable");
    ASSERT_EQ(counts(split), (std::vector<int>{1, 0, 1}));
    // Output 2 is the one removed, along with its wire. As with the gate, the list keeps its
    // length and the last entry becomes zero.
    enter(p, "2");
    EXPECT_EQ(split->getNumOutputWires(), 1u);
    EXPECT_EQ(split->getOutputWire(0)->getFromName(), QbString("outEvent0"));
    EXPECT_EQ(counts(split), (std::vector<int>{1, 0, 0}));
}

TEST_F(KxLogicPropPageTest, AdvanceControlsIssueACommandOnlyForAChange) {
    KxLogicEffect* sel = created<KxCreateLogicSelectorCmd>();
    ASSERT_NE(sel, nullptr);
    auto* p = open<KxLogicSelectorPropPage>(sel);
    const auto& layout = p->getLayout();
    // The advance buttons stay disabled until autoAdvance is on.
    EXPECT_FALSE(p->control<plui::Window>(layout.advanceButtons[1]).enabled());
    const uint32_t base = cmds.getNumExecuted();

    harness.click(*p, layout.autoAdvanceCheck);
    EXPECT_EQ(intField(sel, "autoAdvance"), 1);
    EXPECT_EQ(cmds.getNumExecuted(), base + 1);
    sel->addPropertySheetPages(&meta, nullptr);
    EXPECT_TRUE(p->control<plui::Window>(layout.advanceButtons[1]).enabled());

    harness.click(*p, layout.advanceButtons[0]);  // already chosen
    EXPECT_EQ(cmds.getNumExecuted(), base + 1);
    harness.click(*p, layout.advanceButtons[2]);
    // The button's index is the value stored, so button 2 gives advance 2.
    EXPECT_EQ(intField(sel, "advance"), 2);
    EXPECT_EQ(cmds.getNumExecuted(), base + 2);
}

TEST_F(KxLogicPropPageTest, InstancesShareTheInspectorPageAndOwnTheirSheetPages) {
    KxLogicEffect* first = created<KxCreateLogicCounterCmd>();
    KxLogicEffect* second = created<KxCreateLogicCounterCmd>();
    ASSERT_TRUE(first && second);
    first->addPropertyInspectorPages(&meta, nullptr);
    // One inspector page serves the whole class through the static record. Binding it to the
    // second counter takes it from the first, so getEffect tells which element was bound last.
    KxLogicPropPage* shared = KxLogicCounterEffect::myg.mygInspPage;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getEffect(), first);
    second->addPropertyInspectorPages(&meta, nullptr);
    EXPECT_EQ(KxLogicCounterEffect::myg.mygInspPage, shared);
    EXPECT_EQ(shared->getEffect(), second);
    first->addPropertySheetPages(&meta, nullptr);
    second->addPropertySheetPages(&meta, nullptr);
    EXPECT_NE(first->getPropPage(), second->getPropPage());
    EXPECT_NE(first->getPropPage(), shared);
    // The switch has no page.
    KxLogicEffect* sw = created<KxCreateLogicSwitchCmd>();
    sw->addPropertySheetPages(&meta, nullptr);
    EXPECT_EQ(sw->getPropPage(), nullptr);
}

TEST_F(KxLogicPropPageTest, CounterRangeIsTwoTo9999) {
    KxLogicEffect* counter = created<KxCreateLogicCounterCmd>();
    ASSERT_NE(counter, nullptr);
    auto* p = open<KxLogicCounterPropPage>(counter);
    const uint32_t base = cmds.getNumExecuted();
    // The two values lie just outside the range, one on either side. The prompt appears during the
    // edit, so its answer has to be set before enter runs, and the command count must not move.
    for (const char* refused : {"10000", "1"}) {
        SCOPED_TRACE(refused);
        harness.prompts().clear();
        harness.prompts().expect({}).answer(plui::IDOK);
        enter(p, refused);
        EXPECT_EQ(cmds.getNumExecuted(), base);
    }
    harness.prompts().clear();
    enter(p, "9999");
    EXPECT_EQ(intField(counter, "countTo"), 9999);
    EXPECT_EQ(cmds.getNumExecuted(), base + 1);
}

}  // namespace

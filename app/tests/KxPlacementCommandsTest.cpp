// Placement edits of the selection: onto the page plane, the centre and a
// light's centre, the tri-skewer's arms, and Select All inside a text.

#include "DocCommandFixture.h"
#include "ShellFakeLeaf.h"

#include <app/KxPlacementCommands.h>
#include <basics/QbCompletionTask.h>
#include <cmdtestsupport/KxFakeTriSkewer.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <scenecore/ZvTransform.h>

#include <set>
#include <vector>

namespace {

// Runs the placement commands through the shell by id on three fake leaves, then reads the results
// from the leaves' transforms, the fake skewer's arms and the number of undo steps.
class KxPlacementCommandsTest : public DocCommandFixture {
protected:
    void SetUp() override {
        DocCommandFixture::SetUp();
        // The leaf class has to be loaded before the first leaf is made, and it is unloaded only
        // after the document has gone.
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        for (auto*& leaf : leaves) {
            leaf = new ShellFakeLeaf(doc->getMetaMgr());
            leaf->genVrml();
            ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
        }
        // After the shell's start-up, which readies the dragger classes.
        skewer = new KxFakeTriSkewer;
        // The fixture holds its own reference, so the tests can go on reading the skewer's fields
        // until TearDown gives it up.
        skewer->ref();
        motion()->setTriSkewerDragger(skewer);
        motion()->enableTriSkewer(true);
    }
    // The slots outlive a test, while the functions put in them capture that test's locals, so
    // they are emptied before anything else. The skewer may still be null here, if SetUp stopped
    // at a failed assertion.
    void TearDown() override {
        kxPlacementSlots() = {};
        shell.reset();  // the document goes before its assets' class
        if (skewer != nullptr) skewer->unref();
        ShellFakeLeaf::unloadClass();
        DocCommandFixture::TearDown();
    }
    KxMotionMgr* motion() { return dynamic_cast<KxMotionMgr*>(doc->getMetaMgr()->getMotionMgr()); }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    void select(std::initializer_list<KxAsset*> assets) {
        std::vector<KxElementId> ids;
        for (KxAsset* asset : assets) ids.push_back(*asset->getId());
        selection()->select(ids);
    }
    KxPlacementCommands placements() { return KxPlacementCommands(doc->getMetaMgr(), viewer); }
    QbCmd::Result undo() { return doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask); }
    static SbVec3f translationOf(KxAsset* asset) {
        return asset->getTransform()->translation.getValue();
    }
    static SbVec3f centreOf(KxAsset* asset) { return asset->getTransform()->center.getValue(); }
    // Arms are numbered 1 to 6, as the commands' parts are, while the array counts from 0.
    std::set<int> activeArms() const {
        std::set<int> arms;
        for (int p = 1; p <= 6; ++p)
            if (skewer->active[p - 1]) arms.insert(p);
        return arms;
    }
    // Writes all six arms, so any arm not in the set is switched off and nothing carries over from
    // an earlier case.
    void setArms(const std::set<int>& arms) {
        for (int p = 1; p <= 6; ++p) skewer->active[p - 1] = arms.count(p) != 0;
    }

    ShellFakeLeaf* leaves[3] = {};
    KxFakeTriSkewer* skewer = nullptr;
};

// Compares by component with a tolerance, since the projected places come from a division.
void expectNear(const SbVec3f& got, const SbVec3f& want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "component " << i;
}

// The three leaves cover a centre straight ahead of the eye, one off to the side, and one already
// on the page, which must not move.
TEST_F(KxPlacementCommandsTest, PageplaneMoveKeepsTheApparentPlaceAsOneStep) {
    auto [a, b, c] = leaves;
    a->getTransform()->translation.setValue(0, 0, 2);
    b->getTransform()->translation.setValue(1, 0, 2.5f);
    c->getTransform()->translation.setValue(1, 1, 0);
    EXPECT_FALSE(shell->commandState(16299).enabled()) << "nothing selected";
    select({a, b, c});
    ASSERT_TRUE(shell->commandState(16299).enabled());
    const float d = viewer->getPageViewDistance();
    // Keeps the second leaf in front of the eye, so that d - 2.5 below is positive. With d = 10,
    // for example, its x would go from 1 to 10 / 7.5, about 1.33.
    ASSERT_GT(d, 2.5f);

    ASSERT_TRUE(shell->command(16299));
    expectNear(translationOf(a), SbVec3f(0, 0, 0));
    // Seen from (0, 0, d) the box's centre stays on the same line of sight.
    expectNear(translationOf(b), SbVec3f(d / (d - 2.5f), 0, 0));
    expectNear(translationOf(c), SbVec3f(1, 1, 0));

    // One undo takes back every move.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    expectNear(translationOf(a), SbVec3f(0, 0, 2));
    expectNear(translationOf(b), SbVec3f(1, 0, 2.5f));

    // A centre level with the eye has no line of sight to the page: it stays.
    a->getTransform()->translation.setValue(0, 0, d);
    select({a});
    // A command that moves nothing must not leave an empty step behind, so the count is compared
    // as well as the place.
    const uint32_t steps = undoSteps();
    shell->command(16299);
    expectNear(translationOf(a), SbVec3f(0, 0, d));
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(KxPlacementCommandsTest, ResetCentreAndLightCentreFollowTheSkewer) {
    auto [a, b, c] = leaves;
    (void)c;
    // This slot decides what counts as a light: returning false for the first leaf greys 15059,
    // and returning true for the second enables it and supplies the new centre.
    kxPlacementSlots().lightOffset = [b](KxAsset* asset, SbVec3f& offset) {
        if (asset != b) return false;
        offset.setValue(4, 5, 6);
        return true;
    };
    // The asset item takes its centre from the skewer. The light item must ignore this value and
    // use the slot's 4, 5, 6.
    skewer->offsetToBBoxCenter.setValue(1, 2, 3);
    EXPECT_FALSE(shell->commandState(15060).enabled()) << "nothing selected";
    select({a});
    ASSERT_TRUE(shell->commandState(15060).enabled());
    EXPECT_FALSE(shell->commandState(15059).enabled()) << "not a light";
    ASSERT_TRUE(shell->command(15060));
    expectNear(centreOf(a), SbVec3f(1, 2, 3));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    expectNear(centreOf(a), SbVec3f(0, 0, 0));

    select({b});
    ASSERT_TRUE(shell->commandState(15059).enabled());
    ASSERT_TRUE(shell->command(15059));
    expectNear(centreOf(b), SbVec3f(4, 5, 6));

    // A skewer that keeps its centre: the light item greys; the asset item
    // follows the tool manager; without a skewer shown, only the tool manager.
    skewer->moveCenter = false;
    EXPECT_FALSE(shell->commandState(15059).enabled());
    // The flag is static and so shared with other tests; its value is kept here and put back at
    // the end.
    const int resetBefore = KxToolMgr::resetCenterEnabled();
    KxToolMgr::setResetCenterEnabled(0);
    EXPECT_FALSE(shell->commandState(15060).enabled());
    motion()->enableTriSkewer(false);
    EXPECT_FALSE(shell->commandState(15060).enabled());
    KxToolMgr::setResetCenterEnabled(1);
    EXPECT_TRUE(shell->commandState(15060).enabled());
    KxToolMgr::setResetCenterEnabled(resetBefore);
}

// Each case sets the arms and modes directly, runs one command, and then undoes it to check that
// exactly the earlier arms return.
TEST_F(KxPlacementCommandsTest, AxisTogglesSwitchArmsAsOneStep) {
    struct Case {
        const char* what;
        int command;
        std::set<int> before;
        bool single, symmetric;
        std::set<int> after;
    };
    // The rows show 16147 switching arm 2, 16148 arm 4, 16150 arm 1 and 16151 arm 3. Arms 1 and 2
    // are partners, as are 5 and 6. The last arm is kept in the plain mode, but in symmetric mode
    // a pair may go together and leave none.
    const Case cases[] = {
        {"adds an arm", 16147, {1}, false, false, {1, 2}},
        {"removes an arm", 16151, {1, 3}, false, false, {1}},
        {"keeps the last arm", 16150, {1}, false, false, {1}},
        {"single-axis mode makes it the only one", 16148, {1, 2}, true, false, {4}},
        {"symmetric mode takes the partner", 16150, {3}, false, true, {1, 2, 3}},
        {"symmetric mode drops the partner", 16152, {5, 6}, false, true, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        setArms(t.before);
        skewer->singleAxis = t.single;
        skewer->symmetric = t.symmetric;
        const uint32_t steps = undoSteps();
        shell->command(t.command);
        EXPECT_EQ(activeArms(), t.after);
        // A refused toggle must add no undo step, and with no step there is nothing to undo, so
        // the case ends here.
        if (t.after == t.before) {
            EXPECT_EQ(undoSteps(), steps);
            continue;
        }
        // One step is expected even where two arms switch together.
        EXPECT_EQ(undoSteps(), steps + 1);
        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        EXPECT_EQ(activeArms(), t.before);
    }
    // With axis picking off nothing switches.
    skewer->axisPicking = false;
    // The same command and arm added arm 2 in the first case, so the unchanged set here comes from
    // axis picking alone. The modes are cleared because the last case left symmetric on.
    setArms({1});
    skewer->singleAxis = skewer->symmetric = false;
    shell->command(16147);
    EXPECT_EQ(activeArms(), (std::set<int>{1}));
    // An id without an arm gives 0, which lies outside the parts 1 to 6.
    EXPECT_EQ(KxPlacementCommands::axisPartFor(16146), 0);
}

TEST_F(KxPlacementCommandsTest, SelectAllInsideATextTakesItsCharacters) {
    auto [a, b, c] = leaves;
    (void)b;
    (void)c;
    std::vector<KxSelectableElement*> texts;
    // Records every element it accepts, so the size of the list tells how often Select All went to
    // the characters.
    kxPlacementSlots().selectAllCharacters = [&texts, a](KxSelectableElement* element) {
        if (element != a) return false;
        texts.push_back(element);
        return true;
    };
    select({a});
    auto* sub = dynamic_cast<KxSubSelectionMgr*>(doc->getMetaMgr()->getSubSelectionMgr());
    ASSERT_NE(sub, nullptr);
    // Being selected is not enough to count as inside the text; the sub-selection is what sends
    // Select All to the slot.
    sub->subSelect(a);
    ASSERT_TRUE(sub->hasSubSelection());
    const uint32_t steps = undoSteps();
    ASSERT_TRUE(shell->command(57642));
    EXPECT_EQ(texts, std::vector<KxSelectableElement*>{a});
    EXPECT_EQ(undoSteps(), steps) << "the characters' selection is no command";
    EXPECT_EQ(selection()->numSelectedElems(), 1u);

    // Outside a text Select All selects the document's elements.
    sub->clearSubSelection();
    ASSERT_TRUE(shell->command(57642));
    // Still one entry: the second Select All bypassed the slot and took all three leaves instead.
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(selection()->numSelectedElems(), 3u);
}

}  // namespace

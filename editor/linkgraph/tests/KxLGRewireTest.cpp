/*
 * Checks how wires between effects are added, replaced and removed, and how these edits group into
 * undo steps. Some tests act out a drag from an output to an input on the view; others build
 * commands, collect them in a list and let the view run it as a chain. The outcome is read from
 * the wires that exist afterwards, and often again after a single undo, which shows whether
 * several changes were recorded as one step.
 */
#include <framework/KxWire.h>
#include <linkgraph/KxLGCmdSource.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmd.h>
#include <managers/KxResourceMgr.h>

#include "KxLGEditFixture.h"

namespace {
class KxLGRewireTest : public KxLGEditTest {
protected:
    // Only builds the command; the caller runs it or adds it to a list. Taps are resolved from
    // name to index now and effects are passed by id, so the effects must exist here but may be
    // gone by the time the command runs.
    KxCmd* addCmd(KxEffect* from, const char* output, KxEffect* to, const char* input) {
        return KxLGCmdSource::get()->addWire(
            QbString("Add Wire"), &meta, from->getId(),
            static_cast<unsigned long>(from->findOutputIndex(QbString(output))), to->getId(),
            static_cast<unsigned long>(to->findInputIndex(QbString(input))));
    }
    KxCmd* deleteCmd(const KxWire* wire) {
        return KxLGCmdSource::get()->deleteWire(QbString("Delete Wire"), &meta, wire->getId());
    }
    // Acts out the drag. The output is stored in the view as the click code first, because wireTo
    // is given only the input end.
    void wire(KxEffect* from, const char* output, KxEffect* to, const char* input,
              uint32_t flags = 0) {
        view->setClickCode(tap(from, output, true));
        view->wireTo(flags, tap(to, input, false));
    }
};

TEST_F(KxLGRewireTest, NewTriggerReplacesThePlainOneInOneLabelledStep) {
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* c = timedFx();
    link(c, "stopTime", b, "start");

    wire(a, "stopTime", b, "start");
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_FALSE(linked(c, "stopTime", b, "start"));
    EXPECT_EQ(undoLabel(), linkGraphString(13));
    // A single undo must both take out the new wire and bring back the replaced one, which shows
    // the two changes share a step.
    undo();
    EXPECT_FALSE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(linked(c, "stopTime", b, "start"));
}

TEST_F(KxLGRewireTest, ShiftKeepsTheExistingTrigger) {
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* c = timedFx();
    link(c, "stopTime", b, "start");
    // The same drag as in the test before, but with the shift flag b ends up with two triggers.
    wire(a, "stopTime", b, "start", KxLGTopLevel::flagShift);
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(linked(c, "stopTime", b, "start"));
}

TEST_F(KxLGRewireTest, SelfWiresOnlyRestartAnEffectWhenItStops) {
    FxEffect* a = timedFx();
    // An effect can't be started by its own start. The refused drag leaves no wire and no undo
    // step, whereas restarting from its own stop is accepted.
    wire(a, "startTime", a, "start");
    EXPECT_EQ(a->getNumOutputWires(), 0u);
    EXPECT_EQ(undoneCommands(), 0u);
    wire(a, "stopTime", a, "start");
    EXPECT_TRUE(linked(a, "stopTime", a, "start"));
}

TEST_F(KxLGRewireTest, NewLoopReplacesOnlyTheOldLoop) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* c = timedFx();
    link(load, "loadTime", a, "start");
    link(a, "stopTime", b, "start");
    link(b, "stopTime", a, "start");  // the old loop
    link(a, "stopTime", c, "start");

    // The new wire closes the loop a, c, a. It replaces the wire from b, which closed the loop a,
    // b, a, but spares the one from load, because load doesn't follow from a.
    wire(c, "stopTime", a, "start");
    EXPECT_TRUE(linked(load, "loadTime", a, "start"));
    EXPECT_FALSE(linked(b, "stopTime", a, "start"));
    EXPECT_TRUE(linked(c, "stopTime", a, "start"));
}

TEST_F(KxLGRewireTest, AddAndDeleteOfOneWireCancelWhereverTheyStand) {
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* c = timedFx();
    const KxWire* ab = link(a, "stopTime", b, "start");

    QbLinkedListOf<KxCmd*> list;
    // Deleting a wire and adding the same one amounts to no change, so nothing runs and no step is
    // recorded. The list comes back empty and is used again below.
    list.append(deleteCmd(ab));
    list.append(addCmd(a, "stopTime", b, "start"));
    view->executeCmdChain(list, 13, true);
    EXPECT_EQ(list.getSize(), 0u);
    EXPECT_EQ(undoneCommands(), 0u);
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));

    list.append(addCmd(a, "stopTime", b, "start"));
    list.append(addCmd(b, "stopTime", c, "start"));
    // The pointer ab is still good, since the cancelled delete above never ran. This delete pairs
    // with the add two places earlier, across the unrelated b to c wire. Were the three run in
    // turn, the a to b wire would be gone at the end.
    list.append(deleteCmd(ab));
    view->executeCmdChain(list, 13, true);
    EXPECT_EQ(undoneCommands(), 1u);
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(linked(b, "stopTime", c, "start"));
}

TEST_F(KxLGRewireTest, AFailedCommandStopsTheRestOfTheList) {
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* gone = timedFx();
    QbLinkedListOf<KxCmd*> list;
    list.append(addCmd(a, "stopTime", b, "start"));
    list.append(addCmd(gone, "stopTime", b, "start"));
    list.append(addCmd(b, "stopTime", a, "start"));
    // Deleted after its command was built, so the second command fails when it runs. The first
    // one's wire stays, the third is not run, and the list is emptied all the same.
    effects.deleteEffect(gone, 1);
    view->executeCmdChain(list, 0, false);
    EXPECT_EQ(list.getSize(), 0u);
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_FALSE(linked(b, "stopTime", a, "start"));
}

TEST_F(KxLGRewireTest, OrphaningReattachesWhatFollowsToWhatTriggered) {
    FxEffect* x = timedFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    link(x, "stopTime", a, "start");
    link(a, "stopTime", b, "start");
    select({a});
    view->orphanEffectsInSelection();
    EXPECT_TRUE(linked(x, "stopTime", b, "start"));
    // The counts are unsigned, so a sum of 0 means neither inputs nor outputs are left.
    EXPECT_EQ(a->getNumInputWires() + a->getNumOutputWires(), 0u);
}

TEST_F(KxLGRewireTest, OnlyTheHeadOfASelectedChainIsWiredToANewOutput) {
    FxEffect* u = timedFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* o = timedFx();
    link(u, "stopTime", a, "start");
    link(a, "stopTime", b, "start");
    select({a, b});
    QbLinkedListOf<KxCmd*> list;
    // Both calls put their commands into one list, which then runs as a single chain. Of the
    // selected a and b only a gets the new trigger, since b is already started by a from within
    // the selection. The wire between them stays, while the one from u outside is cut.
    view->wireEffectsInSelectionFrom(list, o, o->findOutputIndex(QbString("startTime")));
    view->orphanEffectsInSelection(list);
    view->executeCmdChain(list, 12, true);
    EXPECT_TRUE(linked(o, "startTime", a, "start"));
    EXPECT_FALSE(linked(o, "startTime", b, "start"));
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_FALSE(linked(u, "stopTime", a, "start"));
}

// The rewiring joins the undo step of the change run before it.
TEST_F(KxLGRewireTest, StopOutputWaitersStartWithTheEffectInTheCallersStep) {
    FxEffect* x = timedFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    FxEffect* y = timedFx();
    link(x, "stopTime", a, "start");
    link(a, "stopTime", b, "start");
    // This stands for the caller's own change and must have run first, as its undo step is the one
    // to be joined. Without it the last check would prove nothing.
    ASSERT_EQ(run(addCmd(y, "stopTime", x, "start")), QbCmd::Executed);
    // b waited for a to stop. It is moved to what starts a, the stop of x, so it now starts
    // together with a.
    view->rewireStopOutput(a, a->findOutputIndex(QbString("stopTime")));
    EXPECT_TRUE(linked(x, "stopTime", b, "start"));
    EXPECT_FALSE(linked(a, "stopTime", b, "start"));
    // One undo takes back the rewiring and the caller's y to x wire together.
    undo();
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_FALSE(linked(x, "stopTime", b, "start"));
    EXPECT_FALSE(linked(y, "stopTime", x, "start"));
}
}  // namespace

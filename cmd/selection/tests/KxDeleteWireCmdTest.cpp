/*
 * Deletes single wires by id through the command history and checks both ends, the selection and
 * the step count. Undo has to bring the wire back under its old number between the same effects
 * and select it again, while a command that finds no wire must fail without recording a step.
 */
#include <framework/KxWire.h>
#include <selection/KxDeleteWireCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <memory>

namespace {

using KxDeleteWireCmdTest = KxCmdTestDoc;

// Only the id is handed over, not the wire pointer, so the command has to find the wire when it
// runs.
KxDeleteWireCmd* deleteWireCmd(const KxWire* wire) {
    auto* cmd = new KxDeleteWireCmd(QbString(""), nullptr);
    cmd->setWireId(wire->getId());
    return cmd;
}

TEST_F(KxDeleteWireCmdTest, DeletesADeselectedWireAndUndoMakesItAgainSelected) {
    KxTestEffect* from = effect();
    KxTestEffect* to = effect();
    KxWire* wire = effects.createWire(from->getId(), 0, to->getId(), 0, nullptr);
    ASSERT_NE(wire, nullptr);
    const uint32_t number = wire->getId()->getIdNum();
    select({wire});

    auto* cmd = deleteWireCmd(wire);
    kxExpectCmdTypes(*cmd, "KxDeleteWireCmd", {"KxAddWireCmd"});
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_TRUE(effects.getAllWires().empty());
    EXPECT_EQ(from->getNumOutputWires(), 0u);
    EXPECT_EQ(to->getNumInputWires(), 0u);
    EXPECT_TRUE(selectedNumbers().empty());
    EXPECT_EQ(cmds.getNumExecuted(), 1u);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // Found by number, since the deleted wire's old pointer must not be relied on after undo.
    KxWire* back = effects.findWire(number);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFromEffect(), from);
    EXPECT_EQ(back->getToEffect(), to);
    EXPECT_EQ(to->getInputWire(0), back);
    EXPECT_EQ(selectedNumbers(), std::vector<uint32_t>{number});
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(effects.findWire(number), nullptr);
}

TEST_F(KxDeleteWireCmdTest, AMissingWireFailsWithNothingChanged) {
    KxTestEffect* from = effect();
    KxTestEffect* to = effect();
    KxWire* wire = effects.createWire(from->getId(), 0, to->getId(), 0, nullptr);
    ASSERT_NE(wire, nullptr);
    // Copied by value before the wire is deleted, because the id inside the wire goes away with
    // it.
    const KxElementId id = *wire->getId();
    effects.deleteWire(wire, 1);
    auto* cmd = new KxDeleteWireCmd(QbString(""), nullptr);
    cmd->setWireId(&id);
    EXPECT_EQ(run(cmd), QbCmd::Failed);
    // A command that was never given an id must fail the same way as one whose wire is gone.
    auto* none = new KxDeleteWireCmd(QbString(""), nullptr);
    EXPECT_EQ(run(none), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

}  // namespace

/*
 * Fills an undo buffer with small test commands and checks what it keeps, moves and prints. The
 * helper run() executes a command that records one weighted undo item, and the tests compare the
 * buffer's lists with the returned pointers. Undoing moves commands to the redo list, and redoing
 * executes them again and moves them back. The fixture counts executions in runs and collects
 * undone items in undone, so a test can tell a real redo from a mere move between lists.
 */
#include "../support/EditingTestSupport.h"

namespace {

class JwUndoBufferTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        buffer = makeCurrentScene()->getUndoBuffer();
    }
    // Runs a command that records one item of the given weight.
    TestCommand* run(long weight, const char* name = "") {
        auto* command = new TestCommand;
        command->name.setValue(name);
        command->undoName = JwCommandManager::fromUtf8(name);
        command->result = JwCommand::UNDOABLE_CLEAN;
        // Called on each execution, redo included, so every pass counts itself and records a fresh
        // undo item of the same weight.
        command->run = [this, weight](TestCommand* self) {
            ++runs[self];
            manager()->saveUndoItem(new TestUndoItem(&undone, "w", weight));
            return JwCommand::UNDOABLE_CLEAN;
        };
        command->ref();
        manager()->execute(command, TRUE);
        // Gives up the helper's reference without deleting, so the pointer can still be returned
        // when the buffer kept nothing. The caller owns no reference and compares the pointer by
        // address.
        command->unrefNoDelete();
        return command;
    }
    // Copies the list in the buffer's order, oldest command first.
    std::vector<const JwCommand*> undoList() const {
        std::vector<const JwCommand*> result;
        for (int i = 0; i < buffer->getUndoCommands().getLength(); ++i)
            result.push_back(buffer->getUndoCommands()[i]);
        return result;
    }

    JwUndoBuffer* buffer = nullptr;
    std::vector<std::string> undone;
    std::map<const JwCommand*, int> runs;
};

TEST_F(JwUndoBufferTest, LimitsEvictTheOldest) {
    // Three commands of 200 make 600, so the first is dropped and 400 remain within the limit.
    buffer->setMaxWeight(500);
    run(200);
    TestCommand* second = run(200);
    TestCommand* third = run(200);
    EXPECT_EQ(undoList(), (std::vector<const JwCommand*>{second, third}));

    // One command heavier than the limit stays alone.
    TestCommand* heavy = run(900);
    EXPECT_EQ(undoList(), (std::vector<const JwCommand*>{heavy}));

    // With -2 the weight no longer limits, and the count of three decides alone: the heavy command
    // and the first light one go, and b, c and d stay.
    buffer->setMaxWeight(-2);
    buffer->setMaxCommands(3);
    run(1);
    TestCommand* b = run(1);
    TestCommand* c = run(1);
    TestCommand* d = run(1);
    EXPECT_EQ(undoList(), (std::vector<const JwCommand*>{b, c, d}));

    buffer->setMaxCommands(0);
    run(1);
    EXPECT_TRUE(undoList().empty());
}

// Either limit at -1 switches undo off, whatever the other one says. A command that runs meanwhile
// is not recorded and leaves the one entry in the redo list alone, while with undo on a new
// command empties that list.
TEST_F(JwUndoBufferTest, UndoOffKeepsNothingAndKeepsTheRedoList) {
    run(1);
    buffer->undo(1);
    for (long off : {1L, 2L}) {
        SCOPED_TRACE(off);
        buffer->setMaxWeight(off == 1 ? -1 : -2);
        buffer->setMaxCommands(off == 2 ? -1 : -2);
        run(1);
        EXPECT_TRUE(undoList().empty());
        EXPECT_EQ(buffer->getRedoCommands().getLength(), 1);
    }
}

TEST_F(JwUndoBufferTest, UndoAndRedoMoveCommandsBetweenLists) {
    TestCommand* a = run(10, "A");
    TestCommand* b = run(10, "B");
    ASSERT_TRUE(buffer->canUndo(2));
    EXPECT_FALSE(buffer->canUndo(3));
    buffer->undo(2);
    EXPECT_EQ(undone.size(), 2u);
    // Undo goes from B back to A, so A was undone last and is the first to be redone.
    EXPECT_EQ(buffer->getFirstRedoCommand(), a);
    buffer->redo(1);
    EXPECT_EQ(runs[a], 2);
    EXPECT_EQ(undoList(), (std::vector<const JwCommand*>{a}));
    EXPECT_EQ(buffer->getFirstRedoCommand(), b);
    EXPECT_TRUE(log.contains("Undo: test -name B"));
    EXPECT_TRUE(log.contains("Redo: test -name A"));

    // Counts beyond the list act on what is there; zero or less on nothing.
    buffer->undo(0);
    buffer->undo(-3);
    EXPECT_EQ(undoList().size(), 1u);
    // One command is there to undo and two are then there to redo, so 5 and 7 are cut down to 1
    // and 2.
    buffer->undo(5);
    EXPECT_TRUE(undoList().empty());
    buffer->redo(7);
    EXPECT_EQ(undoList().size(), 2u);

    // A new command ends the redo history.
    buffer->undo(1);
    run(1);
    EXPECT_EQ(buffer->getRedoCommands().getLength(), 0);
}

TEST_F(JwUndoBufferTest, GroupedCommandsFormOneStep) {
    EXPECT_EQ(buffer->getNumToUndo(), 0);
    EXPECT_TRUE(buffer->getFirstUndoName().empty());
    struct Case {
        const char* name;
        bool withLastOnB;
    } cases[] = {{"B undoes with last", true}, {"A undoes with next", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from Z, A and B alone. Z shows that the group ends where it should.
        buffer->reset();
        run(1, "Z");
        TestCommand* a = run(1, "A");
        TestCommand* b = run(1, "B");
        if (c.withLastOnB)
            b->setUndoWithLastCommand(TRUE);
        else
            a->setUndoWithNextCommand(TRUE);
        EXPECT_EQ(buffer->getNumToUndo(), 2);
        // Both flags tie A to B, so one step covers 2 commands. The step takes its name from the
        // command without the flag: A when B goes with the last, B when A goes with the next.
        EXPECT_EQ(buffer->getFirstUndoName(), c.withLastOnB ? u"A" : u"B");
        buffer->undo(buffer->getNumToUndo());
        EXPECT_EQ(buffer->getNumToRedo(), 2);
        EXPECT_EQ(buffer->getFirstRedoName(), c.withLastOnB ? u"A" : u"B");
        EXPECT_EQ(buffer->getNumToUndo(), 1);
    }
}

TEST_F(JwUndoBufferTest, DumpListsBothLists) {
    buffer->dump();
    std::vector<std::string> lines;
    for (const auto& m : log.messages) lines.push_back(m.text);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(67, '='));
    EXPECT_EQ(lines[2].rfind("----------------------- Undo Buffer (0x", 0), 0u);
    // The buffer's address differs from run to run, so the start and the length are compared; the
    // 16 added characters are the hex digits of a 64-bit pointer.
    EXPECT_EQ(
        lines[2].size(),
        std::string("----------------------- Undo Buffer (0x) ---------------------").size() + 16);
    EXPECT_EQ(lines[3], "Total Undo buffer weight 0n");
    EXPECT_EQ(lines[5], "--------------------- Redo Buffer -----------------------");
    EXPECT_EQ(lines[6], "Total Redo buffer weight 0");
    EXPECT_EQ(lines[7], std::string(68, '='));
    EXPECT_EQ(lines[8], "");

    log.messages.clear();
    run(7, "Door");
    // Running the command may log messages too, and these must not be taken for part of the dump.
    log.messages.clear();
    buffer->dump();
    EXPECT_TRUE(
        log.contains("0.  \"Door\" -  org.nimbra.world:test -amount 0 -center 0 0 0 "
                     "-name Door -value \"\" -other 0"));
    EXPECT_TRUE(log.contains("\tTestUndoItem (weight 7)"));
    EXPECT_TRUE(log.contains("Total Undo buffer weight 7n"));
}

}  // namespace

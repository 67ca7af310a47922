/*
 * Checks how the command manager runs commands and what it leaves in the current scene's undo
 * buffer, the scene's dirty flag and the message log. Test commands take their behavior from a run
 * function or a fixed result, and TestUndoItem writes to a list when it is undone, so the tests
 * can see which items ran. The cases go from repeated and nested execution through failure,
 * verification and delegation to commands given as text. The last ones cover a command left
 * unfinished and undo items saved while no command is running.
 */
#include <scenecore/JwCommandPrefixCommand.h>
#include <scenecore/JwDelegatingCommand.h>
#include <scenecore/JwDirtyUndo.h>

#include "../support/EditingTestSupport.h"

namespace {

using JwCommandManagerTest = EditingTest;

// Counts the callbacks of the manager.
struct CallbackCounts {
    // Static so that it can be registered as a plain function; data brings back the counter
    // object. The final flags are kept in call order, which lets a test tell repeated calls from
    // the closing one.
    static void executed(void* data, JwCommand*, int final) {
        auto* self = static_cast<CallbackCounts*>(data);
        ++self->executes;
        self->finals.push_back(final);
    }
    static void finished(void* data, JwCommand*, JwCommand::UndoStatus status) {
        auto* self = static_cast<CallbackCounts*>(data);
        ++self->finishes;
        self->statuses.push_back(status);
    }
    int executes = 0;
    int finishes = 0;
    std::vector<int> finals;
    std::vector<JwCommand::UndoStatus> statuses;
};

// A delegating command that runs the commands it is given.
class TestDelegatingCommand : public JwDelegatingCommand {
public:
    // Each command is run with final set to TRUE, so it is complete before the next one starts.
    UndoStatus execute() override {
        for (JwCommand* command : toRun)
            JwManagerManager::getCommandManager()->execute(command, TRUE);
        return UNDOABLE_CLEAN;
    }
    int verifyArguments(SbString*) const override { return TRUE; }
    std::u16string getUndoName() const override { return u"Delegating"; }
    // Plain pointers without references: whoever fills the list must keep the commands alive until
    // execute has returned.
    std::vector<JwCommand*> toRun;
};

// Three calls with final FALSE and one with TRUE count as a single command: one entry in the undo
// buffer and one finish callback, but four execute callbacks. The nested runs of inner trigger no
// callbacks.
TEST_F(JwCommandManagerTest, RepeatedExecutionIsSavedOnceAndCallsBack) {
    JwScene* scene = makeCurrentScene();
    CallbackCounts counts;
    manager()->addExecuteCallback(CallbackCounts::executed, &counts);
    manager()->addFinishCallback(CallbackCounts::finished, &counts);

    std::vector<std::string> undone;
    auto* inner = new TestCommand;
    inner->ref();
    inner->run = [&](TestCommand*) {
        manager()->saveUndoItem(new TestUndoItem(&undone, "inner", 10));
        return JwCommand::UNDOABLE;
    };
    auto* outer = new TestCommand;
    outer->ref();
    outer->run = [&](TestCommand*) {
        manager()->saveUndoItem(new TestUndoItem(&undone, "outer", 10));
        manager()->execute(inner, TRUE);
        return JwCommand::UNDOABLE;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager()->execute(outer, FALSE), JwCommand::UNDOABLE);
    // Until a call with final TRUE arrives, the manager regards the command as not done.
    EXPECT_TRUE(manager()->isNotDone());
    EXPECT_EQ(manager()->execute(outer, TRUE), JwCommand::UNDOABLE);
    EXPECT_FALSE(manager()->isNotDone());

    JwUndoBuffer* buffer = scene->getUndoBuffer();
    ASSERT_EQ(buffer->getUndoCommands().getLength(), 1);
    EXPECT_EQ(buffer->getFirstUndoCommand(), outer);
    EXPECT_EQ(counts.executes, 4);
    EXPECT_EQ(counts.finals, (std::vector<int>{FALSE, FALSE, FALSE, TRUE}));
    EXPECT_EQ(counts.finishes, 1);
    // The nested command's items (and the dirty mark) belong to the outer one.
    EXPECT_EQ(inner->getNumUndoItems(), 0);
    // Each of the four runs saves one item from outer and one from inner, which makes 8, and the
    // single dirty mark brings it to 9.
    EXPECT_EQ(outer->getNumUndoItems(), 9);
    EXPECT_EQ(manager()->getPreviousCommand(), outer);
    EXPECT_EQ(manager()->getLastCommand(), outer);
    EXPECT_TRUE(log.contains("Starting command"));

    manager()->removeExecuteCallback(CallbackCounts::executed, &counts);
    // Removing a callback that is already gone must do no harm. The execution after it leaves the
    // count at 4, which shows that the first removal worked.
    manager()->removeExecuteCallback(CallbackCounts::executed, &counts);
    manager()->execute(outer, TRUE);
    EXPECT_EQ(counts.executes, 4);
    inner->unref();
    outer->unref();
}

// The command that turns a clean scene dirty gets a JwDirtyUndo item. The second command finds the
// scene already dirty and gets none, so undoing it cannot clean the flag.
TEST_F(JwCommandManagerTest, UndoableMarksTheSceneDirtyOnce) {
    JwScene* scene = makeCurrentScene();
    auto* command = new TestCommand;
    command->ref();
    EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    EXPECT_TRUE(scene->isDirty());
    ASSERT_EQ(command->getNumUndoItems(), 1);
    EXPECT_TRUE(command->getUndoItem(0)->isOfType(JwDirtyUndo::getClassTypeId()));

    auto* second = new TestCommand;
    second->ref();
    manager()->execute(second, TRUE);
    EXPECT_EQ(second->getNumUndoItems(), 0);

    // Clean commands leave the flag alone; undoing the first change cleans.
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(scene->isDirty());
    scene->getUndoBuffer()->undo(1);
    EXPECT_FALSE(scene->isDirty());
    // A result of UNDOABLE_CLEAN can be undone but does not mark the scene.
    command->result = JwCommand::UNDOABLE_CLEAN;
    manager()->execute(command, TRUE);
    EXPECT_FALSE(scene->isDirty());
    command->unref();
    second->unref();
}

TEST_F(JwCommandManagerTest, FailedAndNotUndoableResults) {
    JwScene* scene = makeCurrentScene();
    JwUndoBuffer* buffer = scene->getUndoBuffer();
    std::vector<std::string> undone;

    // Running two commands and undoing one leaves one entry in each list. The failures below must
    // keep the undo entry, and the last part can then show both lists being emptied.
    auto* kept = new TestCommand;
    kept->ref();
    kept->result = JwCommand::UNDOABLE_CLEAN;
    manager()->execute(kept, TRUE);
    manager()->execute(kept->copy(), TRUE);
    buffer->undo(1);
    ASSERT_EQ(buffer->getRedoCommands().getLength(), 1);

    // finalSeverity is the level of the closing "Command failed" message. It is ERROR when the
    // command said nothing itself, and drops to INFO when the command has already reported an
    // error.
    struct Case {
        const char* name;
        bool reportsFirst;
        JwCommandManager::Severity finalSeverity;
    } cases[] = {{"silent failure", false, JwCommandManager::ERROR},
                 {"failure after its own error", true, JwCommandManager::INFO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        auto* failing = new TestCommand;
        failing->ref();
        failing->run = [&](TestCommand*) {
            manager()->saveUndoItem(new TestUndoItem(&undone, c.name, 10));
            if (c.reportsFirst) manager()->errorMessage("%s", "broke");
            return JwCommand::FAILED;
        };
        EXPECT_EQ(manager()->execute(failing, TRUE), JwCommand::FAILED);
        // A failing command has the items it saved undone at once, so nothing of it stays in its
        // own list or in the buffer.
        EXPECT_EQ(undone.back(), std::string("undo ") + c.name);
        EXPECT_TRUE(failing->isUndoListEmpty());
        EXPECT_EQ(buffer->getUndoCommands().getLength(), 1);
        EXPECT_FALSE(scene->isDirty());
        ASSERT_FALSE(log.messages.empty());
        EXPECT_EQ(log.messages.back().severity, c.finalSeverity);
        EXPECT_NE(log.messages.back().text.find("Command failed: org.nimbra.world:test"),
                  std::string::npos);
        failing->unref();
    }

    // Not undoable, even nested, empties both lists.
    auto* outer = new TestCommand;
    outer->ref();
    // The outer command reports NOTHING_TO_UNDO, so the clearing can only come from the nested
    // result.
    outer->run = [&](TestCommand*) {
        auto* nested = new TestCommand;
        nested->result = JwCommand::NOT_UNDOABLE;
        manager()->execute(nested, TRUE);
        return JwCommand::NOTHING_TO_UNDO;
    };
    manager()->execute(outer, TRUE);
    EXPECT_EQ(buffer->getUndoCommands().getLength(), 0);
    EXPECT_EQ(buffer->getRedoCommands().getLength(), 0);
    outer->unref();
    kept->unref();
}

TEST_F(JwCommandManagerTest, VerificationAndShouldExecute) {
    makeCurrentScene();
    auto* command = new TestCommand;
    command->ref();
    // With no error text from the command, the manager logs its own message with the full name and
    // the arguments that were set.
    command->verifies = FALSE;
    command->name.setValue("Door");
    EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::FAILED);
    EXPECT_EQ(command->executions, 0);
    EXPECT_TRUE(log.contains("Cannot execute: org.nimbra.world:test -name Door"));

    log.messages.clear();
    // The percent sign checks that the command's text is logged as it stands and not used as a
    // format. As the command gave its own reason, the manager's message follows at DEBUG level.
    command->verifyError = "needs 100% more";
    EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::FAILED);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].text, "needs 100% more");
    EXPECT_EQ(log.messages[0].severity, JwCommandManager::ERROR);
    EXPECT_EQ(log.messages[1].severity, JwCommandManager::DEBUG);

    command->verifies = TRUE;
    // A command that says it should not execute is skipped without counting as a failure, and
    // executions stays at 0.
    command->should = FALSE;
    EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::NOTHING_TO_UNDO);
    EXPECT_EQ(command->executions, 0);
    // In batch mode that answer does not hold the command back, so the same call now runs it.
    manager()->setBatchMode(TRUE);
    EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    EXPECT_EQ(command->executions, 1);
    command->unref();
}

// Commands run by a delegating command are not folded into it, unlike the nested ones in the first
// test. Each gets its own entry and its own finish callback, and the delegating command comes last
// because it finishes last.
TEST_F(JwCommandManagerTest, DelegatedCommandsAreStepsOfTheirOwn) {
    JwScene* scene = makeCurrentScene();
    std::vector<std::string> undone;
    auto* a = new TestCommand;
    auto* b = new TestCommand;
    a->ref();
    b->ref();
    a->run = [&](TestCommand*) {
        manager()->saveUndoItem(new TestUndoItem(&undone, "a", 10));
        return JwCommand::UNDOABLE_CLEAN;
    };
    b->result = JwCommand::UNDOABLE_CLEAN;
    b->should = FALSE;  // not asked under a delegating command
    auto* delegating = new TestDelegatingCommand;
    delegating->ref();
    delegating->toRun = {a, b};
    CallbackCounts counts;
    manager()->addFinishCallback(CallbackCounts::finished, &counts);
    manager()->execute(delegating, TRUE);

    const JwCommandList& undo = scene->getUndoBuffer()->getUndoCommands();
    ASSERT_EQ(undo.getLength(), 3);
    EXPECT_EQ(undo[0], a);
    EXPECT_EQ(undo[1], b);
    EXPECT_EQ(undo[2], delegating);
    // The item belongs to the command that saved it, and the clean result adds no dirty mark, so
    // the count is 1 here and 0 for the delegating command.
    EXPECT_EQ(a->getNumUndoItems(), 1);
    EXPECT_TRUE(delegating->isUndoListEmpty());
    EXPECT_EQ(counts.finishes, 3);
    delegating->unref();
    a->unref();
    b->unref();
}

TEST_F(JwCommandManagerTest, CommandsFromText) {
    makeCurrentScene();
    // message is a part of the expected log text; nullptr means that the log is not checked. In
    // the bad arguments case the second blank is the one that followed the command name in the
    // input.
    struct Case {
        const char* name;
        const char* text;
        JwCommand::UndoStatus result;
        const char* message;
    } cases[] = {
        {"empty", "", JwCommand::NOTHING_TO_UNDO, "Empty command text."},
        {"blank", "  \t", JwCommand::NOTHING_TO_UNDO, "Empty command text."},
        {"not a letter", "1abc", JwCommand::FAILED, "must start with a letter: 1abc"},
        {"unknown", "nothing -a 1", JwCommand::FAILED, "Unknown command: nothing"},
        {"unknown prefix", "other:test", JwCommand::FAILED, "Unknown command: other:test"},
        {"bad arguments", "test -nothing 1", JwCommand::FAILED, "Bad arguments:  -nothing 1"},
        {"not a command type", "SFFloat:x", JwCommand::FAILED, "Unknown command: SFFloat:x"},
        {"bare name", "test -name %s", JwCommand::UNDOABLE, nullptr},
        {"full name", "org.nimbra.world:test", JwCommand::UNDOABLE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that a message from an earlier one cannot satisfy the check.
        log.messages.clear();
        EXPECT_EQ(manager()->execute(c.text), c.result);
        if (c.message != nullptr) {
            EXPECT_TRUE(log.contains(c.message));
        }
    }

    // A type that is not a command stops the search with an INFO message.
    log.messages.clear();
    EXPECT_EQ(manager()->createCommand("org.nimbra.world:x"), nullptr);
    SoType::createType(SoFieldContainer::getClassTypeId(), "org.nimbra.world:notACommand");
    EXPECT_EQ(manager()->createCommand("notACommand"), nullptr);
    EXPECT_TRUE(
        log.contains("Found SoType for command named 'org.nimbra.world:notACommand', "
                     "but it's not a type of JwCommand!"));

    // commandPrefix moves bare names to another namespace; running a
    // command of this library moves them back.
    log.messages.clear();
    EXPECT_EQ(manager()->execute("commandPrefix -prefix org.other"), JwCommand::NOTHING_TO_UNDO);
    EXPECT_EQ(manager()->getDefaultPrefix(), "org.other");
    EXPECT_TRUE(log.contains("Default command prefix is now org.other"));
    // The bare name is now looked up under org.other, where no such command exists. The full name
    // on the next line still works and restores the prefix.
    EXPECT_EQ(manager()->execute("test"), JwCommand::FAILED);
    EXPECT_EQ(manager()->execute("org.nimbra.world:test"), JwCommand::UNDOABLE);
    EXPECT_EQ(manager()->getDefaultPrefix(), "org.nimbra.world");
    // This relies on the restored prefix: only when the bare name finds the command can it
    // complain about its missing -prefix value.
    EXPECT_EQ(manager()->execute("commandPrefix"), JwCommand::FAILED);
    EXPECT_TRUE(log.contains("must not be empty"));

    ZvNameList names;
    manager()->getCommandNames(names);
    bool found = false;
    for (int i = 0; i < names.getLength(); ++i)
        found = found || names[i] == "org.nimbra.world:commandPrefix";
    EXPECT_TRUE(found);
    SbString description;
    // A bare name is completed with the default prefix, so the description shows the full one.
    manager()->getCommandDescription("test", description);
    EXPECT_EQ(description, "Command 'org.nimbra.world:test'");
}

// A command run with final FALSE stays open until it is finished or another command starts. What
// happens then depends on whether it can be cancelled.
TEST_F(JwCommandManagerTest, UnfinishedCommandIsEndedByTheNext) {
    JwScene* scene = makeCurrentScene();
    std::vector<std::string> undone;
    struct Cancellable : TestCommand {
        int isCancellable() override { return TRUE; }
        // Only counts the call, so the undone item checked below is the manager's work and not
        // that of cancel.
        void cancel() override { ++cancels; }
        int cancels = 0;
    };
    auto* drag = new Cancellable;
    drag->ref();
    drag->result = JwCommand::UNDOABLE_CLEAN;
    drag->run = [&](TestCommand*) {
        manager()->saveUndoItem(new TestUndoItem(&undone, "drag", 10));
        return JwCommand::UNDOABLE_CLEAN;
    };
    // Left open on purpose. The manager is still not busy, because this command can be cancelled.
    manager()->execute(drag, FALSE);
    EXPECT_FALSE(manager()->isBusy());
    auto* next = new TestCommand;
    next->ref();
    next->result = JwCommand::UNDOABLE_CLEAN;
    manager()->execute(next, TRUE);
    // Starting next cancels drag once, undoes the item it had saved and puts only next at the
    // front of the buffer.
    EXPECT_EQ(drag->cancels, 1);
    EXPECT_EQ(undone, (std::vector<std::string>{"undo drag"}));
    EXPECT_EQ(scene->getUndoBuffer()->getFirstUndoCommand(), next);

    // One that can be neither cancelled nor terminated is reported.
    manager()->execute(next, FALSE);
    // next cannot be cancelled, so leaving it open does make the manager busy.
    EXPECT_TRUE(manager()->isBusy());
    log.messages.clear();
    manager()->execute(drag, TRUE);
    EXPECT_TRUE(log.contains("neither cancelled nor terminated"));
    drag->unref();
    next->unref();
}

// No command has run in this test, so there is neither a current nor a previous one to take the
// items. They are dropped without being undone, and the list stays empty.
TEST_F(JwCommandManagerTest, UndoItemsWithoutACommandAreNotKept) {
    std::vector<std::string> undone;
    manager()->saveUndoItem(new TestUndoItem(&undone, "lost", 10));
    manager()->saveUndoItemWithPreviousCommand(new TestUndoItem(&undone, "lost", 10));
    EXPECT_TRUE(undone.empty());
    EXPECT_EQ(manager()->getCurrentCommand(), nullptr);
    EXPECT_STREQ(JwCommandManager::getJournalHeader(), "Halvane 2.0 Journal");
}

}  // namespace

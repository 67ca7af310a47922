#pragma once
// Runs commands and keeps their history for undo and redo: commands chained
// to the one before them and invisible commands are undone and redone with
// it, the history can be bounded, commands run on behalf of another are
// recorded under it, registered states are kept in step, and every finished
// command is announced through QB_CMD_COMPLETED_CB.
#include <basics/QbCmd.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbDictionaryOf.h>
#include <basics/QbMgr.h>

class QbState;

class QbCmdManager : public QbMgr {
public:
    enum ExecutionState { Idle = 0, Executing = 1, Unexecuting = 2, Reexecuting = 3 };

    // Call data of QB_CMD_COMPLETED_CB.
    struct CompletionRecord {
        int32_t state;
        QbCmd::Result result;
        QbCmd* cmd;
        int32_t depth;
    };

    static const char* const gMyName;
    static const QbCallbackID QB_CMD_COMPLETED_CB;

    explicit QbCmdManager(QbMetaMgr* metaMgr = nullptr);
    ~QbCmdManager() override;

    const char* getName() const override { return gMyName; }
    // Executes the command, or redoes one action when cmd is null.
    virtual QbCmd::Result execute(QbCmd* cmd,
                                  QbCompletionTask& task = QbCompletionTask::theNullTask);
    // Creates the command from the command registry and executes it.
    virtual QbCmd::Result execute(const QbString& typeName,
                                  QbCompletionTask& task = QbCompletionTask::theNullTask);
    // Undoes one action.
    virtual QbCmd::Result unexecute(QbCompletionTask& task = QbCompletionTask::theNullTask);
    virtual uint32_t getNumUnexecuted() const { return unexecuted.getSize(); }
    virtual uint32_t getNumExecuted() const { return executed.getSize(); }
    virtual QbCmd* getUnexecuted(uint32_t index) const { return unexecuted.get(index); }
    virtual QbCmd* getExecuted(uint32_t index) const { return executed.get(index); }
    virtual void startJournaling(const QbString&) {}
    virtual void stopJournaling() {}
    virtual void loadJournal(const QbString&) {}
    virtual bool isExecuting() const { return state != Idle; }
    virtual ExecutionState getExecutionState() const { return state; }
    virtual bool canUnexecute() const { return getUnexecutableCmd() != nullptr; }
    virtual QbCmd* getUnexecutableCmd() const;
    virtual bool canExecute() const { return getExecutableCmd() != nullptr; }
    virtual QbCmd* getExecutableCmd() const;
    virtual void setStackLimit(int32_t limit) { stackLimit = limit; }
    virtual int32_t getStackLimit() const { return stackLimit; }
    virtual uint32_t getUserVisibleCmdCount() const;
    virtual void checkStates();
    virtual void checkStackSize();

    // Returns the state formerly registered under the same id, or null.
    QbState* registerState(QbState* state);
    QbState* unRegisterState(const QbCmdID& id);

protected:
    QbCmd::Result executeCmd(QbCmd* cmd, QbCompletionTask& task);
    QbCmd::Result unexecuteCmd(QbCmd* cmd, QbCompletionTask& task);
    QbCmd::Result doExecute(QbCmd* cmd, QbCompletionTask& task);
    QbCmd::Result doUnexecute(QbCmd* cmd, QbCompletionTask& task);
    void deleteExecutedStack();
    void deleteUnexecutedStack();
    int32_t getDepth() const { return depth; }

private:
    QbCmd::Result redo(QbCompletionTask& task);
    void record(QbCmd* cmd, bool merge);
    void announce(int32_t state, QbCmd::Result result, QbCmd* cmd);
    // Undoes the action at the front of the executed stack.
    void rollBackFrontAction();

    QbCmdManagerData executed;
    QbCmdManagerData unexecuted;
    QbDictionaryOf<QbCmdID, QbState*> states;
    ExecutionState state = Idle;
    int32_t depth = -1;
    int32_t stackLimit = -1;
    QbCmd* inProgress = nullptr;
};

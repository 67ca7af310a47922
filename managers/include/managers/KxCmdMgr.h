#pragma once
// The document's command manager: the undo manager of the basic library
// plus command chains (several commands undone as one step), the
// document's modified flag and the cleanup and completion notifications
// that the views listen to.

#include <basics/QbCmdManager.h>

#include <cstdint>

class KxCmd;
class KxMetaMgr;

class KxCmdMgr : public QbCmdManager {
public:
    static const char* const gMyName;
    // Call data: pointer to an int32_t, 0 execute (or chain end), 1 undo, 2 redo.
    static const QbCallbackID CMD_CLEANUP_CB;
    static const QbCallbackID CMD_COMPLETED_CB;
    static constexpr int32_t defaultStackLimit = 200;

    explicit KxCmdMgr(QbMetaMgr* mgr);
    ~KxCmdMgr() override;

    const char* getName() const override { return gMyName; }
    using QbCmdManager::execute;
    QbCmd::Result execute(QbCmd* cmd, QbCompletionTask& task) override;
    QbCmd::Result unexecute(QbCompletionTask& task) override;

    // Runs the command through the command manager of `meta` with the null
    // completion task. The manager keeps what it ran (a command run while
    // another runs becomes that one's child); a command refused or not run,
    // or any command of a document without a command manager (Failed), is
    // deleted.
    static QbCmd::Result executeFor(KxMetaMgr* meta, KxCmd* cmd);

    // false: the document is clean at the present undo position; true: it
    // stays modified until the next resetDirty(false).
    void resetDirty(bool alwaysModified);
    void beginChain();
    void extendChain();
    // The chain's first command if it was recorded, else null.
    KxCmd* endChain();

protected:
    KxMetaMgr* getKxMetaMgr();

private:
    void notifyCompleted(int32_t kind);
    uint64_t topDirtySerial() const;
    void updateModified();

    uint64_t cleanMarker = 0;  // serial of a command, 0 for none
    bool alwaysModified = false;
    int32_t openSteps = 0;
    bool chainOpen = false;
    KxCmd* recordedChainHead = nullptr;
    QbCmd* chainHead = nullptr;
};

#pragma once
// QbCmd: base of every command of the authoring side. A command does and
// undoes itself (doExecute, doUnexecute), is named by a QbCmdID, is copied
// from a registered prototype (clone) and is run, undone and redone by a
// QbCmdManager, which also keeps the commands run on its behalf.
#include <basics/QbHashOnString.h>
#include <basics/QbLinkedListOf.h>
#include <basics/QbToken.h>

#include <iosfwd>

class QbCompletionTask;
class QbCmd;

class QbCmdID : public QbToken {
public:
    // Interned in the command-id namespace.
    QbCmdID(const QbString& name = QbString());
    static QbTokenNamespace* getNamespace();
};

class QbHashOnCmdID : public QbHashOn<QbCmdID> {
public:
    uint32_t operator()(const QbCmdID& id) const override {
        return qbHashPointer(id.getIdentity(), 4);
    }
    bool areEqual(const QbCmdID& a, const QbCmdID& b) const override { return a == b; }
    QbHashOn<QbCmdID>* copy() const override { return new QbHashOnCmdID; }
};

// A list of commands that owns them: the manager's two stacks and each
// command's sub-commands. The front is the most recent command.
class QbCmdManagerData : public QbLinkedListOf<QbCmd*> {
public:
    QbCmdManagerData() = default;
    QbCmdManagerData(const QbCmdManagerData&) = delete;
    QbCmdManagerData& operator=(const QbCmdManagerData&) = delete;
    ~QbCmdManagerData() override { disposeAll(); }
    // Deletes every command, from the front.
    void disposeAll();
};

class QbCmd {
public:
    enum Result {
        Failed = 0,
        Unexecuted = 1,
        Executed = 2,
        NotUndoable = 3,
        ExecutedNoRecord = 4,
        ExecutedMerged = 5,
        Cancelled = 6,
        NothingToUnexecute = 7,
        NothingToExecute = 8,
        UnknownCommand = 9
    };

    explicit QbCmd(const QbCmdID& id = QbCmdID());
    // Copies the id and the flags, not the sub-commands.
    QbCmd(const QbCmd& other);
    QbCmd& operator=(const QbCmd&) = delete;
    virtual ~QbCmd();

    virtual bool isOfType(const QbString& typeName) const;
    virtual QbString getType() const;
    virtual QbCmdID getID() const { return id; }
    virtual QbCmd* clone() const = 0;
    // Progress-wrapped doExecute / doUnexecute; Cancelled when the progress
    // function refuses the first report.
    virtual Result execute(QbCompletionTask& task);
    virtual Result unexecute(QbCompletionTask& task);
    virtual Result doExecute() = 0;
    virtual Result doUnexecute() { return NotUndoable; }
    virtual bool isComposite() const { return false; }

    bool isChained() const { return flags & chainedBit; }
    void setChained(bool on) { setFlag(chainedBit, on); }
    bool isVisible() const { return flags & visibleBit; }
    void setVisible(bool on) { setFlag(visibleBit, on); }

    // The commands recorded on this command's behalf; null when none.
    QbCmdManagerData* getSubCmds() const { return subCmds; }

    // Deletes a command unless a composite holds it as one of its children.
    static void dispose(QbCmd* cmd);

    void setID(const QbCmdID& newId) { id = newId; }

protected:
    static const QbString& doGetType();

private:
    friend class QbCmdManager;
    friend class QbCompositeCmd;
    static constexpr unsigned char chainedBit = 1, visibleBit = 2, childBit = 4;
    void setFlag(unsigned char bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    QbCmdManagerData& subCmdList();
    void freeSubCmds();

    QbCmdID id;
    unsigned char flags = visibleBit;
    QbCmdManagerData* subCmds = nullptr;
};

// "QbCmd 1 <id>" on one line; reading takes three words and keeps the id.
std::ostream& operator<<(std::ostream& os, const QbCmd& cmd);
std::istream& operator>>(std::istream& is, QbCmd& cmd);

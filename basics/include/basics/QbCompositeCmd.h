#pragma once
// A command that runs an ordered group of child commands as one, through a
// command manager. The composite owns its children for its whole life.
#include <basics/QbCmd.h>

class QbCmdManager;

class QbCompositeCmd : public QbCmd {
public:
    explicit QbCompositeCmd(const QbString& typeName = QbString());
    // Adds a clone of each child, in order.
    QbCompositeCmd(const QbCompositeCmd& other);
    ~QbCompositeCmd() override;

    bool isOfType(const QbString& typeName) const override;
    QbCmd* clone() const override { return new QbCompositeCmd(*this); }
    bool isComposite() const override { return true; }
    // Without a manager a composite runs nothing.
    using QbCmd::execute;
    Result execute(QbCompletionTask& task) override;
    Result unexecute(QbCompletionTask& task) override;
    Result doExecute() override { return Failed; }
    Result doUnexecute() override { return Unexecuted; }
    virtual Result execute(QbCompletionTask& task, QbCmdManager& manager);
    virtual void ownChildren(bool own);

    void append(QbCmd* child) { insert(children.getSize(), child); }
    void insert(uint32_t index, QbCmd* child);
    void remove(uint32_t index);
    void removeAll();
    uint32_t getNumChildren() const { return children.getSize(); }
    QbCmd* getChild(uint32_t index) const { return children.get(index); }

protected:
    static const QbString& doGetType();

private:
    bool childrenHeldElsewhere = false;
    QbLinkedListOf<QbCmd*> children;
};

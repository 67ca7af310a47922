#pragma once
// An application command made of child commands run in order through the
// document's command manager; a failing child rolls back those before it.

#include <basics/QbLinkedListOf.h>
#include <managers/KxCmd.h>

class KxCompositeCmd : public KxCmd {
public:
    KxCompositeCmd(const QbString& typeName, KxMetaMgr* metaMgr);
    // The copy owns clones of the source's children.
    KxCompositeCmd(const KxCompositeCmd& other);
    ~KxCompositeCmd() override;

    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override { return new KxCompositeCmd(*this); }
    using KxCmd::execute;
    Result execute(QbCompletionTask& task) override;
    Result doExecute() override;
    bool isEnabled() const override { return enabled; }

    unsigned long getSize() const { return children.getSize(); }
    void append(KxCmd* child);
    // Out-of-range indices are refused: null back, nothing changed (the
    // caller keeps a command that was not taken).
    bool insert(unsigned long index, KxCmd* child);
    KxCmd* replace(unsigned long index, KxCmd* child);
    KxCmd* remove(unsigned long index);
    KxCmd* get(unsigned long index) const;
    KxCmd* operator[](unsigned long index) const { return get(index); }
    void setEnabled(bool on) { enabled = on; }

protected:
    static const QbString& doGetType();

private:
    void rollBackClones();

    QbLinkedListOf<KxCmd*> children;
    bool enabled = true;
};

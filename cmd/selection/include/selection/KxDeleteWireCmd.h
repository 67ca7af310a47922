#pragma once
// Undoable deletion of one wire, named by its id. The wiring view, the logic
// elements' pages and the delete commands use it. Undo makes the wire again
// between the same effects and taps under the same id, so later commands
// still find it.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxWire;

class KxDeleteWireCmd : public KxCmd {
public:
    KxDeleteWireCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the wire id; what an execution saved is not copied.
    KxDeleteWireCmd(const KxDeleteWireCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 2 once the wire is gone (a selected wire is deselected first, as a
    // child command); 0, nothing changed, when no such wire exists.
    Result doExecute() override;
    Result doUnexecute() override;

    void setWireId(const KxElementId* newId);
    const KxElementId& getWireId() const { return wireId; }

private:
    void setWireData(const KxWire* wire);

    KxElementId wireId;
    KxElementId fromId, toId;
    unsigned long fromIndex = 0, toIndex = 0;
};

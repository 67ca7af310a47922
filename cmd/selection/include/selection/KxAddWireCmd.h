#pragma once
// Undoable wire from an output tap of one effect to an input tap of
// another. The wiring view, the tools and the delete commands use it; a redo
// makes the wire again under its first id, so later commands still find it.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxWire;

class KxAddWireCmd : public KxCmd {
public:
    KxAddWireCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the effects and taps; the copy makes a wire of its own.
    KxAddWireCmd(const KxAddWireCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 4, nothing to undo, when that wire exists already. A redo makes the
    // wire again under the id of the first run.
    Result doExecute() override;
    Result doUnexecute() override;

    void setEventOut(const KxElementId* fromEffect, unsigned long outputTap);
    void setEventIn(const KxElementId* toEffect, unsigned long inputTap);
    const KxElementId& getFromId() const { return fromId; }
    const KxElementId& getToId() const { return toId; }
    unsigned long getFromIndex() const { return fromIndex; }
    unsigned long getToIndex() const { return toIndex; }
    // The wire made, or null.
    KxWire* getWire() const;

private:
    KxElementId toId, fromId;
    unsigned long toIndex = 0, fromIndex = 0;
    KxElementId wireId;
};

#pragma once
// A command of the authoring program and its plug-ins: bound to a document,
// with a menu name and a tool tip loaded by string id from a resource
// module, and a dirty flag telling whether it changes what the document
// saves. Runs through the document's command manager.

#include <basics/QbCmd.h>
#include <basics/QbString.h>

#include <cstdint>

class KxMetaMgr;

class KxCmd : public QbCmd {
public:
    KxCmd(const QbString& typeName, KxMetaMgr* metaMgr);
    KxCmd(const KxCmd& other);

    bool isOfType(const QbString& name) const override;

    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    virtual QbString getLocalName() const;
    virtual void setLocalName(const QbString& module, unsigned int stringId);
    virtual QbString getToolTip() const;
    virtual void setToolTip(const QbString& module, unsigned int stringId);
    virtual QbString getUndoRedoName() const { return getLocalName(); }
    virtual bool isEnabled() const { return true; }

    bool isDirty() const { return dirty; }
    void setDirty(bool on) { dirty = on; }
    // Unique for the process: the command manager's clean marker compares it.
    uint64_t getSerial() const { return serial; }

protected:
    friend class KxCmdMgr;
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    static const QbString& doGetType();

private:
    QbString loadText(const QbString& module, unsigned int stringId) const;

    KxMetaMgr* metaMgr;
    QbString localNameModule;
    QbString toolTipModule;
    unsigned int localNameId = 0;
    unsigned int toolTipId = 0;
    bool dirty = true;
    uint64_t serial;
};

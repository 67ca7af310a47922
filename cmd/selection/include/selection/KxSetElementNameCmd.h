#pragma once
// Undoable renaming of an asset or an effect; refreshes its pages.

#include <basics/QbString.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSetElementNameCmd : public KxCmd {
public:
    KxSetElementNameCmd(const QbString& name, KxMetaMgr* meta);
    // A copy names no element and no name.
    KxSetElementNameCmd(const KxSetElementNameCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Renames an asset or an effect; any other id fails.
    Result doExecute() override;
    Result doUnexecute() override;

    void setElementId(const KxElementId* elemId);
    void setName(const QbString& text) { newName = text; }

private:
    KxElementId elementId;
    QbString newName, oldName;
};

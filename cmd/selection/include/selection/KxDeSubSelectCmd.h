#pragma once
// Undoable end of a sub-selection. Does not mark the document modified;
// undo sub-selects the element again only when it was sub-selected.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSelectableElement;

class KxDeSubSelectCmd : public KxCmd {
public:
    KxDeSubSelectCmd(const QbString& name, KxMetaMgr* meta);
    KxDeSubSelectCmd(const KxDeSubSelectCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setElement(KxSelectableElement* element);
    void setElement(const KxElementId* elemId);

private:
    KxElementId elementId;
    bool wasSubSelected = false;
};

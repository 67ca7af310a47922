#pragma once
// Undoable sub-selection: makes an element the one the user works inside of
// (the tools use it). Does not mark the document modified; undo restores
// the element sub-selected before, or none.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSelectableElement;

class KxSubSelectCmd : public KxCmd {
public:
    KxSubSelectCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the element id only.
    KxSubSelectCmd(const KxSubSelectCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setElement(KxSelectableElement* element);
    void setElement(const KxElementId* elemId);

private:
    KxElementId elementId;
    KxElementId previousId;
    bool hadSubSelection = false;
};

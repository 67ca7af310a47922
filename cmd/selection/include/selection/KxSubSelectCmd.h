#pragma once
// Undoable changes of the sub-selection, the one element the user works
// inside of (the tools set it): KxSubSelectCmd makes an element the
// sub-selected one, KxDeSubSelectCmd clears it. Neither marks the document
// modified; undo restores the sub-selection as it was.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSelectableElement;

class KxSubSelectCmd : public KxCmd {
public:
    KxSubSelectCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the element elemId only.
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

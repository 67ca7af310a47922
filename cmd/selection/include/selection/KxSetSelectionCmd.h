#pragma once
// Undoable change of a document's selection: replaces, extends or toggles the
// selected elements (a toggled asset also deselects its selected groups and
// members). Selecting does not mark the document modified; undo puts back
// the selection as it was.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <memory>
#include <vector>

class KxSelectableElement;

class KxSetSelectionCmd : public KxCmd {
public:
    KxSetSelectionCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the requested ids and the toggle flag, not the saved selection.
    KxSetSelectionCmd(const KxSetSelectionCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 2 when the selection changed, 4 when it did not.
    Result doExecute() override;
    Result doUnexecute() override;
    // The menu text and tool tip fall back to the library's own texts.
    QbString getLocalName() const override;
    QbString getToolTip() const override;

    // Null elements and ids are skipped.
    void setSelection(KxSelectableElement* element);
    void setSelection(const KxElementId* elemId);
    void appendSelection(KxSelectableElement* element);
    void appendSelection(const KxElementId* elemId);
    void setToggle(bool on) { toggle = on; }
    const std::vector<KxElementId>& getRequested() const { return requested; }

protected:
    std::vector<KxElementId> requested;

private:
    // The ids of selected ancestors and descendants of an asset toggled.
    void appendSelectedRelatives(const KxElementId& elemId, std::vector<KxElementId>& extra) const;

    bool toggle = false;
    std::unique_ptr<std::vector<KxElementId>> saved;
};

#pragma once
// The small dialog above an element's property pages: the element's kind,
// its name (renamed on Return or on leaving the field, one undo step) and
// the pages. In the inspector it follows the selection and its button
// opens a separate window for the selected element; that window (the
// sheet form) follows its one element and hides when the element goes.

#include <basics/QbCallbackObj.h>
#include <basics/QbString.h>
#include <managers/KxCDialog.h>
#include <uikit/QbMfcEdit.h>

#include <functional>
#include <memory>
#include <string>

class KxCPropertySheet;
class KxElement;
class KxElementId;
class KxMetaMgr;
class KxSelectableElement;

// The name field; Return in it applies the name, then `afterReturn` runs.
class KxPropertiesNameEdit : public QbMfcStringEdit {
public:
    bool onChar(plat::ui::EditBox& box, uint32_t ch, plat::ui::Mods mods) override;
    std::function<void()> afterReturn;
};

class KxPropertiesDialog final : public KxCDialog {
public:
    static constexpr plat::ui::ControlId kOpenButton = 208;
    static constexpr plat::ui::ControlId kNameEdit = 242;
    static constexpr plat::ui::ControlId kTitleText = 190;
    static constexpr plat::ui::ControlId kSheetPlaceholder = 149;
    static constexpr unsigned int kSheetTemplate = 129;

    // Creates the modeless window from the template at once; `meta` is the
    // document whose selection it follows (the active one when null).
    KxPropertiesDialog(const QbString& module, unsigned int templateId, plat::ui::Window* parent,
                       plat::ui::ControlId placeholderId, bool inspectorMode,
                       KxMetaMgr* meta = nullptr);
    ~KxPropertiesDialog() override;

    bool isInspectorMode() const { return inspectorMode; }
    KxCPropertySheet* getSheet() const { return sheet; }
    const std::string& getTitleText() const { return titleText; }
    // Sheet form: the id number of the element shown; 0 otherwise.
    unsigned long getElementIdNum() const;

    // Follows (on) or leaves the selection of `meta`; the inspector bar
    // calls it when it is shown, hidden or moved to another document.
    void activate(bool on, KxMetaMgr* meta);
    void setDocActive(bool on, KxMetaMgr* meta) { activate(on, meta); }
    bool follows(const KxMetaMgr* meta) const { return meta != nullptr && followed == meta; }

    // The element of an id by the kind in its type word, or null.
    static KxElement* findElementById(KxMetaMgr* meta, const KxElementId* id);

    // Command 208: a window of its own for the first selected element.
    void openSheetForSelection();
    bool canOpenSheet() const;

    // The sheet-form dialog open for an element of a document, or null.
    static KxPropertiesDialog* findSheetDialog(KxMetaMgr* meta, unsigned long idNum);
    // Destroys the sheet-form dialogs of a document (it is closing).
    static void closeSheetDialogs(KxMetaMgr* meta);

    // Where Return in the dialog sends the focus: the active document's 3D
    // view. Replaceable for the tests.
    static std::function<plat::ui::Window*()>& viewerForFocus();

    bool userKey(const plat::ui::KeyEvent& event) override;

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;

private:
    void initInspectorMode();
    void initSheetMode();
    void fitPages();
    void embedSheet(plat::ui::Window* placeholder);
    void releaseSheet();
    void refreshFromSelection();
    void updateTitle(KxSelectableElement* element);
    void updateNameField(KxSelectableElement* element);
    void updateControls();
    void renameElement();
    static void focusViewer();
    void watchElement(KxSelectableElement* element);
    void unwatchElement(KxSelectableElement* element);
    KxMetaMgr* documentMeta() const;
    KxSelectableElement* singleSelected() const;

    static void selectionChangedCB(QbCallbackObj*, void* self, void* callData);
    static void elementChangedCB(QbCallbackObj*, void* self, void* callData);
    static void elementDeletedCB(QbCallbackObj*, void* self, void* callData);

    plat::ui::PushButton* openButton = nullptr;
    KxPropertiesNameEdit nameEdit;
    std::string titleText;
    bool inspectorMode;
    plat::ui::ControlId placeholderId;
    KxCPropertySheet* sheet = nullptr;  // the properties manager's
    std::unique_ptr<KxElementId> elementId;
    QbString module;
    KxMetaMgr* followed = nullptr;  // the document subscribed to
    bool nameEnabled = false;
};

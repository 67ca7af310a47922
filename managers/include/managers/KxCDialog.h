#pragma once
// The base of the dialogs of the program and its plug-ins: a layout dialog
// bound to a resource module, whose resources are current while it is
// created, and to the document's meta manager. Modeless dialogs can hand
// Ctrl shortcuts to the main window's accelerators.

#include <managers/KxModuleDialog.h>
#include <platformui/Dialog.h>

class KxCDialog : public KxModuleDialog<plat::ui::Dialog> {
public:
    KxCDialog();
    // Modeless: the template is named by Create.
    KxCDialog(const QbString& module, KxMetaMgr* mgr);
    KxCDialog(const QbString& module, KxMetaMgr* mgr, unsigned int templateId,
              plat::ui::Window* parent);
    KxCDialog(const QbString& module, KxMetaMgr* mgr, const char* templateName,
              plat::ui::Window* parent);

    void setHandleAccelerators(bool on) { handleAccelerators_ = on; }

    bool userKey(const plat::ui::KeyEvent& event) override;

private:
    bool handleAccelerators_ = false;
};

// Whether a key is a Ctrl shortcut that a modeless window hands to the main
// window: Ctrl held, and not one of the editing keys (X, C, V, Tab, Page Up,
// Page Down, Delete, Backspace, Insert) that stay with its controls.
bool kxIsForwardedAccelerator(const plat::ui::KeyEvent& event);

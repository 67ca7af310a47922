#pragma once
// The property inspector: a docking bar of the main frame whose one
// placeholder holds the properties dialog in its inspector form. The dialog
// is made the first time the bar is shown and then follows the active
// document's selection.

#include <managers/KxCDialogBar.h>

#include <memory>

class KxMetaMgr;
class KxPropertiesDialog;

class KxInspector : public KxCDialogBar {
public:
    static constexpr plat::ui::ControlId kPlaceholder = 170;
    static constexpr plat::ui::ControlId kDialogPages = 139;
    static constexpr unsigned int kDialogTemplate = 131;

    KxInspector(const QbString& module, unsigned int templateId, unsigned int titleId);
    ~KxInspector() override;

    void show();
    void hide();
    void toggle();
    // The dialog exists and the bar is visible.
    bool isShown() const;
    void setDocActive(bool on, KxMetaMgr* meta);
    static void closePropertySheets(KxMetaMgr* meta);

    KxPropertiesDialog* getDialog() const { return dialog.get(); }

private:
    std::unique_ptr<KxPropertiesDialog> dialog;
    KxMetaMgr* activeMeta = nullptr;
};

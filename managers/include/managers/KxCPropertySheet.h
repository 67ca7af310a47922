#pragma once
// The base of the property sheets of the program and its plug-ins: a sheet
// bound to a resource module (none when empty) whose pages each take their
// templates from their own modules. Ctrl shortcuts go to the main window's
// accelerators, and F1 asks the main window for help.

#include <basics/QbString.h>
#include <managers/KxCPropertyPage.h>
#include <platformui/PageSheet.h>

class KxCPropertyPage;

class KxCPropertySheet : public plat::ui::PageSheet {
public:
    static constexpr plat::ui::ControlId kHelpCommand = 57670;

    KxCPropertySheet();
    explicit KxCPropertySheet(const QbString& module, std::string caption = {},
                              plat::ui::SheetFlags flags = {});

    QbString GetResourceDLL() const { return module_; }
    void SetResourceDLL(const QbString& module) { module_ = module; }
    void AddPropertyPage(KxCPropertyPage* page) { addPage(page); }

    virtual int DoModal(int start = 0);
    virtual bool Create(plat::ui::Window* parent);

    bool userKey(const plat::ui::KeyEvent& event) override;

private:
    QbString module_;
};

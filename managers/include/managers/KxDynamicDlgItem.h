#pragma once
// A host put in place of a placeholder control of a dialog that shows one
// of several dialogs at a time (the inspector bars' page host). Pages are
// not owned; each is created from its template inside the host.

#include <platformui/Window.h>

#include <vector>

class KxCDialog;

class KxDynamicDlgItem : public plat::ui::Window {
public:
    KxDynamicDlgItem();
    ~KxDynamicDlgItem() override;

    // Takes the place of `dialog`'s control `itemId`; false without the
    // dialog or the control.
    bool SetDlgItem(plat::ui::Window* dialog, plat::ui::ControlId itemId);
    // The page's index, or -1 when its template cannot be created. The
    // first page added becomes active.
    int AddPage(KxCDialog* page, unsigned int templateId);
    // Inserts before `index` (past the end: appended); -1 for a negative
    // index or a failed creation.
    int InsertPage(int index, KxCDialog* page, unsigned int templateId);
    bool SetActivePage(int index);
    bool SetActivePage(KxCDialog* page);
    // Takes the page out (the object is kept); the first remaining page
    // becomes active.
    bool RemovePage(int index);
    bool RemovePage(KxCDialog* page);
    int GetPageCount() const { return int(pages_.size()); }
    KxCDialog* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    void CenterWindows(bool on) { centre_ = on; }

private:
    bool adopt(KxCDialog* page, unsigned int templateId);
    int indexOf(const KxCDialog* page) const;

    std::vector<KxCDialog*> pages_;
    int active_ = -1;
    bool centre_ = false;
};

#pragma once
// The referenced-files dialog: every file the document refers to, with the
// files they refer to in turn, its type and download estimate, and a click
// on its icon switching it between copied into the published page and
// linked where it lies.

#include <managers/KxCDialog.h>

#include <set>

class KxFile;
class KxTreeListCtrl;

class KxTreeListDlg : public KxCDialog {
public:
    KxTreeListDlg(KxMetaMgr* mgr, plat::ui::Window* parent);

    KxTreeListCtrl* treeList() const { return tree; }

protected:
    bool onInitDialog() override;
    void onSize(plat::ui::Size size) override;

private:
    void addFile(KxFile* file, int parent, std::set<const KxFile*>& path);
    int switchCopyLink(intptr_t file, bool copy);

    KxTreeListCtrl* tree = nullptr;
};

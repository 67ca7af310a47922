// The referenced-files dialog on a document that uses three images: their
// rows in natural order with type and estimate, and a click on an icon
// switching the file through the undoable command.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxStartupTasks.h>
#include <app/KxTreeListCtrl.h>
#include <app/KxTreeListDlg.h>
#include <basics/QbCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <testsupport/ScratchDir.h>

#include <string>
#include <vector>

namespace {

class KxTreeListDlgTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        FuncRegisterTarnelDll();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        files = doc->getFileMgr();
        for (const char* name : {"IMG3.png", "img10.png", "img2.png"}) {
            const std::string path = dir.write(std::string("media/") + name, "not really a png");
            files->ref(path);
        }
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        ShellFixture::TearDown();
    }

    testsupport::ScratchDir dir{"velora-referenced-files"};
    KxDoc* doc = nullptr;
    KxFileMgr* files = nullptr;
};

TEST_F(KxTreeListDlgTest, ListsFilesInNaturalOrderAndSwitchesCopyOrLink) {
    KxTreeListDlg dialog(doc->getMetaMgr(), nullptr);
    harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness&) {
        KxTreeListCtrl* tree = dialog.treeList();
        EXPECT_NE(tree, nullptr);
        if (tree == nullptr) return plat::ui::IDOK;
        std::vector<std::string> names;
        for (int item : tree->children(KxTreeListCtrl::kRoot)) {
            names.push_back(tree->getItemText(item, 0));
            EXPECT_FALSE(tree->getItemText(item, 2).empty());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"img2.png", "img10.png", "IMG3.png"}));
        const int first = tree->children(KxTreeListCtrl::kRoot).at(0);
        auto* file = reinterpret_cast<KxFile*>(tree->getItemUserData(first));
        EXPECT_EQ(tree->getItemImage(first),
                  kx_tree_list::imageOfCopyLink(file->getCopyLinkState()));
        const int image = tree->getItemImage(first);
        if (image == 0 || image == 1) {
            plat::ui::MouseEvent down;
            down.action = plat::ui::MouseAction::LeftDown;
            down.at = {KxTreeListCtrl::kIndent + 8, 20 + 9};
            tree->userMouse(down);
            EXPECT_EQ(tree->getItemImage(first), image == 0 ? 1 : 0);
            EXPECT_EQ(file->isCopy(), image == 0);
        } else {
            ADD_FAILURE() << "the file cannot be switched (image " << image << ")";
        }
        return plat::ui::IDOK;
    });
    dialog.DoModal();
    ASSERT_EQ(doc->getCmdMgr()->getNumExecuted(), 1u);
    EXPECT_EQ(kxUtf8(doc->getCmdMgr()->getExecuted(0)->getID().getString()), "SetCopyLink");
}

}  // namespace

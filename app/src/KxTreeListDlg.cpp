/*
 * Shows the files of the file manager as a tree with name, type and estimate columns, and turns a
 * copy or link choice into a command. onInitDialog builds the control and its columns, asks the
 * manager to discover its files, then has addFile descend from each primary file. Each tree item
 * carries its KxFile pointer as user data, the same form that switchCopyLink takes back. The tree
 * pointer is null until onInitDialog has run.
 */
#include <app/KxTreeListDlg.h>

#include <app/KxTreeListCtrl.h>
#include <file/KxSetCopyLinkCmd.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>

namespace plui = plat::ui;

namespace {
constexpr plui::ControlId kFilesPlaceholder = 151, kFilesTree = 373;

std::string filesString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return kxUtf8(text);
}

// Null both without a meta manager and when its file manager is of another class, so one check
// covers both cases.
KxFileMgr* filesMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
}
}  // namespace

KxTreeListDlg::KxTreeListDlg(KxMetaMgr* mgr, plui::Window* parent)
    : KxCDialog(QbString("tarnel"), mgr, 121, parent) {}

bool KxTreeListDlg::onInitDialog() {
    KxCDialog::onInitDialog();
    // The tree-list takes the place of the template's placeholder.
    plui::Window& placeholder = control<plui::Window>(kFilesPlaceholder);
    auto made = std::make_unique<KxTreeListCtrl>(kFilesTree);
    made->setRect(placeholder.rect());
    placeholder.show(false);
    // addChild takes over the control; tree is only a borrowed pointer to it.
    tree = static_cast<KxTreeListCtrl*>(&addChild(std::move(made)));
    tree->setMetaMgr(getMetaMgr());
    tree->setCopyLinkHandler(
        [this](intptr_t file, bool copy) { return switchCopyLink(file, copy); });
    tree->insertColumn(0, filesString(60), 0, 180);
    tree->insertColumn(1, filesString(61), 2, 110);
    tree->insertColumn(2, filesString(62), 1, 90);
    KxFileMgr* files = filesMgr(getMetaMgr());
    if (files == nullptr) return true;
    files->discover();
    for (const auto& [name, file] : files->getFiles()) {
        // A fresh set for each entry, so a file reached from two primary files is listed under
        // both.
        std::set<const KxFile*> path;
        if (file != nullptr && file->isPrimary()) addFile(file, KxTreeListCtrl::kRoot, path);
    }
    tree->sortTree(0, true);
    return true;
}

void KxTreeListDlg::onSize(plui::Size size) {
    if (plui::Window* ok = child(plui::IDOK)) {
        const plui::Rect r = ok->rect();
        // With a width of 400 the left edge lands at 400 / 2 - 45 = 155. The button keeps its own
        // width and height.
        ok->setRect({size.width / 2 - 45, size.height - 30, size.width / 2 - 45 + r.width(),
                     size.height - 30 + r.height()});
    }
    // Sizes can arrive before the tree is made. The tree ends 6 above the OK button's top, at
    // height - 36 against height - 30.
    if (tree != nullptr) tree->setRect({10, 10, size.width - 10, size.height - 36});
}

// path holds the files from the root down to this one. If A lists B and B lists A, the tree shows
// A with B below it, and the second A stops at the failed insert.
void KxTreeListDlg::addFile(KxFile* file, int parent, std::set<const KxFile*>& path) {
    // A file that refers back to one of its own referrers is listed once.
    if (file == nullptr || !path.insert(file).second) return;
    KxFileMgr* files = filesMgr(getMetaMgr());
    std::string name;
    KxFileMgr::getDosFileName(file->getFile(), name);
    const int image = kx_tree_list::imageOfCopyLink(file->getCopyLinkState());
    const int item = tree->insertItem(name, image, image, parent);
    tree->setItemUserData(item, reinterpret_cast<intptr_t>(file));
    tree->setExpanded(item, true);
    std::string type = kxUtf8(file->getType());
    const std::string subtype = kxUtf8(file->getSubtype());
    if (!subtype.empty()) type += " (" + subtype + ")";
    tree->setItemText(item, 1, type);
    KxDownloadMeterServices* meter = files != nullptr ? files->getDownloadMeter() : nullptr;
    if (meter != nullptr) tree->setItemText(item, 2, meter->estimateFile(file->getFile()));
    for (const std::string& child : file->getChildren())
        if (files != nullptr) addFile(files->get(child), item, path);
    // Taking the file out again limits the check to its own ancestors, so the file can still
    // appear in a sibling branch.
    path.erase(file);
}

int KxTreeListDlg::switchCopyLink(intptr_t data, bool copy) {
    auto* file = reinterpret_cast<KxFile*>(data);
    if (file == nullptr) return QbCmd::Failed;
    auto* cmd = new KxSetCopyLinkCmd(QbString("SetCopyLink"), getMetaMgr());
    cmd->setFile(QbString(file->getFile().c_str()));
    cmd->setCopy(copy);
    return KxCmdMgr::executeFor(getMetaMgr(), cmd);
}

/*
 * Carries out copy, cut, paste and duplicate by writing the selection to a file in a per-process
 * folder and passing that file's path around, so the system clipboard holds a path and not the
 * elements themselves. The commands that do the work come from slots filled elsewhere, and an
 * empty slot makes the matching operation unavailable. Paste accepts only files from this
 * process's folder, while duplicate runs through its own file and leaves the clipboard alone. The
 * rows at the end connect these operations to a document's command table.
 */
#include <app/KxAppearanceClipboard.h>
#include <app/KxClipboardCommands.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxInsertionFixup.h>

#include <framework/KxMetaMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace kx_clipboard {

namespace {
// Fixed names in the shared temporary folder could be planted or linked by
// another user; a folder only this process can enter cannot.
struct ClipboardPrivateDir {
    // Stays empty when the folder could not be made; privatePath then returns an empty path and
    // copyTo refuses it.
    std::string path;
    ClipboardPrivateDir() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "velora-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // buffer instead of the string itself.
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) path = buffer.data();
    }
    ~ClipboardPrivateDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    // A copy's destructor would remove the folder while the first object still used it.
    ClipboardPrivateDir(const ClipboardPrivateDir&) = delete;
    ClipboardPrivateDir& operator=(const ClipboardPrivateDir&) = delete;
};
}  // namespace

const std::string& privateDir() {
    // Made on first use and removed with its files at normal process exit, so a path left on the
    // clipboard stops working after that.
    static ClipboardPrivateDir dir;
    return dir.path;
}

std::string privatePath(const char* leaf) {
    const std::string& dir = privateDir();
    return dir.empty() ? std::string() : dir + "/" + leaf;
}

// Accepts only a regular file lying directly in the private folder. With the folder
// /tmp/velora-ab12cd, the file /tmp/velora-ab12cd/x passes, but /tmp/velora-ab12cd/sub/x does not,
// because its parent differs.
bool isPrivatePath(const std::string& path) {
    const std::string& dir = privateDir();
    if (dir.empty() || path.empty()) return false;
    struct stat info {};
    // Unlike stat, lstat does not follow a link, so a symbolic link is refused even when it points
    // to a regular file.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::error_code ec;
    // Both sides are resolved before comparing, so a temporary folder reached through a link still
    // matches and ".." parts cannot disguise another folder.
    const fs::path parent = fs::canonical(fs::path(path).parent_path(), ec);
    if (ec) return false;
    const fs::path own = fs::canonical(dir, ec);
    return !ec && parent == own;
}

}  // namespace kx_clipboard

namespace {
// A null result covers both a missing meta manager and a manager of another type, so callers need
// one test.
KxSelectionMgr* clipboardSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

KxCmdMgr* clipboardCmdMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
}

// The context of the new elements' start wires.
KxSelectableElement* clipboardFirstSelected(KxMetaMgr* meta) {
    KxSelectionMgr* selection = clipboardSelection(meta);
    return selection != nullptr && selection->numSelectedElems() > 0
               ? selection->getSelectedElement(0)
               : nullptr;
}

plat::ui::Clipboard& systemClipboard() { return plat::ui::Backend::current().clipboard(); }
}  // namespace

KxClipboardCommandSlots& kxClipboardCommandSlots() {
    static KxClipboardCommandSlots shared;
    return shared;
}

KxClipboardCommands::KxClipboardCommands(KxMetaMgr* metaMgr, KxClipboardCommandSlots commandSlots)
    : meta(metaMgr), ownSlots(std::move(commandSlots)), slots(ownSlots) {}

// The pointer is dereferenced at once and must not be null.
KxClipboardCommands::KxClipboardCommands(KxMetaMgr* metaMgr, const KxClipboardCommandSlots* shared)
    : meta(metaMgr), slots(*shared) {}

bool KxClipboardCommands::canCopy() const {
    KxSelectionMgr* selection = clipboardSelection(meta);
    return slots.makeCopy && selection != nullptr && selection->numSelectedElems() > 0;
}

// Looks only for the format; the path behind it is checked in onPaste, so an enabled paste can
// still return false.
bool KxClipboardCommands::canPaste() const {
    return slots.makePaste && systemClipboard().has(kx_clipboard::kElementFormat);
}

bool KxClipboardCommands::copyTo(const std::string& path) {
    if (!canCopy() || path.empty()) return false;
    KxCmd* cmd = slots.makeCopy(meta, path);
    if (cmd == nullptr) return false;
    // Any result but Failed counts as success here, whereas the paste and delete steps insist on
    // Executed.
    return KxCmdMgr::executeFor(meta, cmd) != QbCmd::Failed;
}

bool KxClipboardCommands::onCopy() {
    if (!canCopy()) return false;
    plat::ui::WaitCursor wait;
    const std::string path = kx_clipboard::privatePath(kx_clipboard::kCopyFile);
    if (!copyTo(path)) return false;
    std::map<std::string, std::string> formats{{kx_clipboard::kElementFormat, path}};
    // The look travels beside the elements when the asset libraries can read it.
    if (kxAppearanceSlots().readAppearance) {
        const std::string look = kx_appearance_clipboard::writeSelection(meta);
        // With appearance support loaded, a copy without its look counts as failed and returns
        // before the clipboard is set.
        if (look.empty()) return false;
        formats[kx_clipboard::kAppearanceFormat] = look;
    }
    if (!systemClipboard().set(formats)) return false;
    // Restarts the numbering: the next paste passes 1 to the command, the one after it 2, until
    // another copy.
    pasteCount = 0;
    return true;
}

bool KxClipboardCommands::onCut() {
    if (!canCopy() || !slots.makeDelete) return false;
    const bool copied = onCopy();
    KxCmd* remove = slots.makeDelete(meta);
    if (remove == nullptr) return copied;
    // The undo list names the step after the cut.
    remove->setLocalName(QbString("selection"), 9);
    remove->setToolTip(QbString("selection"), 10);
    if (KxCmdMgr::executeFor(meta, remove) != QbCmd::Executed) return copied;
    pasteCount = 0;
    return true;
}

bool KxClipboardCommands::onPaste() {
    if (!canPaste()) return false;
    std::optional<std::string> path = systemClipboard().get(kx_clipboard::kElementFormat);
    // Only a file this run wrote: anything else could be any file at all.
    if (!path || !kx_clipboard::isPrivatePath(*path)) return false;
    plat::ui::WaitCursor wait;
    KxLoadingScope loading(meta);
    // Must be read before the paste runs, since fitInserted needs the element that was selected
    // beforehand.
    KxSelectableElement* before = clipboardFirstSelected(meta);
    KxCmd* cmd = slots.makePaste(meta, *path, ++pasteCount);
    if (cmd == nullptr || KxCmdMgr::executeFor(meta, cmd) != QbCmd::Executed) return false;
    return kx_insertion::fitInserted(meta, KxInsertionFixup::kPaste, before, cmd);
}

// Writes to its own file and leaves pasteCount unchanged, so duplicating between two pastes does
// not disturb their numbering.
bool KxClipboardCommands::onDuplicate() {
    KxCmdMgr* cmdMgr = clipboardCmdMgr(meta);
    if (cmdMgr == nullptr || !slots.makePaste || !canCopy()) return false;
    plat::ui::WaitCursor wait;
    const std::string path = kx_clipboard::privatePath(kx_clipboard::kDuplicateFile);
    if (!copyTo(path)) return false;
    KxLoadingScope loading(meta);
    KxSelectableElement* before = clipboardFirstSelected(meta);
    // No return may be added between here and endChain, or the chain would stay open. It is closed
    // even when the paste fails.
    cmdMgr->beginChain();
    bool pasted = false;
    // The count is a fixed 1, so each duplicate is treated like a first paste of its source.
    if (KxCmd* paste = slots.makePaste(meta, path, 1); paste != nullptr)
        pasted = KxCmdMgr::executeFor(meta, paste) == QbCmd::Executed &&
                 kx_insertion::fitInserted(meta, KxInsertionFixup::kDuplicate, before, paste);
    // One undo step under the duplicate's own name.
    if (KxCmd* head = cmdMgr->endChain(); head != nullptr)
        head->setLocalName(QbString("tarnel"), 61474);
    return pasted;
}

// Created on first request and bound to the shared slots, not to a private set.
KxClipboardCommands& KxDoc::clipboardCommands() {
    if (!clipboard)
        clipboard = std::make_unique<KxClipboardCommands>(getMetaMgr(), &kxClipboardCommandSlots());
    return *clipboard;
}

KxDocCommandRows kxClipboardRows() {
    using namespace KxDocCommandTable;
    // The makeCopy slot alone decides whether all four rows are available; each row's own state
    // callback then checks the selection or clipboard.
    const auto slotsLoaded = [](KxDoc&) {
        return static_cast<bool>(kxClipboardCommandSlots().makeCopy);
    };
    KxDocCommandRows rows{
        command(
            57634, [](KxDoc& doc, int) { doc.clipboardCommands().onCopy(); }, "clipboard",
            [](KxDoc& doc, plat::ui::CommandState& s) {
                s.enable(doc.clipboardCommands().canCopy());
            }),
        command(
            57635, [](KxDoc& doc, int) { doc.clipboardCommands().onCut(); }, "clipboard",
            [](KxDoc& doc, plat::ui::CommandState& s) {
                s.enable(doc.clipboardCommands().canCopy());
            }),
        command(
            57637, [](KxDoc& doc, int) { doc.clipboardCommands().onPaste(); }, "clipboard",
            [](KxDoc& doc, plat::ui::CommandState& s) {
                s.enable(doc.clipboardCommands().canPaste());
            }),
        command(
            15042, [](KxDoc& doc, int) { doc.clipboardCommands().onDuplicate(); }, "clipboard",
            [](KxDoc& doc, plat::ui::CommandState& s) {
                s.enable(doc.clipboardCommands().canCopy());
            }),
    };
    for (KxDocCommandRow& row : rows) row.available = slotsLoaded;
    return rows;
}

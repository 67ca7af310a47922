/*
 * Extends the file dialog with a copy-or-link box and a line of information about the chosen file.
 * A change of folder sets the box from the file manager's location rules, and a change of folder
 * or name rebuilds the line. The line draws on the file system, the file manager's record of the
 * file and the download meter. Without a file manager the dialog still works, with an empty
 * publish folder and no use count.
 */
#include <file/KxImportFileDialog.h>

#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Types.h>

#include <filesystem>
#include <system_error>

namespace {
std::string importText(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString("file"), id, text);
    return static_cast<const char*>(QbCharString(text));
}

KxFileMgr* importFileMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
}
}  // namespace

KxImportFileDialog::KxImportFileDialog(KxMetaMgr* meta, bool open, const char* defaultExtension,
                                       const char* fileName, const char* title, uint32_t flags,
                                       const char* filter, plat::ui::Window* parent)
    : QbMfcFileDialog(open, defaultExtension, fileName, flags, filter, parent), metaMgr(meta) {
    if (title != nullptr) setTitle(title);
}

// The handlers run once, after OK, so the box and the line describe the final choice.
// "/media/a.gif" gives the name "a.gif" and the folder "/media"; on any other button the state
// stays as it was.
int KxImportFileDialog::DoModal() {
    const int button = QbMfcFileDialog::DoModal();
    if (button != plat::ui::IDOK) return button;
    const std::filesystem::path chosen(getPathName());
    OnFileNameChange(getPathName(), chosen.filename().string());
    OnFolderChange(chosen.parent_path().string());
    return button;
}

// The box is free only when both ways are possible. Otherwise it is locked: unticked when the file
// cannot be copied, ticked when it cannot be linked.
KxImportFileDialog::CopyBox KxImportFileDialog::copyBoxFor(bool canCopy, bool canLink,
                                                           bool defaultCopy) {
    if (!canCopy) return {false, false};
    if (!canLink) return {true, false};
    return {defaultCopy, true};
}

// A negative `uses` means the file manager has no record of the file, which differs from a record
// with 0 uses. With 3 uses the number is put into the text; 0 and 1 have texts of their own.
std::string KxImportFileDialog::informationLine(bool nameGiven, bool exists, long uses,
                                                const std::string& description) {
    if (!nameGiven) return importText(65007);
    if (!exists) return importText(65008);
    std::string status;
    if (uses < 0)
        status = importText(65009);
    else if (uses == 0)
        status = importText(65010);
    else if (uses == 1)
        status = importText(65011);
    else
        status = KxErrorMgr::formatMessage(importText(65012), std::to_string(uses).c_str());
    return description + status;
}

void KxImportFileDialog::OnFolderChange(const std::string& folder) {
    // The location rules judge a file, so ask about a name in the folder.
    const std::string inFolder = folder + "/xxx";
    KxFileMgr* files = importFileMgr(metaMgr);
    const std::string pubDir = files != nullptr ? files->getPubDir() : std::string();
    const CopyBox box =
        copyBoxFor(KxFileMgr::canCopy(pubDir, inFolder), KxFileMgr::canLink(pubDir, inFolder),
                   KxFileMgr::isDefaultCopy(pubDir, inFolder));
    setCopy(box.copy);
    enableCopy(box.enabled);
    fileNameChanged();
}

void KxImportFileDialog::OnFileNameChange(const std::string& path, const std::string& nameBox) {
    selectedPath = path;
    selectedName = nameBox;
    fileNameChanged();
}

// Flips the stored state without reading the box, so one click must bring exactly one call.
void KxImportFileDialog::OnImportCopyCheck() { copy = !copy; }

void KxImportFileDialog::fileNameChanged() {
    // With the error code, a path that cannot be examined counts as missing instead of throwing. A
    // directory does not count as a file either.
    std::error_code error;
    const bool exists =
        !selectedName.empty() && std::filesystem::is_regular_file(selectedPath, error);
    long uses = -1;
    std::string description;
    if (exists) {
        KxFileMgr* files = importFileMgr(metaMgr);
        if (const KxFile* record = files != nullptr ? files->get(selectedPath) : nullptr)
            uses = static_cast<long>(record->getUses());
        if (KxDownloadMeterServices* meter = files != nullptr ? files->getDownloadMeter() : nullptr)
            description = meter->describeFile(selectedPath);
    }
    information = informationLine(!selectedName.empty(), exists, uses, description);
}

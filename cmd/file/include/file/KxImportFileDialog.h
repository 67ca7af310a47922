#pragma once
// The open-file dialog of media imports (images, sounds, scenes, textures):
// besides the file it answers whether the file is to be copied into the
// published site or linked where it lies, and it keeps a line telling how
// the selected file is used in the document and how long it takes to
// download. The copy choice follows the file manager's location rules for
// the folder of the chosen file; importing commands pass it to their
// copy-or-link command.

#include <uikit/QbMfcFileDialog.h>

#include <cstdint>
#include <string>

class KxMetaMgr;

class KxImportFileDialog : public QbMfcFileDialog {
public:
    // The copy box: its tick and whether the user may change it.
    struct CopyBox {
        bool copy;
        bool enabled;
        bool operator==(const CopyBox&) const = default;
    };

    KxImportFileDialog(KxMetaMgr* meta, bool open, const char* defaultExtension = nullptr,
                       const char* fileName = nullptr, const char* title = nullptr,
                       uint32_t flags = ofn::FileMustExist | ofn::HideReadOnly,
                       const char* filter = nullptr, plat::ui::Window* parent = nullptr);

    // Runs the chooser; on OK the copy box and the information line follow
    // the chosen file and its folder. IDOK or IDCANCEL.
    int DoModal();

    bool getCopy() const { return copy; }
    void setCopy(bool on) { copy = on; }
    bool isCopyEnabled() const { return copyEnabled; }
    void enableCopy(bool on) { copyEnabled = on; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    const std::string& getInformation() const { return information; }

    // The dialog's notifications: a new folder shown, a new file selected
    // (its full name and the text of the name box), a click on the box.
    void OnFolderChange(const std::string& folder);
    void OnFileNameChange(const std::string& path, const std::string& nameBox);
    void OnImportCopyCheck();

    // Files that can be copied and linked start as the location rules'
    // default and may be changed; copied only, ticked and fixed; neither,
    // cleared and fixed.
    static CopyBox copyBoxFor(bool canCopy, bool canLink, bool defaultCopy);
    // The information line: strings 65007 (no name) and 65008 (no such
    // file) of the module "file"; for an existing file the meter's
    // description followed by 65009 (not known to the document, `uses`
    // < 0), 65010 (known, unused), 65011 (used once) or 65012 (used `uses`
    // times).
    static std::string informationLine(bool nameGiven, bool exists, long uses,
                                       const std::string& description);

private:
    void fileNameChanged();

    KxMetaMgr* metaMgr;
    bool copy = false;
    bool copyEnabled = true;
    std::string selectedPath;
    std::string selectedName;
    std::string information;
};

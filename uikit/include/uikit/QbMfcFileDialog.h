#pragma once
// The file dialog of the authoring program: open or save, a folder-choosing
// mode, multiple selections of any size, and a help button that goes to the
// application's help hook. It keeps the contract of the classic dialog:
// results come as a path, or as the folder and the names each NUL-ended.

#include <platformui/Services.h>

#include <cstdint>
#include <string>
#include <vector>

// Flags of the classic file dialog that the dialog honours.
namespace ofn {
constexpr uint32_t OverwritePrompt = 0x2, HideReadOnly = 0x4, ShowHelp = 0x10,
                   AllowMultiSelect = 0x200, PathMustExist = 0x800, FileMustExist = 0x1000,
                   CreatePrompt = 0x2000, Explorer = 0x80000;
}

class QbMfcFileDialog {
public:
    // Option bits: 1 folder mode, 2 (with 1) no file-type list.
    static constexpr uint32_t kFolderMode = 1, kNoTypeList = 2;

    // `filter` is "Name|*.a;*.b|Other|*.c||".
    QbMfcFileDialog(bool open, const char* defaultExtension = nullptr,
                    const char* fileName = nullptr, uint32_t flags = 0,
                    const char* filter = nullptr, plat::ui::Window* parent = nullptr,
                    uint32_t options = 0, uint32_t helpId = 0);

    void setTitle(std::string title) { title_ = std::move(title); }
    void setInitialFolder(std::string folder) { folder_ = std::move(folder); }
    // IDOK or IDCANCEL.
    int DoModal();

    // The chosen path: the file, or the folder (no trailing separator) in
    // folder mode.
    const std::string& getPathName() const { return path_; }
    // A multiple selection: the folder, each name NUL-ended, a final NUL.
    const std::string& getSelection() const { return selection_; }
    std::vector<std::string> getFileNames() const { return names_; }
    int getFilterIndex() const { return filterIndex_; }
    // Parses "Name|pattern|...|" filters.
    static std::vector<plat::ui::FileFilter> parseFilter(const char* filter);

private:
    plat::ui::FileRequest buildRequest() const;

    bool open_;
    std::string defaultExtension_, fileName_, title_, folder_;
    uint32_t flags_, options_, helpId_;
    std::vector<plat::ui::FileFilter> filters_;
    plat::ui::Window* parent_;
    std::string path_, selection_;
    std::vector<std::string> names_;
    int filterIndex_ = 0;
};

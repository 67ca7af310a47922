/*
 * Turns the classic dialog's flags, filter text and option bits into a request for the platform's
 * file chooser, and its answer back into the classic results. The constructor parses the filter,
 * buildRequest assembles the request, and DoModal runs it and fills in the path, names and
 * selection. Folder mode replaces several of the caller's settings and returns only a folder. The
 * getters describe the latest DoModal call.
 */
#include <uikit/QbMfcFileDialog.h>
#include <uikit/uikit.h>

#include <basics/QbModule.h>
#include <platformui/Backend.h>

#include <cstring>

using namespace plat::ui;

namespace {
// "a\0b\0\0" as a list of texts.
std::vector<std::string> nulList(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\0', at);
        if (end == std::string::npos) end = text.size();
        // An empty text ends the list; whatever follows it is not read.
        if (end == at) break;
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}
}  // namespace

QbMfcFileDialog::QbMfcFileDialog(bool open, const char* defaultExtension, const char* fileName,
                                 uint32_t flags, const char* filter, Window* parent,
                                 uint32_t options, uint32_t helpId)
    : open_(open),
      defaultExtension_(defaultExtension ? defaultExtension : ""),
      fileName_(fileName ? fileName : ""),
      flags_(flags),
      options_(options),
      helpId_(helpId),
      filters_(parseFilter(filter)),
      parent_(parent) {}

std::vector<FileFilter> QbMfcFileDialog::parseFilter(const char* filter) {
    std::vector<FileFilter> out;
    if (!filter) return out;
    std::string f = filter;
    size_t at = 0;
    while (at < f.size()) {
        size_t bar = f.find('|', at);
        // For "A|*.a|B|*.b||" two pairs are read, and the search then starts on the last bar and
        // stops. A name with no bar behind it is dropped.
        if (bar == std::string::npos || bar == at) break;
        size_t end = f.find('|', bar + 1);
        if (end == std::string::npos) end = f.size();
        out.push_back({f.substr(at, bar - at), f.substr(bar + 1, end - bar - 1)});
        at = end + 1;
    }
    return out;
}

FileRequest QbMfcFileDialog::buildRequest() const {
    FileRequest r;
    r.owner = parent_;
    r.title = title_;
    r.initialFolder = folder_;
    r.defaultExtension = defaultExtension_;
    r.initialName = fileName_;
    r.filters = filters_;
    r.multiple = flags_ & ofn::AllowMultiSelect;
    r.overwritePrompt = flags_ & ofn::OverwritePrompt;
    r.mustExist = flags_ & ofn::FileMustExist;
    r.showHelp = flags_ & ofn::ShowHelp;
    r.helpId = helpId_;
    uint32_t help = helpId_;
    // The id is captured by value, so the help hook does not depend on this object. An id of 5 is
    // passed on as 0x20005.
    r.onHelp = [help] { callHelp(help + 0x20000, HELP_CONTEXT); };
    r.mode = open_ ? FileRequest::Open : FileRequest::Save;
    if (options_ & kFolderMode) {
        // The folder filter list and start name come from the library's strings.
        r.mode = FileRequest::Folder;
        // Folder mode overrides the multiple-selection and must-exist flags set above, along with
        // the caller's filters and file name.
        r.multiple = false;
        r.mustExist = false;
        r.filters.clear();
        if (!(options_ & kNoTypeList)) {
            auto res = uikitModule().getResourceInstance();
            auto text = res ? res->string(301) : std::nullopt;
            std::vector<std::string> items = nulList(text.value_or(""));
            // Names and patterns alternate; a last name without its pattern is left out.
            for (size_t i = 0; i + 1 < items.size(); i += 2)
                r.filters.push_back({items[i], items[i + 1]});
        }
        r.initialName = uikitModule().getString(302);
    }
    return r;
}

int QbMfcFileDialog::DoModal() {
    // Results of an earlier run are cleared first, so a cancelled dialog leaves no old path
    // behind.
    path_.clear();
    selection_.clear();
    names_.clear();
    FileResult result = Backend::current().fileChooser().choose(buildRequest());
    if (result.button != IDOK) return IDCANCEL;
    filterIndex_ = result.filterIndex;
    // Trailing separators are removed, but a lone "/" is kept because it is the root folder.
    std::string folder = result.folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (options_ & kFolderMode) {
        path_ = folder;
        return IDOK;
    }
    names_ = result.names;
    // With several names the path is the first one; with none it is the folder itself.
    path_ = names_.empty()   ? folder
            : folder.empty() ? names_.front()
                             : folder + "/" + names_.front();
    if (flags_ & ofn::AllowMultiSelect) {
        // Folder "/data" with a.txt and b.txt gives "/data", "a.txt" and "b.txt", each followed by
        // a NUL, and one more NUL at the end. The text holds NULs inside, so readers need its size
        // or the double NUL to find the end.
        selection_ = folder;
        selection_ += '\0';
        for (const std::string& n : names_) {
            selection_ += n;
            selection_ += '\0';
        }
        selection_ += '\0';
    }
    return IDOK;
}

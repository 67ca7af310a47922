/*
 * Shows the HTML that embeds the published world, and lets the user copy it to the clipboard or
 * save it as a small page. The text is generated afresh from the document properties for each of
 * these uses, with a URL that depends on where the page will be. A successful copy or save then
 * marks the document's HTML as up to date, while a cancelled or failed one leaves that mark alone.
 */
#include <app/KxHtmlTagsDlg.h>

#include <app/KxDocCommandTable.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plui = plat::ui;

namespace {
enum : plui::ControlId { kHtmlEdit = 124, kHtmlSave = 174, kHtmlCopy = 192, kHtmlClose = 243 };

std::string htmlString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return kxUtf8(text);
}

// Writes `bytes` to `path` through a temporary file beside it, so a failed
// write leaves a file that was there as it was.
bool htmlWriteFile(const std::string& path, const std::string& bytes) {
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer rather than the string itself. Keeping the temporary file in the target's directory
    // lets the later rename replace the target in one step on the same file system.
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; a saved page is an ordinary file.
    fchmod(fd, 0644);
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only the failure
    // branch may call close directly.
    std::FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        close(fd);
        unlink(name.data());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here after
    // fwrite reported success. Closing comes before the test so that the stream is released after
    // a short write too.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || std::rename(name.data(), path.c_str()) != 0) {
        unlink(name.data());
        return false;
    }
    return true;
}
}  // namespace

KxHtmlTagsDlg::KxHtmlTagsDlg(KxMetaMgr* mgr, plui::Window* parent)
    : KxCDialog(QbString("tarnel"), mgr, 120, parent) {}

// Adds a carriage return only where one is missing: "a\nb\r\n" becomes "a\r\nb\r\n". Converting
// text twice therefore changes nothing.
std::string KxHtmlTagsDlg::toCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string KxHtmlTagsDlg::htmlFile(const std::string& markup) {
    return "<HTML>\r\n<BODY>\r\n<CENTER><P ALIGN=\"CENTER\">\r\n" + toCrLf(markup) +
           "</CENTER></BODY>\r\n</HTML>\r\n";
}

// Without a publish file the result is string 69. Otherwise it is the URL of the publish file
// relative to the directory of base, or the bare file name when base is empty or no relative URL
// can be made.
QbString KxHtmlTagsDlg::worldUrl(const std::string& base) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* files = meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
    const std::string publish = files != nullptr ? files->getPublishFile() : std::string();
    if (publish.empty()) return QbString(htmlString(69).c_str());
    std::string name;
    KxFileMgr::getDosFileName(publish, name);
    if (base.empty()) return QbString(name.c_str());
    std::string dir, url;
    if (KxFileMgr::getDosPath(base, dir) && KxFileMgr::convertDosToRelativeUrl(dir, publish, url))
        return QbString(url.c_str());
    return QbString(name.c_str());
}

// The base argument is the path of the page that will hold the markup; it is empty for the edit
// box and the clipboard, where that page is not known.
std::string KxHtmlTagsDlg::markup(const std::string& base) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* props =
        meta != nullptr ? dynamic_cast<KxDocPropertiesMgr*>(meta->getDocPropertiesMgr()) : nullptr;
    if (props == nullptr) return {};
    return props->generateHtmlEmbed(kxUtf8(worldUrl(base)));
}

bool KxHtmlTagsDlg::onInitDialog() {
    KxCDialog::onInitDialog();
    auto& edit = control<plui::EditBox>(kHtmlEdit);
    edit.setText(toCrLf(markup({})));
    edit.setSelection(0, 0);
    control<plui::Window>(kHtmlClose).setFocus();
    return false;
}

bool KxHtmlTagsDlg::onCommand(plui::ControlId id, int code) {
    using D = KxHtmlTagsDlg;
    static constexpr plui::On<D> map[] = {
        {kHtmlSave, kHtmlSave, plui::code::Clicked, &D::saveHtmlFile},
        {kHtmlCopy, kHtmlCopy, plui::code::Clicked, &D::copyHtmlTags},
        {kHtmlClose, kHtmlClose, plui::code::Clicked, &D::close},
    };
    if (plui::dispatch(this, map, id, code)) return true;
    return KxCDialog::onCommand(id, code);
}

void KxHtmlTagsDlg::close(plui::ControlId) { endDialog(plui::IDOK); }

// Copies newly generated markup, not the contents of the edit box, so anything typed there is not
// included.
void KxHtmlTagsDlg::copyHtmlTags(plui::ControlId) {
    const std::string text = toCrLf(markup({}));
    if (!plui::Backend::current().clipboard().set({{"text", text}})) return;
    KxMetaMgr* meta = getMetaMgr();
    if (auto* props = meta != nullptr
                          ? dynamic_cast<KxDocPropertiesMgr*>(meta->getDocPropertiesMgr())
                          : nullptr)
        props->setHtmlUpToDate(true);
}

void KxHtmlTagsDlg::saveHtmlFile(plui::ControlId) {
    plui::FileRequest request;
    request.mode = plui::FileRequest::Save;
    request.defaultExtension = htmlString(72);
    request.filters = KxDocCommandTable::filtersFromString(htmlString(71));
    request.title = htmlString(73);
    request.owner = this;
    const plui::FileResult chosen = plui::Backend::current().fileChooser().choose(request);
    if (chosen.button != plui::IDOK || chosen.names.empty()) return;
    const std::string path = chosen.path();
    // The chosen path goes into markup as well, so the saved page can refer to the world relative
    // to its own folder and may differ from the text on display.
    if (!htmlWriteFile(path, htmlFile(markup(path)))) {
        KxErrorMgr::postErrorMessage(QbString("tarnel"), 74, path.c_str(), 0);
        return;
    }
    KxMetaMgr* meta = getMetaMgr();
    if (auto* props = meta != nullptr
                          ? dynamic_cast<KxDocPropertiesMgr*>(meta->getDocPropertiesMgr())
                          : nullptr)
        props->setHtmlUpToDate(true);
}

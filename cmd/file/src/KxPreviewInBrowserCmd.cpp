/*
 * Writes the document to a temporary world, wraps it in a small HTML page and has the desktop open
 * that page. The steps run in a fixed order: world, download size, page, removal of the previous
 * pair, opening. A failure on the way removes what this run made and leaves the previous pair
 * alone. The names of the last pair are kept for the whole process, not per command, so a new
 * command object can still clean up after an earlier one.
 */
#include <file/KxPreviewInBrowserCmd.h>

#include "KxFileCmdSupport.h"

#include <framework/KxDownloadMeterServices.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFileMgr.h>
#include <platformui/Backend.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

KxPreviewInBrowserCmd::KxPreviewInBrowserCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setLocalName(QbString("file"), 1);
    setToolTip(QbString("file"), 2);
}

KxPreviewInBrowserCmd::KxPreviewInBrowserCmd(const KxPreviewInBrowserCmd& other) : KxCmd(other) {}

KxPreviewInBrowserCmd::~KxPreviewInBrowserCmd() = default;

const QbString& KxPreviewInBrowserCmd::doGetType() {
    static const QbString type("KxPreviewInBrowserCmd");
    return type;
}

bool KxPreviewInBrowserCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxPreviewInBrowserCmd::clone() const { return new KxPreviewInBrowserCmd(*this); }

namespace {
constexpr unsigned long kBrowserCannotWriteId = 3;
const char* const kBrowserPageHead = "<HTML>\n<BODY>\n<CENTER><P ALIGN=\"CENTER\">\n";
const char* const kBrowserPageTail = "</CENTER></BODY>\n</HTML>\n";

// The world and page of the last browser preview; they go when the next
// one is written (the browser reads its page at once).
std::vector<std::string>& lastBrowserPreviewFiles() {
    static std::vector<std::string> files;
    return files;
}

// Takes over `fd`: it is closed on each path, by fclose or, when no stream can be made, directly.
bool writeBrowserPage(int fd, const std::string& embed) {
    FILE* page = ::fdopen(fd, "w");
    if (page == nullptr) {
        ::close(fd);
        return false;
    }
    const std::string text = kBrowserPageHead + embed + kBrowserPageTail;
    const bool written = std::fwrite(text.data(), 1, text.size(), page) == text.size();
    // fclose comes first so that the stream is closed even after a short write. Its own result
    // counts too, because buffered text may reach the disk only then.
    return (std::fclose(page) == 0) && written;
}

// Removes what this preview made and reports the file that failed.
QbCmd::Result browserPreviewFailed(const std::string& failed, const std::string& world,
                                   const std::string& page) {
    // An empty name stands for a file that was not made yet.
    for (const std::string& name : {world, page})
        if (!name.empty()) std::remove(name.c_str());
    kxFileCmdPostError(kBrowserCannotWriteId, failed.c_str());
    return QbCmd::Failed;
}
}  // namespace

QbCmd::Result KxPreviewInBrowserCmd::doExecute() {
    KxFileMgr* files = kxFileCmdFileMgr(*this);
    KxDocPropertiesMgr* props = kxFileCmdPropertiesMgr(*this);
    if (files == nullptr || props == nullptr) return Failed;
    if (!kxFileCmdEffectsAccepted(*this)) return ExecutedNoRecord;

    std::string world;
    const int worldFd = kxFileCmdMakeTemp(".wrl", world);
    // No file was made, so `world` holds the directory here and the message names that.
    if (worldFd < 0) return browserPreviewFailed(world, "", "");
    ::close(worldFd);
    if (!files->openStdioFile(0, world) || !files->writeDoc(0, 0))
        return browserPreviewFailed(world, world, "");
    unsigned long size = 0;
    if (files->getDownloadMeter() != nullptr && kxFileCmdSize(world, size))
        files->getDownloadMeter()->setWorldSize(size, true);

    std::string page;
    const int pageFd = kxFileCmdMakeTemp(".html", page);
    if (pageFd < 0) return browserPreviewFailed(page, world, "");
    // The page embeds the world by its path, so the world's name must be settled before this.
    if (!writeBrowserPage(pageFd, props->generateHtmlEmbed(world)))
        return browserPreviewFailed(page, world, page);

    // Only now are both new files complete; removing the old pair earlier would lose it when this
    // preview fails.
    std::vector<std::string>& last = lastBrowserPreviewFiles();
    for (const std::string& name : last) std::remove(name.c_str());
    last = {world, page};

    // The shell is given a URL, not a plain path.
    std::string url;
    KxFileMgr::convertDosToUrl(page, url);
    plat::ui::Backend::current().shell().open(url);
    return ExecutedNoRecord;
}

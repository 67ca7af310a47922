/*
 * Finds a document's managers for the file commands, makes private temporary files, and writes a
 * temporary world and shows it in a preview view. The manager lookups answer null when a step on
 * the way is missing, so a caller tests one pointer. For a preview, a unique name is reserved
 * first, the file manager then writes to that name, and the view gets it last. A failed write
 * removes the file and never reaches the view.
 */
#include "KxFileCmdSupport.h"

#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPreviewViewServices.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr unsigned long kFileCmdStopIcon = 0x10;
constexpr unsigned int kTempPrefixId = 4;
constexpr unsigned long kCannotWriteId = 3;

// An empty string from the resources gives "preview", so the pattern is never without a prefix.
std::string fileCmdTempPrefix() {
    QbString text;
    KxResourceMgr::loadString(QbString("file"), kTempPrefixId, text);
    const std::string prefix = static_cast<const char*>(QbCharString(text));
    return prefix.empty() ? std::string("preview") : prefix;
}
}  // namespace

KxFileMgr* kxFileCmdFileMgr(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
}

KxDocPropertiesMgr* kxFileCmdPropertiesMgr(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxDocPropertiesMgr*>(meta->getDocPropertiesMgr())
                           : nullptr;
}

KxAssetMgr* kxFileCmdAssetMgr(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

// Ask before making files: a refusal then leaves nothing to remove.
bool kxFileCmdEffectsAccepted(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    auto* effects = meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
    return effects == nullptr || effects->warnUserAboutProblems();
}

void kxFileCmdPostError(unsigned long id, const char* argument) {
    KxErrorMgr::postErrorMessage(QbString("file"), id, argument, kFileCmdStopIcon);
}

// With directory "/tmp/", prefix "preview" and suffix ".wrl" the pattern is
// "/tmp/previewXXXXXX.wrl". Trailing slashes go first, but a lone "/" stays.
int kxFileCmdMakeTemp(const std::string& suffix, std::string& path) {
    std::string dir = KxFileMgr::tempDir();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string pattern = dir + "/" + fileCmdTempPrefix() + "XXXXXX" + suffix;
    // mkstemps replaces the X's in place, so it needs a writable, null-terminated buffer; the
    // suffix length, 4 for ".wrl", tells it where they end.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    path = fd >= 0 ? std::string(name.data()) : dir;
    return fd;
}

// On failure `size` keeps the caller's value.
bool kxFileCmdSize(const std::string& path, unsigned long& size) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    size = static_cast<unsigned long>(info.st_size);
    return true;
}

QbCmd::Result kxFileCmdShowPreview(KxFileMgr& files, KxPreviewViewServices& view, bool document) {
    std::string name;
    const int fd = kxFileCmdMakeTemp(".wrl", name);
    if (fd < 0) {
        kxFileCmdPostError(kCannotWriteId, name.c_str());
        return QbCmd::Failed;
    }
    ::close(fd);
    // The file manager writes through its own output file, opened by name:
    // the name is ours alone, made above.
    const bool written =
        files.openStdioFile(0, name) && (document ? files.writeDoc(0, 0) : files.writeDefault());
    if (!written) {
        std::remove(name.c_str());
        kxFileCmdPostError(kCannotWriteId, name.c_str());
        return QbCmd::Failed;
    }
    unsigned long size = 0;
    // Only a document's world is measured; the empty one leaves the meter as it was.
    if (document && files.getDownloadMeter() != nullptr && kxFileCmdSize(name, size))
        files.getDownloadMeter()->setWorldSize(size, true);
    // The player gets the new world before the old ones go.
    view.setWorldUrl("file:" + name);
    // The new name is added after the deletion, or it would go with the old ones.
    view.deleteTempFiles();
    view.addTempFile(name);
    return QbCmd::ExecutedNoRecord;
}

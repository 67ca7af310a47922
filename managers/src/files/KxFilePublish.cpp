// Publishing as one transaction over the main world file and every
// referenced file, and moving the publish location the same way.
#include <framework/KxMetaMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <publishcore/PrPackageManager.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

namespace {

constexpr unsigned long kIconStop = 0x10;

void postFileMessage(unsigned long id, const char* argument = nullptr) {
    KxErrorMgr::postErrorMessage(QbString("file"), id, argument, kIconStop);
}

// Calls `step` on each file in turn and stops at the first that fails.
template <typename Step>
bool runStep(const std::vector<KxFile*>& files, Step step) {
    for (KxFile* file : files)
        if (!step(file)) return false;
    return true;
}

}  // namespace

int KxFileMgr::postQueryMessage(const QbString& module, unsigned long stringId,
                                const char* argument, unsigned long type) {
    return KxErrorMgr::postErrorMessage(module, stringId, argument, type);
}

std::string KxFileMgr::optimizerDir() {
    const char* overridden = std::getenv("NIMBRA_OPTIMIZER_DIR");
    if (overridden != nullptr && overridden[0] != '\0') return overridden;
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return {};
    std::string dir;
    getDosPath(std::string(path, std::size_t(n)), dir);
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool KxFileMgr::setupBackupDir(std::string& dir) {
    dir.clear();
    std::string pattern = tempDir() + "/vlrXXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    dir = pattern + "/";
    return true;
}

bool KxFileMgr::cleanupBackupDir(const std::string& dir) { return ::rmdir(dir.c_str()) == 0; }

bool KxFileMgr::setPublishFile(const std::string& file) {
    if (file.empty()) {
        publishDir.clear();
        return true;
    }
    std::string dir;
    if (!getDosPath(file, dir)) return false;
    const std::vector<KxFile*> files = records();
    bool ok = runStep(files, [&](KxFile* f) { return f->preSetPubDir(dir); }) &&
              runStep(files, [&](KxFile* f) { return f->execSetPubDir(dir); });
    if (!ok && !runStep(files, [&](KxFile* f) { return f->undoSetPubDir(dir); })) {
        postFileMessage(10);
        return false;
    }
    if (!runStep(files, [&](KxFile* f) { return f->cleanupSetPubDir(dir); })) postFileMessage(11);
    if (!ok) return false;
    if (mainFile) mainFile->setPublishFile(file);
    publishDir = dir;
    packageManager->SetStagingDir(dir);
    return true;
}

bool KxFileMgr::discover() {
    bool ok = mainFile ? mainFile->discover() : true;
    std::set<std::string> seen;
    bool asked = true;
    while (ok && asked) {
        asked = false;
        // Records added while this pass runs wait for the next one.
        for (KxFile* file : records()) {
            if (!ok) break;
            if (seen.count(file->getFile()) != 0) continue;
            asked = true;
            ok = file->discover();
            if (ok) seen.insert(file->getFile());
        }
    }
    return ok;
}

bool KxFileMgr::publish() {
    if (publishDir.empty()) {
        postFileMessage(13);
        return false;
    }
    if (!discover()) {
        postFileMessage(14);
        return false;
    }
    std::string backupDir;
    if (!setupBackupDir(backupDir)) {
        postFileMessage(12);
        return false;
    }
    KxMetaMgr* docMgrs = getMetaMgr();
    auto* properties = docMgrs != nullptr
                           ? dynamic_cast<KxDocPropertiesMgr*>(docMgrs->getDocPropertiesMgr())
                           : nullptr;
    if (properties != nullptr && properties->getFallbackOption() == 2 &&
        !properties->getFallbackFile().empty()) {
        const std::string fallback = properties->getFallbackFile();
        std::string name;
        getDosFileName(fallback, name);
        if (!copyFile(fallback, publishDir + name)) {
            postFileMessage(21, fallback.c_str());
            cleanupBackupDir(backupDir);
            return false;
        }
    }
    std::vector<KxFile*> files;
    if (mainFile) files.push_back(mainFile.get());
    for (KxFile* file : records()) files.push_back(file);
    const bool prepared = runStep(files, [&](KxFile* f) { return f->prePublish(backupDir); });
    const bool acted = prepared && runStep(files, [](KxFile* f) { return f->execPublish(); });
    if (!acted) {
        // Every file undoes, also those that never acted; a failed
        // preparation undoes too, since files prepared before it already
        // moved their old published copies into the backup directory.
        bool undone = true;
        for (KxFile* file : files) undone = file->undoPublish() && undone;
        if (!undone) {
            postFileMessage(15);
            return false;
        }
    }
    bool cleaned = runStep(files, [](KxFile* f) { return f->cleanupPublish(); });
    cleaned = cleaned && cleanupBackupDir(backupDir);
    if (!cleaned) postFileMessage(16);
    return prepared && acted;
}

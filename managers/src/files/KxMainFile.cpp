#include <framework/KxDownloadMeterServices.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <publishcore/PrDocument.h>
#include <publishcore/PrPackageManager.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

bool mainFileSize(const std::string& path, unsigned long& size) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
    size = static_cast<unsigned long>(status.st_size);
    return true;
}

// Runs `program` with the two world files and waits; -1 with errno when it
// could not be started, else its exit status (-2 arrives as 254).
int runOptimizer(const std::string& program, const std::string& in, const std::string& out) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(in.c_str()),
                            const_cast<char*>(out.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawn reports a missing program either as its result or, after
    // the fork, as exit status 127; check first so ENOENT stays ENOENT.
    if (::access(program.c_str(), X_OK) != 0) return -1;
    const int started =
        ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (started != 0) {
        errno = started;
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

KxMainFile::KxMainFile(KxFileMgr* m) : KxFile(m) {}

KxMainFile::~KxMainFile() = default;

void KxMainFile::init() {
    copy = true;
    document = nullptr;
}

void KxMainFile::setPublishFile(const std::string& file) {
    if (file == publishName) return;
    publishTime = 0;
    publishName = file;
}

void KxMainFile::updatePublishName() {
    if (document != nullptr) document->SetOutputName(publishName);
}

bool KxMainFile::generateUniqueWrl(std::string& name) {
    name.clear();
    std::string pattern = KxFileMgr::tempDir() + "/velora_publishXXXXXX.wrl";
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    ::close(fd);
    name = pattern;
    return true;
}

bool KxMainFile::createMainWrl(std::string& name, int optimize) {
    if (!generateUniqueWrl(name)) return false;
    if (!mgr->openStdioFile(0, name) || !mgr->writeDoc(0, optimize)) {
        KxFileMgr::removeFile(name);
        name.clear();
        return false;
    }
    if (optimize == 0) return true;
    // The optimiser refuses an output that exists, so its output goes into
    // a private directory made for this run.
    std::string outDir = KxFileMgr::tempDir() + "/velora_publishXXXXXX";
    if (::mkdtemp(outDir.data()) == nullptr) return true;
    const std::string out = outDir + "/optimized.wrl";
    auto dropOutput = [&] {
        KxFileMgr::removeFile(out);
        ::rmdir(outDir.c_str());
    };
    const char* program = std::getenv("TARNEL_CONSOLE") != nullptr ? "sceneslim" : "sceneslimw";
    const std::string dir = KxFileMgr::optimizerDir();
    if (dir.empty()) {
        std::fprintf(stderr, "This module = %s???\n", dir.c_str());
        dropOutput();
        return true;
    }
    int result = runOptimizer(dir + "/" + program, name, out);
    if (result == -1 && errno == ENOENT)
        result = runOptimizer(std::string("./") + program, name, out);
    if (result == -1) {
        if (errno == ENOENT)
            std::fprintf(stderr, "Could not find program %s, using unoptimized file\n", program);
        else
            std::fprintf(stderr, "Failed to spawn sceneslim, errno = %d, using unoptimized file\n",
                         errno);
        dropOutput();
        return true;
    }
    if (result != 1) {
        std::fprintf(stderr, "Got return code %d from spawing sceneslim, using unoptimized file\n",
                     result);
        dropOutput();
        return true;
    }
    struct stat before {
    }, after{};
    if (::stat(name.c_str(), &before) == 0 && ::stat(out.c_str(), &after) == 0)
        std::fprintf(stderr, "Optimized the published file with %s: %lld bytes to %lld\n", program,
                     static_cast<long long>(before.st_size), static_cast<long long>(after.st_size));
    KxFileMgr::removeFile(name);
    name = out;
    optimizedDir = outDir;
    return true;
}

void KxMainFile::removeGeneratedDoc(const std::string& path) {
    mgr->getPackageManager().RemoveDoc(path);
    document = nullptr;
    KxFileMgr::removeFile(path);
    if (!optimizedDir.empty() && path.starts_with(optimizedDir + "/"))
        ::rmdir(optimizedDir.c_str());
    optimizedDir.clear();
}

bool KxMainFile::discover() {
    std::string tmp;
    if (!createMainWrl(tmp, 0)) return false;
    document = mgr->addDoc(tmp);
    modificationTime = 0;
    removeGeneratedDoc(tmp);
    return true;
}

bool KxMainFile::prePublish(const std::string& backupDir) {
    std::string tmp;
    if (!createMainWrl(tmp, 1)) return false;
    generatedWorld = tmp;
    unpublishedSize = mgr->getMainSize();
    document = mgr->addDoc(tmp);
    return KxFile::prePublish(backupDir);
}

bool KxMainFile::execPublish() {
    const bool ok = KxFile::execPublish();
    if (!ok) return ok;
    KxDownloadMeterServices* meter = mgr->getDownloadMeter();
    if (meter == nullptr) return ok;
    meter->setUnpublishedSize(unpublishedSize, false);
    unsigned long generated = 0, publishedSize = 0;
    if (mainFileSize(generatedWorld, generated) && generated > 0 && unpublishedSize > 0) {
        meter->setOptimizationRatio(float(generated) / float(unpublishedSize), false);
        if (mgr->isCompressed() && mainFileSize(getPublishFile(), publishedSize) &&
            publishedSize > 0)
            meter->setCompressionRatio(float(publishedSize) / float(generated), false);
    }
    meter->recompute();
    return ok;
}

bool KxMainFile::cleanupPublish() {
    if (!generatedWorld.empty()) {
        removeGeneratedDoc(generatedWorld);
        generatedWorld.clear();
    }
    unpublishedSize = 0;
    return KxFile::cleanupPublish();
}

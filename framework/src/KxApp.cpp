/*
 * Finds out where the program is installed and where its data folders lie, starting from the path
 * of the running executable. The constructor publishes the object as the process-wide instance and
 * settles the install folder and the developer flag at once. The data folder and the folders below
 * it are worked out on first request and cached, so a later change of the environment has no
 * effect on them.
 */
#include <framework/KxApp.h>
#include <platform/Registry.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef NIMBRA_DATA_DIR
#error "NIMBRA_DATA_DIR must name the project's data folder"
#endif

const char* const KxApp::installKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\NimbraVelora\\1.0";
KxApp* KxApp::mygTheApp = nullptr;

namespace {
std::string programPath() {
    std::error_code error;
    // An unreadable link gives an empty path, which leaves installDir empty and makes locate
    // choose the developer case.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// The text before the last '/', or empty when there is none.
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

KxApp::KxApp() : KxApp(programPath()) {}

KxApp::KxApp(const std::string& program) {
    mygTheApp = this;
    locate(program);
}

KxApp::~KxApp() {
    // An older instance that dies after a newer one was made must not clear the newer one's
    // pointer.
    if (mygTheApp == this) mygTheApp = nullptr;
}

void KxApp::locate(const std::string& program) {
    std::string registeredRoot;
    if (!plat::Registry::instance().getString(installKey, "InstallRoot", &registeredRoot))
        registeredRoot.clear();
    // An installed program lies in a folder directly below the root; a
    // developer's build one level deeper. Paths keep their case.
    installDir = parentOf(parentOf(program));
    // For /opt/velora/bin/prog the candidate is /opt/velora; a registered root of "/opt/velora/"
    // matches it, so this is an installed program. Without a match, /work/build/bin/prog goes from
    // /work/build one level further up to /work.
    developer = registeredRoot.empty() || withoutTrailingSlashes(registeredRoot) != installDir;
    if (developer) installDir = parentOf(installDir);
}

const std::string& KxApp::getDataDir() {
    if (!dataDir.empty()) return dataDir;
    std::string path;
    const char* fromEnvironment = developer ? std::getenv("TARNEL_DATA_DIR") : nullptr;
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0')
        path = fromEnvironment;
    else if (developer)
        path = NIMBRA_DATA_DIR;
    else
        path = installDir + "/data";
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    if (!error) path = absolute.string();
    dataDir = withoutTrailingSlashes(path);
    return dataDir;
}

const std::string& KxApp::subDir(std::string& dir, const char* suffix) {
    // An empty string marks a folder not asked for yet.
    if (dir.empty()) dir = getDataDir() + suffix;
    return dir;
}

const std::string& KxApp::getProtoDir() { return subDir(protoDir, "/protos"); }
const std::string& KxApp::getMaterialDir() { return subDir(materialDir, "/palettes"); }
const std::string& KxApp::getMediaDir() { return subDir(mediaDir, "/clipmedia"); }
const std::string& KxApp::getClipartDir() { return subDir(clipartDir, "/clipart"); }

/*
 * Turns paths relative to the build folder into absolute ones, working from the running
 * executable's location and caching each answer.
 */
#include <testsupport/BuildPaths.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace testsupport::paths {

const char* fromBuild(const char* relative) {
    static std::mutex mutex;
    static std::map<std::string, std::string> resolved;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = resolved.find(relative);
    if (it == resolved.end()) {
        // For a program /w/out/build/tests/prog this gives /w/out/build, so "../../data" resolves
        // to /w/data whatever the current directory is.
        std::filesystem::path build =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        it = resolved.emplace(relative, (build / relative).lexically_normal().string()).first;
    }
    // Entries are not erased and map nodes do not move, so the pointer stays good after later
    // insertions.
    return it->second.c_str();
}

}  // namespace testsupport::paths

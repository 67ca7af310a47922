/*
 * Makes temporary files and sees that they are deleted. create() enters each new file in a
 * process-wide registry; remove() takes one out and unlinks it, and sweep() does so for those
 * left, at the latest during normal exit. The registry locks itself, so these calls may come from
 * several threads.
 */
#include <webfetch/TempFiles.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace webfetch {

namespace {

// The files made, each with the process that made it: a forked child
// inherits the list but owns none of its parent's files.
class Registry {
public:
    void add(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = getpid();
    }
    bool take(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(path);
        // Finding and erasing under one lock lets just one of two threads removing the same path
        // go on to unlink it.
        if (it == files_.end() || it->second != getpid()) return false;
        files_.erase(it);
        return true;
    }
    bool has(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(path);
        return it != files_.end() && it->second == getpid();
    }
    int sweep() {
        // The paths are taken out under the lock but unlinked after it, so slow file system calls
        // don't hold up other threads.
        std::vector<std::string> ours;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto it = files_.begin(); it != files_.end();) {
                if (it->second != getpid()) {
                    ++it;
                    continue;
                }
                ours.push_back(it->first);
                it = files_.erase(it);
            }
        }
        int deleted = 0;
        // Counts only successful unlinks; a file already gone adds nothing.
        for (const std::string& path : ours) deleted += ::unlink(path.c_str()) == 0;
        return deleted;
    }

private:
    std::mutex mutex_;
    std::map<std::string, pid_t> files_;
};

void sweepAtExit() { TempFiles::sweep(); }

// Never destroyed, so objects destroyed late at exit may still use it.
Registry& registry() {
    // The static's initialiser runs once, so the exit handler is registered once, and only if the
    // registry is ever used.
    static Registry* instance = [] {
        std::atexit(sweepAtExit);
        return new Registry;
    }();
    return *instance;
}

bool validPrefix(const std::string& prefix) {
    if (prefix.empty() || prefix.size() > 32 || prefix[0] == '.') return false;
    for (char c : prefix) {
        // Refusing '/' keeps the file inside directory().
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool usableDirectory(const char* path) {
    struct stat status {};
    return path && *path && stat(path, &status) == 0 && S_ISDIR(status.st_mode) &&
           access(path, W_OK | X_OK) == 0;
}

}  // namespace

std::string TempFiles::directory() {
    for (const char* name : {"TMPDIR", "TMP"}) {
        // TMPDIR goes before TMP; an unset variable gives null, which usableDirectory turns down.
        const char* value = std::getenv(name);
        if (usableDirectory(value)) return value;
    }
    return "/tmp";
}

int TempFiles::create(const std::string& prefix, std::string& path, std::string& error) {
    path.clear();
    error.clear();
    if (!validPrefix(prefix)) {
        error = "TempFiles::create: bad prefix '" + prefix + "'";
        return -1;
    }
    std::string pattern = directory();
    if (pattern.back() != '/') pattern += '/';
    pattern += prefix + "XXXXXX";
    // mkostemp creates the file and writes the final name over the X's in pattern, which is why
    // that string is registered. The caller owns the descriptor.
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot make a temporary file like '" + pattern + "': " + std::strerror(errno);
        return -1;
    }
    registry().add(pattern);
    path = pattern;
    return fd;
}

bool TempFiles::remove(const std::string& path) {
    if (!registry().take(path)) return false;
    // A file that someone else has already deleted counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool TempFiles::isListed(const std::string& path) { return registry().has(path); }

int TempFiles::sweep() { return registry().sweep(); }

}  // namespace webfetch

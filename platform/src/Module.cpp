#include <platform/Module.h>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace plat {

std::unique_ptr<Module> Module::open(const std::string& path, std::string* error) {
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* why = dlerror();
            *error = why ? why : ("cannot load " + path);
        }
        return nullptr;
    }
    return std::unique_ptr<Module>(new Module(handle, path));
}

Module::~Module() {
    if (handle_) dlclose(handle_);
}

void* Module::symbol(const char* name) const { return name ? dlsym(handle_, name) : nullptr; }

SystemLibrary::SystemLibrary(const char* const* names) {
    for (; names && *names && !handle_; ++names) handle_ = dlopen(*names, RTLD_NOW | RTLD_LOCAL);
    complete_ = handle_ != nullptr;
}

void* SystemLibrary::symbol(const char* name) const {
    return handle_ && name ? dlsym(handle_, name) : nullptr;
}

std::string libraryFileName(const std::string& baseName) { return "lib" + baseName + ".so"; }

std::string moduleFileName(const void* address) {
    Dl_info info{};
    if (address && dladdr(address, &info) && info.dli_fname && *info.dli_fname) {
        char resolved[PATH_MAX];
        if (realpath(info.dli_fname, resolved)) return resolved;
    }
    // The main program may be reported by the name it was started with.
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    exe[n] = '\0';
    return exe;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace plat

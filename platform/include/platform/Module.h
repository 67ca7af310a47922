#pragma once
// A loaded shared library (the Linux form of LoadLibrary/GetProcAddress).
// Used by every part of the suite that loads code by name: image format
// modules, toolkit class modules, render back-ends, native node libraries.

#include <memory>
#include <string>
#include <utility>

namespace plat {

class Module {
public:
    // Loads the library at `path` (RTLD_NOW | RTLD_LOCAL). A path without '/'
    // is searched the way the dynamic loader searches; callers that must not
    // search pass a full path. Returns null and fills `error` on failure.
    static std::unique_ptr<Module> open(const std::string& path, std::string* error = nullptr);

    ~Module();  // unloads
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Address of an exported symbol, null when absent.
    void* symbol(const char* name) const;

    const std::string& path() const { return path_; }

private:
    Module(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};

// A system library opened at run time the first time a caller needs it, so
// that a process that never needs it never maps it, and kept for the life of
// the process; its calls are found by name.
class SystemLibrary {
public:
    // Opens the first of `names` (sonames, searched as the loader searches)
    // that loads; a null name ends the list.
    explicit SystemLibrary(const char* const* names);
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // Points `call` at the library's `name`, null when the library or the
    // name is missing; the library then counts as incomplete. More pairs of
    // call and name may follow.
    template <class Call, class... More>
    void find(Call& call, const char* name, More&&... more) {
        call = reinterpret_cast<Call>(symbol(name));
        complete_ = complete_ && call;
        if constexpr (sizeof...(more) > 0) find(std::forward<More>(more)...);
    }
    // Whether the library loaded and every call asked for was found.
    bool complete() const { return complete_; }

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;  // never closed
    bool complete_ = true;
};

// "X" -> "libX.so": the file name a Windows-style library name "X.dll" maps to.
std::string libraryFileName(const std::string& baseName);

// Full path of the loaded library (or program) that holds `address`; empty
// when unknown. The Linux form of GetModuleFileName for a module's own code.
std::string moduleFileName(const void* address);

// Directory part of a path ("a/b/c.so" -> "a/b", "c.so" -> ".").
std::string directoryOf(const std::string& path);

}  // namespace plat

#pragma once
// Native node libraries: code outside the engine that an EXTERNPROTO's URN
// or the script languages name ("urn:vrml:<domain>:kelvane/<library>#Name").
// A library is loaded only as lib<name>.so from the player's native-library
// folder, and offers only the procedures of the table it registers; the
// library "__default__" is the engine itself.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace plat {
class Module;
}

// One row of the table a native library registers: "create" + a class name
// and its procedure. A library exports the table under kYpNativeTableSymbol.
struct YpNativeProc {
    const char* name;  // null ends the table
    void* proc;
};
using YpNativeTableFunction = const YpNativeProc* (*)();
extern const char* const kYpNativeTableSymbol;  // "ypNativeProcTable"

// Kind 1 procedures (script languages): open with a value gives an object,
// close hands it back.
using YpNativeObjectProc = void* (*)(void* value, int open);

class YpNativeLibrary {
public:
    YpNativeLibrary(std::string name, std::unique_ptr<plat::Module> module);
    ~YpNativeLibrary();

    // The procedure of that name in the library's table; null (warning
    // 0x8000059c when the library did not load) when there is none.
    void* findProc(const char* procName) const;
    bool isLoaded() const;
    const std::string& getName() const { return name_; }

private:
    std::string name_;
    std::unique_ptr<plat::Module> module_;
    const YpNativeProc* table_ = nullptr;
    bool engine_ = false;
};

class YpNativeLibraryTable {
public:
    YpNativeLibraryTable();
    ~YpNativeLibraryTable();

    // The library of that name, loaded on first request; a library that
    // could not load (warning 0x8000059b) stays listed without code. Worlds
    // reach only the native folder; `component` is for the player's own
    // modules (its script language), which live beside the engine.
    YpNativeLibrary* getLibrary(const char* name, bool component = false);
    // The folder the host chose; empty: worlds load from the engine's folder's
    // "playernative" subfolder, which holds only what the user or installer
    // puts there, and components from the engine's folder.
    void setFolder(const std::string& folder);
    std::string getFolder() const;
    std::string getComponentFolder() const;

    // A library name is letters, digits and '_' ("__default__" included).
    static bool isValidName(const char* name);

private:
    mutable std::mutex mutex_;
    std::string folder_;
    std::unordered_map<std::string, std::unique_ptr<YpNativeLibrary>> libraries_;
    YpNativeLibrary refused_;  // what a name that is no library name gets
};

// The procedure a native URN names: "create" + the name after '#' (or the
// declared name) in the library after '/' (or the engine). Null when the URL
// is not a native URN, its form is wrong (warning 0x80000689), or the
// library or procedure is missing.
void* ypResolveNativeProc(const char* url, const char* declaredName, bool component = false);

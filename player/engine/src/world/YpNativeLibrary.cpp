/*
 * Finds the native functions that create nodes for type names given as URNs. ypResolveNativeProc
 * splits the URN into a library and a type name, asks the app's YpNativeLibraryTable for the
 * library and has it look up "create" plus the type name. The reserved engine library answers from
 * the engine's factory table, other libraries from the table they export. Opened libraries stay in
 * the table under their key, so the pointers handed out depend on that table staying alive.
 */
#include <playercore/YpNativeLibrary.h>

#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpNodeFactory.h>

#include <platform/Module.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

const char* const kYpNativeTableSymbol = "ypNativeProcTable";

namespace {

constexpr const char* kEngineLibrary = "__default__";
constexpr const char* kNativeSubfolder = "playernative";

}  // namespace

// module may be null: the object then stands for a failed load, and findProc() warns and returns
// null.
YpNativeLibrary::YpNativeLibrary(std::string name, std::unique_ptr<plat::Module> module)
    : name_(std::move(name)), module_(std::move(module)) {
    engine_ = name_ == kEngineLibrary;
    if (!module_) return;
    // Only the table the library registers: no other symbol is reachable.
    auto table = reinterpret_cast<YpNativeTableFunction>(module_->symbol(kYpNativeTableSymbol));
    // The rows belong to the loaded module, so table_ is usable only while module_ stays open.
    table_ = table ? table() : nullptr;
}

YpNativeLibrary::~YpNativeLibrary() = default;

bool YpNativeLibrary::isLoaded() const { return engine_ || module_ != nullptr; }

// Names must begin with "create". For the engine the six letters are cut off, so "createBox" looks
// up the factory "Box"; a library's table is searched for the full "createBox".
void* YpNativeLibrary::findProc(const char* procName) const {
    if (!isLoaded()) {
        worldWarning(0x8000059c, "Native proc '%s' could not be loaded, instance not loaded.",
                     procName ? procName : "");
        return nullptr;
    }
    if (!procName || std::strncmp(procName, "create", 6) != 0) return nullptr;
    if (engine_) {
        // The engine's own classes: its one factory table.
        return reinterpret_cast<void*>(ypFindNodeFactory(procName + 6));
    }
    // A row with a null name ends the table. With no table the loop body does not run and the
    // result is null.
    for (const YpNativeProc* row = table_; row && row->name; ++row)
        if (std::strcmp(row->name, procName) == 0) return row->proc;
    return nullptr;
}

// The shared answer for refused names: it has neither module nor engine name, so isLoaded() is
// false and each lookup on it fails with a warning.
YpNativeLibraryTable::YpNativeLibraryTable() : refused_("", nullptr) {}
YpNativeLibraryTable::~YpNativeLibraryTable() = default;

bool YpNativeLibraryTable::isValidName(const char* name) {
    // One to 64 characters. Letters, digits and underscore leave no room for a slash or a dot, so
    // a name cannot lead out of the folder.
    if (!name || !*name || std::strlen(name) > 64) return false;
    // The cast matters: isalnum is undefined for a negative char.
    for (const char* p = name; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_') return false;
    return true;
}

void YpNativeLibraryTable::setFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = folder;
}

std::string YpNativeLibraryTable::getComponentFolder() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!folder_.empty()) return folder_;
    // The address of a function in this binary tells the platform which file it was loaded from.
    const std::string self =
        plat::moduleFileName(reinterpret_cast<const void*>(&ypResolveNativeProc));
    return self.empty() ? std::string() : plat::directoryOf(self);
}

// Not the engine's own folder: every runtime library there would run its
// start-up code for any world that names it.
std::string YpNativeLibraryTable::getFolder() const {
    {
        // The scope ends before getComponentFolder() takes the same mutex, which is not recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!folder_.empty()) return folder_;
    }
    const std::string own = getComponentFolder();
    return own.empty() ? own : own + "/" + kNativeSubfolder;
}

YpNativeLibrary* YpNativeLibraryTable::getLibrary(const char* name, bool component) {
    const std::string given = name ? name : "";
    // Worked out before the lock below, because both folder functions lock mutex_ themselves.
    const std::string folder = component ? getComponentFolder() : getFolder();
    // Components are kept apart: a world naming one first must not decide
    // what the engine gets.
    const std::string key = component ? "+" + given : given;
    // Held while the module opens, so two threads asking for one name cannot load it twice.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = libraries_.find(key);
    if (it != libraries_.end()) return it->second.get();
    std::unique_ptr<plat::Module> module;
    if (given != kEngineLibrary) {
        // Only lib<name>.so of the folder: a world never chooses another file.
        int code = EINVAL;
        if (isValidName(given.c_str()) && !folder.empty()) {
            std::string error;
            module = plat::Module::open(folder + "/" + plat::libraryFileName(given), &error);
            // ENOENT means the open was tried and failed; EINVAL remains when the name or the
            // folder ruled it out.
            code = ENOENT;
        }
        if (!module)
            worldWarning(0x8000059b, "Library '%s' could not be loaded, error %d.", given.c_str(),
                         code);
    }
    // Refused names are not kept: a world could fill the table with them.
    if (given != kEngineLibrary && !isValidName(given.c_str())) return &refused_;
    // A valid name that failed to open is kept too, without a module: later requests get the same
    // entry and do not try the file again.
    auto library = std::make_unique<YpNativeLibrary>(given, std::move(module));
    YpNativeLibrary* result = library.get();
    libraries_[key] = std::move(library);
    return result;
}

// After the prefix, "/foo#Bar" asks library foo for "createBar", and "#Bar" asks the engine.
// Without a '#', declaredName supplies the type name.
void* ypResolveNativeProc(const char* url, const char* declaredName, bool component) {
    const size_t n = std::strlen(kYpNativeUrnPrefix);
    if (!url || std::strncmp(url, kYpNativeUrnPrefix, n) != 0) return nullptr;
    std::string rest(url + n);
    std::string name = declaredName ? declaredName : "";
    const size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        name = rest.substr(hash + 1);
        rest.erase(hash);
    }
    std::string library = kEngineLibrary;
    if (!rest.empty()) {
        if (rest[0] != '/') {
            worldWarning(0x80000689, "unrecognized urn format '%s'", url);
            return nullptr;
        }
        // A lone "/" leaves an empty name, which getLibrary() refuses.
        library = rest.substr(1);
    }
    YpApp* app = YpApp::instance();
    if (!app) return nullptr;
    YpNativeLibrary* lib = app->getNativeLibraryTable().getLibrary(library.c_str(), component);
    return lib ? lib->findProc(("create" + name).c_str()) : nullptr;
}

#pragma once
// The server side of an in-process COM module: its table of classes, the
// class factories handed out by DllGetClassObject, the live-object and lock
// counts behind DllCanUnloadNow, and the registration of every class under
// HKEY_CLASSES_ROOT\CLSID\{id} with InprocServer32 = the module's full path
// and ThreadingModel "Both". A module keeps one Server and exports the four
// entry points, each calling the matching operation.

#include <com/Object.h>

#include <atomic>
#include <cstddef>
#include <string>

namespace com {

// One creatable class. `create` makes a new object (reference count 0) or
// answers null with the reason in *hr. A class with a ProgID
// ("Name.Name.1") is also registered under it and under the name without
// version; its threading model is "Both" unless given.
struct FactoryTemplate {
    const char* name;
    const Guid* clsid;
    Object* (*create)(IUnknown* outer, HRESULT* hr);
    const char* progId = nullptr;
    const char* threadingModel = nullptr;
};

// A type library a server registers under HKEY_CLASSES_ROOT\TypeLib; it
// stays registered when the classes go.
struct TypeLibrary {
    const Guid* libid;
    const char* version;  // "1.0"
    const char* helpText;
};

class Server {
public:
    Server(const FactoryTemplate* templates, size_t count);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // A class factory for `clsid`; CLASS_E_CLASSNOTAVAILABLE for a class not
    // in the table.
    HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out);
    // S_OK when no object of the module lives and no lock is held, else S_FALSE.
    HRESULT canUnloadNow() const;
    // Writes every class of the table (and the type library, if set);
    // `modulePath` must be absolute.
    HRESULT registerServer(const std::string& modulePath);
    // Removes every class key and ProgID key of the table (a missing key is
    // no error); HKEY_CLASSES_ROOT\CLSID itself stays.
    HRESULT unregisterServer();
    void setTypeLibrary(const TypeLibrary* library) { typeLibrary_ = library; }

    void objectCreated() { ++objects_; }
    void objectDestroyed() { --objects_; }
    void lock(bool on) { on ? ++locks_ : --locks_; }

private:
    const FactoryTemplate* templates_;
    size_t count_;
    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
    const TypeLibrary* typeLibrary_ = nullptr;
};

// "HKEY_CLASSES_ROOT\CLSID\{...}": the registry key of a class.
std::string classKey(const Guid& clsid);
// "HKEY_CLASSES_ROOT\<progId>".
std::string progIdKey(const std::string& progId);
// "A.B.1" -> "A.B": the ProgID without its version; unchanged without one.
std::string versionIndependentProgId(const std::string& progId);

// The entry points a server module exports, as the loader calls them.
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

// Defines, inside an extern "C" block, the four entry points of a module whose
// classes `server` (an expression giving a com::Server&) serves, registered
// under the module's own file (the file must include <platform/Module.h>).
#define COM_SERVER_MODULE_ENTRY_POINTS(server)                                  \
    __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(      \
        const com::Guid* clsid, const com::Guid* iid, void** out) {             \
        if (!clsid || !iid) return com::E_POINTER;                              \
        return (server).getClassObject(*clsid, *iid, out);                      \
    }                                                                           \
    __attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {     \
        return (server).canUnloadNow();                                         \
    }                                                                           \
    __attribute__((visibility("default"))) com::HRESULT DllRegisterServer() {   \
        return (server).registerServer(                                         \
            plat::moduleFileName(reinterpret_cast<void*>(&DllRegisterServer))); \
    }                                                                           \
    __attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() { \
        return (server).unregisterServer();                                     \
    }

}  // namespace com

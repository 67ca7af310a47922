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
// answers null with the reason in *hr.
struct FactoryTemplate {
    const char* name;
    const Guid* clsid;
    Object* (*create)(IUnknown* outer, HRESULT* hr);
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
    // Writes every class of the table; `modulePath` must be absolute.
    HRESULT registerServer(const std::string& modulePath);
    // Removes every class key of the table (a missing key is no error).
    HRESULT unregisterServer();

    void objectCreated() { ++objects_; }
    void objectDestroyed() { --objects_; }
    void lock(bool on) { on ? ++locks_ : --locks_; }

private:
    const FactoryTemplate* templates_;
    size_t count_;
    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
};

// "HKEY_CLASSES_ROOT\CLSID\{...}": the registry key of a class.
std::string classKey(const Guid& clsid);

// The entry points a server module exports, as the loader calls them.
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

}  // namespace com

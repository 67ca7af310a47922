#include <com/Creation.h>
#include <com/Server.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace com {

namespace {

// Servers once loaded are kept: objects and factories they made may still
// be in use anywhere in the process.
struct LoadedServers {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<plat::Module>> modules;
};

LoadedServers& loadedServers() {
    static auto* servers = new LoadedServers;  // never unloaded, see above
    return *servers;
}

// The registered full path of the class's server, or the reason there is none.
HRESULT registeredServerPath(const Guid& clsid, std::string* path) {
    if (!plat::Registry::instance().getString(classKey(clsid) + "\\InprocServer32", "", path))
        return REGDB_E_CLASSNOTREG;
    // Only a full path names one file; anything else would be searched for.
    if (path->empty() || (*path)[0] != '/') return CO_E_DLLNOTFOUND;
    return S_OK;
}

HRESULT loadEntryPoint(const std::string& path, DllGetClassObjectFn* entry) {
    LoadedServers& servers = loadedServers();
    std::lock_guard<std::mutex> lock(servers.mutex);
    auto it = servers.modules.find(path);
    if (it == servers.modules.end()) {
        auto module = plat::Module::open(path);
        if (!module) return CO_E_DLLNOTFOUND;
        it = servers.modules.emplace(path, std::move(module)).first;
    }
    *entry = reinterpret_cast<DllGetClassObjectFn>(it->second->symbol("DllGetClassObject"));
    return *entry ? S_OK : CO_E_ERRORINDLL;
}

}  // namespace

HRESULT getClassObject(const Guid& clsid, const Guid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::string path;
    HRESULT hr = registeredServerPath(clsid, &path);
    if (failed(hr)) return hr;
    DllGetClassObjectFn entry = nullptr;
    hr = loadEntryPoint(path, &entry);
    if (failed(hr)) return hr;
    return entry(&clsid, &iid, out);
}

HRESULT createInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (failed(hr)) return hr;
    hr = factory->CreateInstance(outer, iid, out);
    factory->Release();
    return hr;
}

void* taskMemAlloc(size_t size) { return size ? std::malloc(size) : nullptr; }
void taskMemFree(void* p) { std::free(p); }

}  // namespace com

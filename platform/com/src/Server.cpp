/*
 * Serves class factories from a module's table and writes or removes the registry keys by which
 * clients find those classes. A client's request goes through Server::getClassObject to a new
 * ClassFactory, whose CreateInstance calls the table entry's create function. Factories and the
 * objects they make are both attached to the Server, and those counts together with the locks
 * decide canUnloadNow. Factories point into the server and its table, so both must outlive them.
 */
#include <com/Server.h>

#include <platform/Registry.h>

namespace com {

namespace {

// The factory handed out for one class of a server's table.
class ClassFactory : public Object, public IClassFactory {
public:
    ClassFactory(Server* server, const FactoryTemplate* entry) : server_(server), entry_(entry) {}
    COM_DECLARE_UNKNOWN

    HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out) override {
        // A null out falls through to the base, which answers E_POINTER.
        if (out && iid == IID_IClassFactory) return getInterface(this, out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }

    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Our classes cannot be aggregated.
        if (outer) return CLASS_E_NOAGGREGATION;
        // Starts as success so that a create function that returns null without giving a reason is
        // still reported as a failure, E_OUTOFMEMORY.
        HRESULT hr = S_OK;
        Object* object = entry_->create(nullptr, &hr);
        if (!object) return failed(hr) ? hr : E_OUTOFMEMORY;
        object->attachServer(server_);
        // The temporary reference deletes the object when the interface is refused.
        object->NonDelegatingAddRef();
        hr = object->NonDelegatingQueryInterface(iid, out);
        object->NonDelegatingRelease();
        return hr;
    }

    HRESULT LockServer(bool lock) override {
        // The lock is counted on the server, not the factory, so it still holds after the factory
        // is released.
        server_->lock(lock);
        return S_OK;
    }

protected:
    // IUnknown is reached through IClassFactory, the same base each time, so clients can compare
    // the pointers for identity.
    IUnknown* identity() override { return static_cast<IClassFactory*>(this); }

private:
    Server* server_;
    const FactoryTemplate* entry_;
};

}  // namespace

std::string classKey(const Guid& clsid) { return "HKEY_CLASSES_ROOT\\CLSID\\" + clsid.toString(); }

// A null table counts as empty, so the loops over it never dereference it.
Server::Server(const FactoryTemplate* templates, size_t count)
    : templates_(templates), count_(templates ? count : 0) {}

HRESULT Server::getClassObject(const Guid& clsid, const Guid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (size_t i = 0; i < count_; ++i) {
        if (!templates_[i].clsid || !(*templates_[i].clsid == clsid)) continue;
        auto* factory = new ClassFactory(this, &templates_[i]);
        // A factory counts as a live object too, so the module reports that it cannot unload while
        // a client still holds one.
        factory->attachServer(this);
        // The count goes from 0 to 1 here and to 2 if the interface is granted; the release below
        // leaves the client's 1, or deletes the factory if it was refused.
        factory->NonDelegatingAddRef();
        HRESULT hr = factory->NonDelegatingQueryInterface(iid, out);
        factory->NonDelegatingRelease();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Server::canUnloadNow() const { return objects_ == 0 && locks_ == 0 ? S_OK : S_FALSE; }

std::string progIdKey(const std::string& progId) { return "HKEY_CLASSES_ROOT\\" + progId; }

std::string versionIndependentProgId(const std::string& progId) {
    const size_t dot = progId.rfind('.');
    // Strips only a numeric last part that follows at least two others: "A.B.1" becomes "A.B",
    // while "A.1", "A.B" and "A.B." come back unchanged.
    if (dot == std::string::npos || dot + 1 == progId.size() ||
        progId.find_first_not_of("0123456789", dot + 1) != std::string::npos ||
        progId.find('.') == dot)
        return progId;
    return progId.substr(0, dot);
}

namespace {

// The ProgID keys of a class: the versioned one names the class id, the one
// without version its current version; the class key names both back.
bool registerProgId(plat::Registry& registry, const FactoryTemplate& entry,
                    const std::string& classKeyName) {
    const std::string progId = entry.progId;
    const std::string current = versionIndependentProgId(progId);
    const std::string clsid = entry.clsid->toString();
    bool ok = registry.setString(progIdKey(progId), "", entry.name) &&
              registry.setString(progIdKey(progId) + "\\CLSID", "", clsid) &&
              registry.setString(classKeyName + "\\ProgID", "", progId);
    // For "A.B.1" this adds "A.B" with a CurVer pointing to "A.B.1"; without a version both names
    // are the same key, which is already written.
    if (ok && current != progId)
        ok = registry.setString(progIdKey(current), "", entry.name) &&
             registry.setString(progIdKey(current) + "\\CLSID", "", clsid) &&
             registry.setString(progIdKey(current) + "\\CurVer", "", progId) &&
             registry.setString(classKeyName + "\\VersionIndependentProgID", "", current);
    return ok;
}

}  // namespace

HRESULT Server::registerServer(const std::string& modulePath) {
    // Clients load a server only from an absolute path, so a relative one would register a class
    // that cannot be created.
    if (modulePath.empty() || modulePath[0] != '/') return E_INVALIDARG;
    plat::Registry& registry = plat::Registry::instance();
    for (size_t i = 0; i < count_; ++i) {
        const FactoryTemplate& entry = templates_[i];
        // The first failure ends the registration and leaves earlier keys in place;
        // unregisterServer tolerates missing keys, so it can follow a partial run.
        if (!entry.clsid || !entry.name) return SELFREG_E_CLASS;
        const std::string key = classKey(*entry.clsid);
        const std::string server = key + "\\InprocServer32";
        const char* model = entry.threadingModel ? entry.threadingModel : "Both";
        if (!registry.setString(key, "", entry.name) ||
            !registry.setString(server, "", modulePath) ||
            !registry.setString(server, "ThreadingModel", model))
            return SELFREG_E_CLASS;
        if (entry.progId && !registerProgId(registry, entry, key)) return SELFREG_E_CLASS;
    }
    if (typeLibrary_) {
        const TypeLibrary& library = *typeLibrary_;
        if (!library.libid || !library.version) return SELFREG_E_CLASS;
        const std::string key =
            "HKEY_CLASSES_ROOT\\TypeLib\\" + library.libid->toString() + "\\" + library.version;
        if (!registry.setString(key, "", library.helpText ? library.helpText : "") ||
            !registry.setString(key + "\\0\\linux64", "", modulePath))
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT Server::unregisterServer() {
    plat::Registry& registry = plat::Registry::instance();
    // One failed deletion is remembered but does not stop the loop, so as many keys as possible
    // are removed.
    HRESULT result = S_OK;
    for (size_t i = 0; i < count_; ++i) {
        if (!templates_[i].clsid) continue;
        const std::string key = classKey(*templates_[i].clsid);
        // Checking for the key first is what makes a missing one count as success.
        if (registry.keyExists(key) && !registry.deleteKey(key)) result = SELFREG_E_CLASS;
        if (!templates_[i].progId) continue;
        const std::string progId = templates_[i].progId;
        // Without a version both names are equal, and the second pass skips the key once the first
        // has deleted it.
        for (const std::string& name : {progId, versionIndependentProgId(progId)}) {
            const std::string named = progIdKey(name);
            if (registry.keyExists(named) && !registry.deleteKey(named)) result = SELFREG_E_CLASS;
        }
    }
    return result;
}

}  // namespace com

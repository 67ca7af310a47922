// An in-process server with one class, for the COM tests.
#include "TestServer.h"

#include <com/Server.h>

#include <platform/Module.h>

namespace {

// Takes its reference counting from com::Object and its one interface from ITally.
class Tally : public com::Object, public ITally {
public:
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        // Other interfaces, and a null output, go on to the base class.
        if (out && iid == IID_ITally) return com::getInterface(static_cast<ITally*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }
    void add(int n) override { total_ += n; }
    int total() override { return total_; }

    static com::Object* create(com::IUnknown*, com::HRESULT*) { return new Tally; }

protected:
    // The cast picks the IUnknown inside ITally.
    com::IUnknown* identity() override { return static_cast<ITally*>(this); }

private:
    int total_ = 0;
};

// The later fields are left out, so the class has no ProgID.
const com::FactoryTemplate kTemplates[] = {{"Test Tally", &CLSID_TestTally, &Tally::create}};
// The count must match the array, which is defined first and so is initialised first.
com::Server server(kTemplates, 1);

}  // namespace

extern "C" com::HRESULT DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                          void** out) {
    // Both ids are dereferenced on the next line; out is passed on unchecked.
    if (!clsid || !iid) return com::E_POINTER;
    return server.getClassObject(*clsid, *iid, out);
}
extern "C" com::HRESULT DllCanUnloadNow() { return server.canUnloadNow(); }
extern "C" com::HRESULT DllRegisterServer() {
    // The function's own address identifies this module, so its path is registered and not the
    // host program's.
    return server.registerServer(plat::moduleFileName(reinterpret_cast<void*>(&DllRegisterServer)));
}
extern "C" com::HRESULT DllUnregisterServer() { return server.unregisterServer(); }

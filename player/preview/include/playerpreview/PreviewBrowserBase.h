#pragma once
// The external-authoring browser of a preview control. A preview only shows
// a page, so every call that would inspect or change the world answers
// E_NOTIMPL; a control (or a test's stand-in) gives its name, version and
// frame rate.

#include <com/Object.h>
#include <playercom/VrmlExBrowser.h>

class PreviewBrowserBase : public com::Object, public IVrmlExBrowser {
public:
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (out && iid == IID_IVrmlExBrowser)
            return com::getInterface(static_cast<IVrmlExBrowser*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }
    com::HRESULT getCurrentSpeed(float*) override { return com::E_NOTIMPL; }
    com::HRESULT getWorldURL(com::BSTR*) override { return com::E_NOTIMPL; }
    com::HRESULT loadURL(int32_t, com::BSTR*, int32_t, com::BSTR*) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT setDescription(com::BSTR) override { return com::E_NOTIMPL; }
    com::HRESULT createVrmlFromURL(int32_t, com::BSTR*, IVrmlExNode*, com::BSTR) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT getNode(com::BSTR, IVrmlExNode**) override { return com::E_NOTIMPL; }
    com::HRESULT addRoute(IVrmlExNode*, com::BSTR, IVrmlExNode*, com::BSTR) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT deleteRoute(IVrmlExNode*, com::BSTR, IVrmlExNode*, com::BSTR) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT createVrmlFromString(com::BSTR, int32_t*, IVrmlExNode***) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT replaceWorld(int32_t, IVrmlExNode**) override { return com::E_NOTIMPL; }

protected:
    com::IUnknown* identity() override { return static_cast<IVrmlExBrowser*>(this); }
};

#pragma once
// The external-authoring browser over COM: the interface a program that
// embeds a player scene drives it through, the class ids of the server's
// classes, and the export that wraps a scene in a browser object.

#include <com/Bstr.h>
#include <com/Unknown.h>

#include <cstdint>

class YpSceneManager;

// {7C93CBxx-6BB3-11D1-A127-00AA00B9D61D}: the server's class and library ids.
constexpr com::Guid vrmlExGuid(uint8_t xx) {
    return com::Guid{
        0x7C93CB00u | xx, 0x6BB3, 0x11D1, {0xA1, 0x27, 0x00, 0xAA, 0x00, 0xB9, 0xD6, 0x1D}};
}
constexpr com::Guid CLSID_VrmlExBrowser = vrmlExGuid(0xA0);
constexpr com::Guid LIBID_PLAYERCOMLib = vrmlExGuid(0x90);
constexpr com::Guid IID_IVrmlExBrowser{
    0xB15B8B10, 0x6C4D, 0x11D1, {0xA1, 0x29, 0x00, 0xAA, 0x00, 0xB9, 0xD6, 0x1D}};
constexpr com::Guid IID_IVrmlExNode = vrmlExGuid(0xA1);

class IVrmlExNode : public com::IUnknown {
public:
    virtual com::HRESULT getType(com::BSTR* type) = 0;
    virtual com::HRESULT getEventIn(com::BSTR name, com::IUnknown** eventIn) = 0;
    virtual com::HRESULT getEventOut(com::BSTR name, com::IUnknown** eventOut) = 0;
    // The player node behind the object (pointer-sized).
    virtual com::HRESULT reserved(void** node) = 0;
};

class IVrmlExBrowser : public com::IUnknown {
public:
    virtual com::HRESULT getName(com::BSTR* name) = 0;
    virtual com::HRESULT getVersion(com::BSTR* version) = 0;
    virtual com::HRESULT getCurrentSpeed(float* speed) = 0;
    virtual com::HRESULT getCurrentFrameRate(float* rate) = 0;
    virtual com::HRESULT getWorldURL(com::BSTR* url) = 0;
    virtual com::HRESULT loadURL(int32_t numUrls, com::BSTR* url, int32_t numParams,
                                 com::BSTR* parameter) = 0;
    virtual com::HRESULT setDescription(com::BSTR description) = 0;
    virtual com::HRESULT createVrmlFromURL(int32_t numUrls, com::BSTR* url, IVrmlExNode* node,
                                           com::BSTR event) = 0;
    virtual com::HRESULT getNode(com::BSTR name, IVrmlExNode** node) = 0;
    virtual com::HRESULT addRoute(IVrmlExNode* from, com::BSTR fromEventOut, IVrmlExNode* to,
                                  com::BSTR toEventIn) = 0;
    virtual com::HRESULT deleteRoute(IVrmlExNode* from, com::BSTR fromEventOut, IVrmlExNode* to,
                                     com::BSTR toEventIn) = 0;
    virtual com::HRESULT createVrmlFromString(com::BSTR vrmlSyntax, int32_t* numNodes,
                                              IVrmlExNode*** nodes) = 0;
    virtual com::HRESULT replaceWorld(int32_t numNodes, IVrmlExNode** nodes) = 0;
};

// The export: a browser object bound to `scene` with one reference for the
// caller, or null. The caller keeps the scene alive while it is used.
using CreateVrmlExBrowserFn = IVrmlExBrowser* (*)(YpSceneManager* scene);

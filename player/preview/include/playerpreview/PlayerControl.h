#pragma once
// The COM face of the player control that the authoring program's preview
// loads at run time ("QWN.NimbraPlayer.2"): its class id, the interfaces the
// preview's client calls by position, the "SRC" dispatch property and the
// embedding through which the host gives it a pane to draw into. Header
// only, so the authoring side needs no player library to use it.

#include <com/Bstr.h>
#include <com/Unknown.h>
#include <playercom/VrmlExBrowser.h>

#include <cstdint>

namespace plat::ui {
class GlWindow;
}
class YpSceneManager;

constexpr com::Guid CLSID_NimbraPlayerControl{
    0x3F1C2A60, 0x5B7E, 0x4C21, {0x9A, 0x31, 0x6E, 0x0D, 0x52, 0x84, 0xA1, 0x02}};
constexpr const char* kNimbraPlayerProgId = "QWN.NimbraPlayer.2";

constexpr com::Guid IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr com::Guid IID_IPlayerControl2{
    0x0664672B, 0xBCF3, 0x11D0, {0x95, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xDD, 0x79}};
constexpr com::Guid IID_IPlayerSpeed{
    0x06646731, 0xBCF3, 0x11D0, {0x95, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xDD, 0x79}};
constexpr com::Guid IID_IPlayerEmbedding{
    0x3F1C2A61, 0x5B7E, 0x4C21, {0x9A, 0x31, 0x6E, 0x0D, 0x52, 0x84, 0xA1, 0x02}};

constexpr com::HRESULT DISP_E_MEMBERNOTFOUND = com::HRESULT(0x80020003);
constexpr com::HRESULT DISP_E_UNKNOWNNAME = com::HRESULT(0x80020006);
constexpr com::HRESULT DISP_E_TYPEMISMATCH = com::HRESULT(0x80020005);
constexpr com::HRESULT DISP_E_BADPARAMCOUNT = com::HRESULT(0x8002000E);
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr uint16_t VT_EMPTY = 0;
constexpr uint16_t VT_BSTR = 8;

// The part of a VARIANT the control's properties use: a string.
struct DispVariant {
    uint16_t vt = VT_EMPTY;
    com::BSTR bstrVal = nullptr;
};

// Late-bound properties by name (slots 3 to 6).
class IDispatch : public com::IUnknown {
public:
    virtual com::HRESULT GetTypeInfoCount(uint32_t* count) = 0;
    virtual com::HRESULT GetTypeInfo(uint32_t index, uint32_t locale, void** info) = 0;
    // One id per name; DISP_E_UNKNOWNNAME (that id -1) for a name not known.
    virtual com::HRESULT GetIDsOfNames(const com::Guid& iid, const char16_t* const* names,
                                       uint32_t count, uint32_t locale, int32_t* ids) = 0;
    // A property put takes one argument; a get fills `result` (the caller
    // frees its string).
    virtual com::HRESULT Invoke(int32_t dispId, uint16_t flags, const DispVariant* args,
                                uint32_t argCount, DispVariant* result) = 0;
};

// The control's own automation interface. Its slots are fixed by position:
// the client calls 19 and 22 only; the others keep them in place.
class IPlayerControl2 : public IDispatch {
public:
    virtual com::HRESULT get_SRC(com::BSTR* url) = 0;  // 7
    virtual com::HRESULT put_SRC(com::BSTR url) = 0;   // 8
    virtual com::HRESULT reserved9() = 0;
    virtual com::HRESULT reserved10() = 0;
    virtual com::HRESULT reserved11() = 0;
    virtual com::HRESULT reserved12() = 0;
    virtual com::HRESULT reserved13() = 0;
    virtual com::HRESULT reserved14() = 0;
    virtual com::HRESULT reserved15() = 0;
    virtual com::HRESULT reserved16() = 0;
    virtual com::HRESULT reserved17() = 0;
    virtual com::HRESULT reserved18() = 0;
    // 19: hands the control a world to show (a URL).
    virtual com::HRESULT loadWorld(com::BSTR world) = 0;
    virtual com::HRESULT reserved20() = 0;
    virtual com::HRESULT reserved21() = 0;
    // 22: the external-authoring browser of the world shown.
    virtual com::HRESULT getVrmlExBrowser(IVrmlExBrowser** browser) = 0;
};

class IPlayerSpeed : public com::IUnknown {
public:
    virtual com::HRESULT getTempo(float* factor) = 0;  // 3
    // 4: 1.0 normal, 0.0 stopped; a negative factor is refused.
    virtual com::HRESULT setTempo(float factor) = 0;
};

// What in-place activation gives an embedded control: where to draw, at
// which size, and when. Calls come from the host's user-interface thread.
class IPlayerEmbedding : public com::IUnknown {
public:
    // Frames are presented into `pane` (null: nowhere); the host keeps the
    // pane alive until it detaches it.
    virtual com::HRESULT attachPane(plat::ui::GlWindow* pane) = 0;
    // The size of the frames, 1 to 4096 pixels per side.
    virtual com::HRESULT setItemSize(int32_t width, int32_t height) = 0;
    // Draws one frame of the world shown and presents it; S_FALSE when no
    // world is shown.
    virtual com::HRESULT drawFrame() = 0;
    // The scene that plays the world shown (null without one), for hosts
    // that drive its clock themselves.
    virtual com::HRESULT getSceneManager(YpSceneManager** scene) = 0;
};

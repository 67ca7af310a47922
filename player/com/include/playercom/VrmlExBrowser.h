#pragma once
// The external-authoring browser over COM: the interface a program that
// embeds a player scene drives it through, the class ids of the server's
// classes, and the export that wraps a scene in a browser object.

#include <com/Bstr.h>
#include <com/Unknown.h>

#include <cstdint>
#include <type_traits>

class YpSceneManager;
class IVrmlExNode;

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

// The field type codes of the COM side (not the player's own).
enum VrmlExFieldTypes : int32_t {
    UnknownType = 0,
    SFBOOL,
    SFIMAGE,
    SFTIME,
    MFTIME,
    SFCOLOR,
    MFCOLOR,
    SFFLOAT,
    MFFLOAT,
    SFINT32,
    MFINT32,
    SFNODE,
    MFNODE,
    SFROTATION,
    MFROTATION,
    SFSTRING,
    MFSTRING,
    SFVEC2F,
    MFVEC2F,
    SFVEC3F,
    MFVEC3F,
};

constexpr com::Guid IID_IVrmlExEventIn = vrmlExGuid(0xA3);
constexpr com::Guid IID_IVrmlExEventOut = vrmlExGuid(0xCC);
constexpr com::Guid IID_IVrmlExEventOutObserver = vrmlExGuid(0xCE);

class IVrmlExEventIn : public com::IUnknown {
public:
    virtual com::HRESULT getType(VrmlExFieldTypes* type) = 0;
};

class IVrmlExEventOutObserver;

class IVrmlExEventOut : public com::IUnknown {
public:
    virtual com::HRESULT getType(VrmlExFieldTypes* type) = 0;
    virtual com::HRESULT advise(IVrmlExEventOutObserver* observer, void* data) = 0;
};

class IVrmlExEventOutObserver : public com::IUnknown {
public:
    virtual com::HRESULT Callback(IVrmlExEventOut* value, double timeStamp, void* userData) = 0;
};

// The single-value eventIn and eventOut interfaces: setValue / getValue of
// the type's element (vectors, colours and rotations as float arrays).
#define VRMLEX_SINGLE_FIELD(Type, InId, OutId, InArg, OutArg)          \
    constexpr com::Guid IID_IVrmlExEventIn##Type = vrmlExGuid(InId);   \
    constexpr com::Guid IID_IVrmlExEventOut##Type = vrmlExGuid(OutId); \
    class IVrmlExEventIn##Type : public IVrmlExEventIn {               \
    public:                                                            \
        virtual com::HRESULT setValue(InArg value) = 0;                \
    };                                                                 \
    class IVrmlExEventOut##Type : public IVrmlExEventOut {             \
    public:                                                            \
        virtual com::HRESULT getValue(OutArg value) = 0;               \
    };
VRMLEX_SINGLE_FIELD(SFBool, 0xB6, 0xE2, int16_t, int16_t*)
VRMLEX_SINGLE_FIELD(SFColor, 0xB8, 0xE4, float*, float*)
VRMLEX_SINGLE_FIELD(SFFloat, 0xBA, 0xE6, float, float*)
VRMLEX_SINGLE_FIELD(SFInt32, 0xBE, 0xEA, uint32_t, uint32_t*)
VRMLEX_SINGLE_FIELD(SFRotation, 0xC2, 0xEE, float*, float*)
VRMLEX_SINGLE_FIELD(SFString, 0xC4, 0xF0, com::BSTR, com::BSTR*)
VRMLEX_SINGLE_FIELD(SFTime, 0xC6, 0xF2, double, double*)
VRMLEX_SINGLE_FIELD(SFVec2f, 0xC8, 0xF4, float*, float*)
VRMLEX_SINGLE_FIELD(SFVec3f, 0xCA, 0xF6, float*, float*)
#undef VRMLEX_SINGLE_FIELD

constexpr com::Guid IID_IVrmlExEventInSFImage = vrmlExGuid(0xBC);
constexpr com::Guid IID_IVrmlExEventOutSFImage = vrmlExGuid(0xE8);

class IVrmlExEventInSFImage : public IVrmlExEventIn {
public:
    // numComponents bytes per pixel, rows as the image stores them.
    virtual com::HRESULT setValue(int32_t width, int32_t height, int32_t numComponents,
                                  char* pixels) = 0;
};

class IVrmlExEventOutSFImage : public IVrmlExEventOut {
public:
    virtual com::HRESULT getWidth(int32_t* value) = 0;
    virtual com::HRESULT getHeight(int32_t* value) = 0;
    virtual com::HRESULT getNumComponents(int32_t* value) = 0;
    // A copy in task memory (free with coTaskMemFree) and its byte count.
    virtual com::HRESULT getPixels(int32_t* num, char** value) = 0;
};

constexpr com::Guid IID_IVrmlExEventOutMField = vrmlExGuid(0xD0);

class IVrmlExEventOutMField : public IVrmlExEventOut {
public:
    virtual com::HRESULT getSize(int32_t* size) = 0;
};

// The multiple-value interfaces over N scalars an element: setValue takes
// num elements (float(*)[3] for colours), set1Value one element (by value,
// or as an array of N). getValue hands out a task-memory array that free
// releases (an MFString's strings stay the caller's to free); get1Value of
// an index outside the list fails.
template <class Scalar, int N>
struct VrmlExElement {
    using Elem = std::conditional_t<N == 1, Scalar, Scalar[N]>;
    using One = std::conditional_t<N == 1, Scalar, Scalar*>;
};

template <class Scalar, int N>
class IVrmlExEventInMF : public IVrmlExEventIn {
public:
    virtual com::HRESULT setValue(int32_t num, typename VrmlExElement<Scalar, N>::Elem* value) = 0;
    virtual com::HRESULT set1Value(int32_t index, typename VrmlExElement<Scalar, N>::One value) = 0;
};

template <class Scalar, int N>
class IVrmlExEventOutMF : public IVrmlExEventOutMField {
public:
    virtual com::HRESULT getValue(int32_t* num,
                                  typename VrmlExElement<Scalar, N>::Elem** values) = 0;
    virtual com::HRESULT get1Value(int32_t index, Scalar* value) = 0;
    virtual com::HRESULT free(typename VrmlExElement<Scalar, N>::Elem** values) = 0;
};

#define VRMLEX_MULTI_FIELD(Type, InId, OutId, Scalar, N)                \
    constexpr com::Guid IID_IVrmlExEventIn##Type = vrmlExGuid(InId);    \
    constexpr com::Guid IID_IVrmlExEventOut##Type = vrmlExGuid(OutId);  \
    class IVrmlExEventIn##Type : public IVrmlExEventInMF<Scalar, N> {}; \
    class IVrmlExEventOut##Type : public IVrmlExEventOutMF<Scalar, N> {};
VRMLEX_MULTI_FIELD(MFColor, 0xA6, 0xD2, float, 3)
VRMLEX_MULTI_FIELD(MFFloat, 0xA8, 0xD4, float, 1)
VRMLEX_MULTI_FIELD(MFInt32, 0xAA, 0xD6, uint32_t, 1)
VRMLEX_MULTI_FIELD(MFRotation, 0xAE, 0xDA, float, 4)
VRMLEX_MULTI_FIELD(MFString, 0xB0, 0xDC, com::BSTR, 1)
VRMLEX_MULTI_FIELD(MFVec2f, 0xB2, 0xDE, float, 2)
VRMLEX_MULTI_FIELD(MFVec3f, 0xB4, 0xE0, float, 3)
#undef VRMLEX_MULTI_FIELD

// Node-valued fields: node objects in and out. An MFNode getValue array is
// task memory (free with coTaskMemFree) and each object in it holds one
// reference for the caller, as getValue of SFNode and get1Value hand out.
constexpr com::Guid IID_IVrmlExEventInSFNode = vrmlExGuid(0xC0);
constexpr com::Guid IID_IVrmlExEventOutSFNode = vrmlExGuid(0xEC);
constexpr com::Guid IID_IVrmlExEventInMFNode = vrmlExGuid(0xAC);
constexpr com::Guid IID_IVrmlExEventOutMFNode = vrmlExGuid(0xD8);

class IVrmlExEventInSFNode : public IVrmlExEventIn {
public:
    virtual com::HRESULT setValue(IVrmlExNode* value) = 0;
};

class IVrmlExEventOutSFNode : public IVrmlExEventOut {
public:
    virtual com::HRESULT getValue(IVrmlExNode** value) = 0;
};

class IVrmlExEventInMFNode : public IVrmlExEventIn {
public:
    virtual com::HRESULT setValue(int32_t num, IVrmlExNode** nodes) = 0;
    virtual com::HRESULT set1Value(int32_t index, IVrmlExNode* node) = 0;
};

class IVrmlExEventOutMFNode : public IVrmlExEventOutMField {
public:
    virtual com::HRESULT getValue(int32_t* num, IVrmlExNode*** values) = 0;
    virtual com::HRESULT get1Value(int32_t index, IVrmlExNode** value) = 0;
};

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
// The export through which a host delivers an observer call: the observer's
// Callback with the eventOut, time stamp 0 and the user data, on the calling
// thread.
using YPComFireThreadFn = void (*)(IVrmlExEventOutObserver* observer, IVrmlExEventOut* eventOut,
                                   void* userData);

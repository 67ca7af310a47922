#pragma once
// The browser plug-in interface shared by playerplugin and the hosts that
// load it: handles, streams, windows and the two function tables, in the
// field order the browser and the plug-in agree on (64-bit C layout).

#include <cstdint>

extern "C" {

using NPError = int16_t;
using NPBool = unsigned char;
using NPMIMEType = char*;
using NPReason = int16_t;

constexpr NPError NPERR_NO_ERROR = 0;
constexpr NPError NPERR_GENERIC_ERROR = 1;
constexpr NPError NPERR_INVALID_INSTANCE_ERROR = 2;
constexpr NPError NPERR_INVALID_FUNCTABLE_ERROR = 3;
constexpr NPError NPERR_MODULE_LOAD_FAILED_ERROR = 4;
constexpr NPError NPERR_OUT_OF_MEMORY_ERROR = 5;
constexpr NPError NPERR_INVALID_PLUGIN_ERROR = 6;
constexpr NPError NPERR_INVALID_PLUGIN_DIR_ERROR = 7;
constexpr NPError NPERR_INCOMPATIBLE_VERSION_ERROR = 8;
constexpr NPError NPERR_INVALID_PARAM = 9;

constexpr NPReason NPRES_DONE = 0;
constexpr NPReason NPRES_NETWORK_ERR = 1;
constexpr NPReason NPRES_USER_BREAK = 2;

// Stream types the plug-in asks for in NPP_NewStream.
constexpr uint16_t NP_NORMAL = 1;
constexpr uint16_t NP_SEEK = 2;
constexpr uint16_t NP_ASFILE = 3;
constexpr uint16_t NP_ASFILEONLY = 4;

// Modes of NPP_New.
constexpr uint16_t NP_EMBED = 1;
constexpr uint16_t NP_FULL = 2;

struct NPP_t {
    void* pdata;  // the plug-in's instance
    void* ndata;  // the browser's
};
using NPP = NPP_t*;

struct NPStream {
    void* pdata;
    void* ndata;
    const char* url;
    uint32_t end;
    uint32_t lastmodified;
    void* notifyData;
};

struct NPByteRange {
    int32_t offset;
    uint32_t length;
    NPByteRange* next;
};

struct NPSavedData {
    int32_t len;
    void* buf;
};

struct NPRect {
    uint16_t top, left, bottom, right;
};

// `window` is the host's NpHostWindow (playerplugin/NpHostWindow.h).
struct NPWindow {
    void* window;
    int32_t x, y;
    uint32_t width, height;
    NPRect clipRect;
};

struct NPFullPrint {
    NPBool pluginPrinted;
    NPBool printOne;
    void* platformPrint;
};

struct NPEmbedPrint {
    NPWindow window;
    void* platformPrint;
};

struct NPPrint {
    uint16_t mode;  // NP_EMBED or NP_FULL
    union {
        NPFullPrint fullPrint;
        NPEmbedPrint embedPrint;
    } print;
};

// What the browser hands a key filter: 0x0100 key down with the virtual key
// and key data (bit 31 set while the key goes up). Answer 1 to swallow it.
using NpKeyFilter = int (*)(int code, uintptr_t virtualKey, intptr_t keyData);

using NPP_NewProcPtr = NPError (*)(NPMIMEType, NPP, uint16_t mode, int16_t argc, char* argn[],
                                   char* argv[], NPSavedData*);
using NPP_DestroyProcPtr = NPError (*)(NPP, NPSavedData**);
using NPP_SetWindowProcPtr = NPError (*)(NPP, NPWindow*);
using NPP_NewStreamProcPtr = NPError (*)(NPP, NPMIMEType, NPStream*, NPBool seekable,
                                         uint16_t* stype);
using NPP_DestroyStreamProcPtr = NPError (*)(NPP, NPStream*, NPReason);
using NPP_StreamAsFileProcPtr = void (*)(NPP, NPStream*, const char* fname);
using NPP_WriteReadyProcPtr = int32_t (*)(NPP, NPStream*);
using NPP_WriteProcPtr = int32_t (*)(NPP, NPStream*, int32_t offset, int32_t len, void* buffer);
using NPP_PrintProcPtr = void (*)(NPP, NPPrint*);
using NPP_HandleEventProcPtr = int16_t (*)(NPP, void* event);
using NPP_URLNotifyProcPtr = void (*)(NPP, const char* url, NPReason, void* notifyData);

struct NPPluginFuncs {
    uint16_t size;
    uint16_t version;
    NPP_NewProcPtr newp;
    NPP_DestroyProcPtr destroy;
    NPP_SetWindowProcPtr setwindow;
    NPP_NewStreamProcPtr newstream;
    NPP_DestroyStreamProcPtr destroystream;
    NPP_StreamAsFileProcPtr asfile;
    NPP_WriteReadyProcPtr writeready;
    NPP_WriteProcPtr write;
    NPP_PrintProcPtr print;
    NPP_HandleEventProcPtr event;
    NPP_URLNotifyProcPtr urlnotify;
    void* javaClass;
};

struct NPNetscapeFuncs {
    uint16_t size;
    uint16_t version;  // high byte major, low byte minor
    NPError (*geturl)(NPP, const char* url, const char* target);
    NPError (*posturl)(NPP, const char* url, const char* target, uint32_t len, const char* buf,
                       NPBool file);
    NPError (*requestread)(NPStream*, NPByteRange*);
    NPError (*newstream)(NPP, NPMIMEType, const char* target, NPStream** stream);
    int32_t (*write)(NPP, NPStream*, int32_t len, void* buffer);
    NPError (*destroystream)(NPP, NPStream*, NPReason);
    void (*status)(NPP, const char* message);
    const char* (*uagent)(NPP);
    void* (*memalloc)(uint32_t size);
    void (*memfree)(void* ptr);
    uint32_t (*memflush)(uint32_t size);
    void (*reloadplugins)(NPBool reloadPages);
    void* (*getJavaEnv)();
    void* (*getJavaPeer)(NPP);
    NPError (*geturlnotify)(NPP, const char* url, const char* target, void* notifyData);
    NPError (*posturlnotify)(NPP, const char* url, const char* target, uint32_t len,
                             const char* buf, NPBool file, void* notifyData);
    // Added by this suite: the key filter that takes the place of a keyboard
    // hook (null removes it).
    NPError (*setkeyfilter)(NPP, NpKeyFilter filter);
};

// Exports of the plug-in library.
using NP_GetEntryPointsFunc = NPError (*)(NPPluginFuncs*);
// The second table is filled only for a browser that did not call
// NP_GetEntryPoints.
using NP_InitializeFunc = NPError (*)(NPNetscapeFuncs*, NPPluginFuncs*);
using NP_GetMIMEDescriptionFunc = const char* (*)();
using NP_GetValueFunc = NPError (*)(void*, int variable, void* value);
using NP_ShutdownFunc = NPError (*)();
}

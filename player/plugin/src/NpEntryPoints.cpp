// The library's exports and its wrappers around the browser's table.

#include "NpBrowser.h"
#include "java/NpJava.h"
#include "java/YpNsJavaLanguage.h"

#include <playerplugin/NpPluginInstance.h>
#include <playerplugin/NpPluginModule.h>

#include <playerbase/YpLog.h>

#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The browser's function table, kept by pointer and not copied, so it must stay valid until
// NP_Shutdown. It is null before NP_Initialize and after NP_Shutdown, and the npn wrappers then
// answer with an error, a null or nothing.
NPNetscapeFuncs* npBrowser = nullptr;
// Remembered by NP_GetEntryPoints so that NP_Initialize can add the entries that depend on the
// browser's version. The table must therefore still exist when NP_Initialize runs.
NPPluginFuncs* npPluginTable = nullptr;
// Owned here: NP_Initialize creates it and NP_Shutdown deletes it. Without it nppNew refuses to
// make instances.
NpPluginModule* npModule = nullptr;

// Entries are separated by semicolons, and each reads type:extension:description. The first one
// ties x-world/x-vrml to files ending in .wrl.
const char kNpMimeDescription[] = "x-world/x-vrml:wrl:Vrml Worlds;model/vrml:wrl:Vrml Worlds";
const char kNpName[] = "Nimbra Player 2.1";
const char kNpDescription[] = "Nimbra Player 2.1: views 3D worlds authored in VRML.";
// What a browser on this platform asks NP_GetValue for.
constexpr int kNpPluginNameString = 1;
constexpr int kNpPluginDescriptionString = 2;

// Fatal errors show a modal box with OK on the browser's UI thread; from
// another thread the box is posted there, and the text goes to standard
// error at once.
void npFatalBox(const char* caption, const char* text) {
    // The request holds its own copies of both strings, with null turned into empty text, because
    // the posted box may open after the caller's pointers have gone.
    plat::ui::MessageBoxRequest request;
    request.caption = caption ? caption : "";
    request.text = text ? text : "";
    request.style = plat::ui::mb::Ok | plat::ui::mb::IconError;
    auto& backend = plat::ui::Backend::current();
    if (backend.onUiThread()) {
        plat::ui::messageBox(request);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    // Captured by value, since this function returns without waiting for the box.
    backend.postCall([request] { plat::ui::messageBox(request); });
}

// The version keeps the major number above the low byte and the minor in it: 0x0009 is 0.9 and
// gives 9. Without a browser table the answer is 0, so a test such as "minor < 8" also covers the
// null table.
int npBrowserMinor() { return npBrowser ? npBrowser->version & 0xFF : 0; }

// Whether the browser's table is long enough to hold an entry.
bool npHasEntry(size_t offset) { return npBrowser && npBrowser->size >= offset + sizeof(void*); }

// Null before nppNew has stored an instance and after nppDestroy has cleared it; each NPP call
// below has its own answer for that case.
NpPluginInstance* npInstanceOf(NPP npp) {
    return npp ? static_cast<NpPluginInstance*>(npp->pdata) : nullptr;
}

const char kNpIeText[] =
    "You must install the Nimbra Player Active X control to view VRML worlds in Internet "
    "Explorer. It is offered on the player's download page.";

// Builds the instance, lets it read the EMBED parameters, and publishes it through pdata and the
// module's list only when New succeeded. On failure the instance is deleted here and pdata is left
// untouched, so later calls do not reach a half-made player.
NPError nppNew(NPMIMEType, NPP npp, uint16_t, int16_t argc, char* argn[], char* argv[],
               NPSavedData*) {
    if (!npp) return NPERR_INVALID_INSTANCE_ERROR;
    const char* agent = npnUserAgent(npp);
    // Only the first nine characters count, so any version text after them still matches. A
    // browser that gives no agent string goes on as an ordinary host.
    if (agent && std::strncmp(agent, "Microsoft", 9) == 0) {
        // The handler stops a uint32_t thrown by ypFatal from passing into the browser's code, and
        // the browser gets a plain error code instead.
        try {
            ypFatal(1509, kNpIeText);
        } catch (uint32_t) {}
        return NPERR_INVALID_PLUGIN_ERROR;
    }
    if (!npModule) return NPERR_GENERIC_ERROR;
    auto* instance = new (std::nothrow) NpPluginInstance();
    if (!instance) return NPERR_OUT_OF_MEMORY_ERROR;
    // argc is signed, so a negative count is refused before it is used. Null arrays are accepted
    // only with a count of 0; with argc 2 both must be present. The tests run left to right, so
    // New never sees arguments that failed them.
    if (argc < 0 || (argc > 0 && (!argn || !argv)) ||
        !instance->New(npModule, npp, argc, argn, argv)) {
        delete instance;
        return NPERR_GENERIC_ERROR;
    }
    npp->pdata = instance;
    npModule->addInstance(instance);
    return NPERR_NO_ERROR;
}

NPError nppDestroy(NPP npp, NPSavedData** save) {
    if (!npp) return NPERR_INVALID_INSTANCE_ERROR;
    if (save) *save = nullptr;
    // The order matters: the instance leaves the module's list first, so a window search no longer
    // finds it, then destroy() closes its call gate and shuts the scene down, and only then is it
    // freed. Clearing pdata makes a second nppDestroy do nothing and still report success.
    if (auto* instance = npInstanceOf(npp)) {
        if (npModule) npModule->removeInstance(instance);
        instance->destroy();
        delete instance;
        npp->pdata = nullptr;
    }
    return NPERR_NO_ERROR;
}

NPError nppSetWindow(NPP npp, NPWindow* window) {
    NpPluginInstance* instance = npInstanceOf(npp);
    return instance ? instance->setWindow(window) : NPERR_INVALID_INSTANCE_ERROR;
}

NPError nppNewStream(NPP npp, NPMIMEType type, NPStream* stream, NPBool seekable, uint16_t* stype) {
    NpPluginInstance* instance = npInstanceOf(npp);
    return instance ? instance->newStream(type, stream, seekable, stype)
                    : NPERR_INVALID_INSTANCE_ERROR;
}

NPError nppDestroyStream(NPP npp, NPStream* stream, NPReason reason) {
    NpPluginInstance* instance = npInstanceOf(npp);
    return instance ? instance->destroyStream(stream, reason) : NPERR_INVALID_INSTANCE_ERROR;
}

void nppStreamAsFile(NPP npp, NPStream* stream, const char* fileName) {
    if (NpPluginInstance* instance = npInstanceOf(npp)) instance->streamAsFile(stream, fileName);
}

// Without an instance nothing can be taken.
int32_t nppWriteReady(NPP npp, NPStream* stream) {
    NpPluginInstance* instance = npInstanceOf(npp);
    return instance ? instance->writeReady(stream) : 0;
}

// Without an instance the whole length is reported as taken, so the bytes are dropped and the
// browser does not see a short write.
int32_t nppWrite(NPP npp, NPStream* stream, int32_t offset, int32_t length, void* buffer) {
    NpPluginInstance* instance = npInstanceOf(npp);
    return instance ? instance->write(stream, offset, length, buffer) : length;
}

void nppPrint(NPP npp, NPPrint* print) {
    if (!npInstanceOf(npp)) return;
    // The player prints nothing; full-page printing is left to the browser.
    if (print && print->mode == NP_FULL) print->print.fullPrint.pluginPrinted = false;
}

void nppUrlNotify(NPP npp, const char* url, NPReason reason, void* notifyData) {
    if (NpPluginInstance* instance = npInstanceOf(npp))
        instance->urlNotify(url, reason, notifyData);
}

}  // namespace

NPNetscapeFuncs* npBrowserTable() { return npBrowser; }

NPError npnGetURLNotify(NPP npp, const char* url, const char* target, void* notifyData) {
    // The checks run from left to right: the version first, then whether the table reaches this
    // entry, and only then the pointer itself, which must not be read beyond the table's end.
    if (npBrowserMinor() < 9 || !npHasEntry(offsetof(NPNetscapeFuncs, geturlnotify)) ||
        !npBrowser->geturlnotify)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return npBrowser->geturlnotify(npp, url, target, notifyData);
}

NPError npnRequestRead(NPStream* stream, NPByteRange* ranges) {
    if (!npBrowser || !npBrowser->requestread) return NPERR_GENERIC_ERROR;
    return npBrowser->requestread(stream, ranges);
}

NPError npnNewStream(NPP npp, const char* type, const char* target, NPStream** stream) {
    // A missing table counts as minor version 0 and stops at the first test, so the pointer is not
    // followed when null. The two wrappers below rely on the same order.
    if (npBrowserMinor() < 8 || !npBrowser->newstream) return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return npBrowser->newstream(npp, const_cast<char*>(type), target, stream);
}

int32_t npnWrite(NPP npp, NPStream* stream, int32_t length, void* buffer) {
    // The result is normally a byte count, so -1 marks a call that could not be made.
    if (npBrowserMinor() < 8 || !npBrowser->write) return -1;
    return npBrowser->write(npp, stream, length, buffer);
}

NPError npnDestroyStream(NPP npp, NPStream* stream, NPReason reason) {
    if (npBrowserMinor() < 8 || !npBrowser->destroystream) return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return npBrowser->destroystream(npp, stream, reason);
}

void npnStatus(NPP npp, const char* message) {
    if (npBrowser && npBrowser->status) npBrowser->status(npp, message);
}

const char* npnUserAgent(NPP npp) {
    return npBrowser && npBrowser->uagent ? npBrowser->uagent(npp) : nullptr;
}

void* npnGetJavaEnv() {
    return npBrowser && npBrowser->getJavaEnv ? npBrowser->getJavaEnv() : nullptr;
}

// Each output may be null when the caller does not want it. The plug-in reports 0.9, matching the
// version NP_GetEntryPoints writes, and the browser's numbers are 0.0 while there is no table.
void npnVersion(int* pluginMajor, int* pluginMinor, int* browserMajor, int* browserMinor) {
    if (pluginMajor) *pluginMajor = 0;
    if (pluginMinor) *pluginMinor = 9;
    if (browserMajor) *browserMajor = npBrowser ? npBrowser->version >> 8 : 0;
    if (browserMinor) *browserMinor = npBrowserMinor();
}

NPError npnSetKeyFilter(NPP npp, NpKeyFilter filter) {
    // This entry is judged by the table's length and not by a version number. With 8-byte
    // pointers, an entry at offset 160 would need a size of at least 168.
    if (!npHasEntry(offsetof(NPNetscapeFuncs, setkeyfilter)) || !npBrowser->setkeyfilter)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return npBrowser->setkeyfilter(npp, filter);
}

extern "C" {

__attribute__((visibility("default"))) int32_t NPP_KnowsJavaThreads = 0;

__attribute__((visibility("default"))) NPError NP_GetEntryPoints(NPPluginFuncs* table) {
    if (!table) return NPERR_INVALID_FUNCTABLE_ERROR;
    // Major 0 and minor 9 in the same packing as the browser's version. The urlnotify and
    // javaClass entries are not set here, because the browser's version is known only in
    // NP_Initialize.
    table->version = 9;
    table->newp = nppNew;
    table->destroy = nppDestroy;
    table->setwindow = nppSetWindow;
    table->newstream = nppNewStream;
    table->destroystream = nppDestroyStream;
    table->asfile = nppStreamAsFile;
    table->writeready = nppWriteReady;
    table->write = nppWrite;
    table->print = nppPrint;
    table->event = nullptr;
    npPluginTable = table;
    return NPERR_NO_ERROR;
}

// A browser that never called NP_GetEntryPoints gets the plug-in's table
// here; one that did keeps the table it was given.
__attribute__((visibility("default"))) NPError NP_Initialize(NPNetscapeFuncs* browser,
                                                             NPPluginFuncs* table) {
    if (!browser) return NPERR_INVALID_FUNCTABLE_ERROR;
    if (!npPluginTable && table) {
        table->size = sizeof(NPPluginFuncs);
        NP_GetEntryPoints(table);
    }
    // Must be set before the version tests and npnGetJavaEnv below, which all read it.
    npBrowser = browser;
    ypSetFatalBox(npFatalBox);
    // Only major version 0 is accepted: 0x0009 gives 0 and passes, while 0x0100 gives 1 and is
    // refused before the engine starts.
    if ((browser->version >> 8) > 0) return NPERR_INCOMPATIBLE_VERSION_ERROR;
    // URL notification came with minor version 9; the Java class waits for
    // the Java binding and stays empty.
    if (npBrowserMinor() >= 9 && npPluginTable) {
        npPluginTable->urlnotify = nppUrlNotify;
        npPluginTable->javaClass = nullptr;
    }
    // The natives go in while the browser's thread has Java.
    if (auto* env = static_cast<JNIEnv*>(npnGetJavaEnv()); env && !npJavaBind(env))
        env->ExceptionClear();
    // A repeated call without NP_Shutdown in between keeps the existing module and its instances;
    // only the tables and the Java binding above are renewed.
    if (npModule) return NPERR_NO_ERROR;
    npModule = new (std::nothrow) NpPluginModule();
    if (!npModule) return NPERR_MODULE_LOAD_FAILED_ERROR;
    return npModule->start() ? NPERR_NO_ERROR : NPERR_MODULE_LOAD_FAILED_ERROR;
}

__attribute__((visibility("default"))) void NpSetViewFactory(const NpPlayerView::Factory* factory) {
    // The factory is passed on as a copy, so the caller's object need not outlive this call.
    NpPluginModule::setViewFactory(factory ? *factory : NpPlayerView::Factory());
}

// Living Java languages counted as loading (for the tests).
__attribute__((visibility("default"))) int NpJavaLoadingLanguages() {
    return YpNsJavaLanguage::loadingCount();
}

__attribute__((visibility("default"))) const char* NP_GetMIMEDescription() {
    return kNpMimeDescription;
}

// Answers with pointers to constant text in the library, which the caller must not free or use
// once the library is unloaded. For an unknown variable *value is left unchanged.
__attribute__((visibility("default"))) NPError NP_GetValue(void*, int variable, void* value) {
    if (!value) return NPERR_INVALID_PARAM;
    switch (variable) {
        case kNpPluginNameString:
            *static_cast<const char**>(value) = kNpName;
            return NPERR_NO_ERROR;
        case kNpPluginDescriptionString:
            *static_cast<const char**>(value) = kNpDescription;
            return NPERR_NO_ERROR;
        default: return NPERR_INVALID_PARAM;
    }
}

__attribute__((visibility("default"))) NPError NP_Shutdown() {
    // The module goes first, because its destructor terminates the engine, and the browser table,
    // the Java binding and the fatal box are still in place while it does. Clearing npPluginTable
    // lets a later NP_Initialize fill a table again.
    delete npModule;
    npModule = nullptr;
    npJavaUnbind();
    npBrowser = nullptr;
    npPluginTable = nullptr;
    ypSetFatalBox(nullptr);
    return NPERR_NO_ERROR;
}
}

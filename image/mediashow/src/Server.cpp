// The in-process server of the two renderer filters: the class factory
// table, the filter records and the four entry points.
#include "MvAMAudio.h"
#include "MvAMVideo.h"

#include <mediashow/MvAMRenderers.h>

#include <mediagraph/FilterRegistration.h>
#include <mediagraph/MediaType.h>

#include <com/Server.h>

#include <platform/Module.h>

namespace {

// The class ids listed here are also the ones the two registration entry points below pass to the
// filter functions. A further class needs a row here, a higher count in server() and a filter
// record of its own.
const com::FactoryTemplate kTemplates[] = {
    {kMvAMAudioName, &CLSID_MvAMAudio, &MvAMAudio::create},
    {kMvAMVideoName, &CLSID_MvAMVideo, &MvAMVideo::create},
};

// Built by whichever entry point comes first, then shared by them all.
com::Server& server() {
    static com::Server instance(kTemplates, 2);
    return instance;
}

// One input pin that is not rendered, not optional and not repeated, taking
// any subtype of `major` from any filter's "Output" pin.
mediagraph::FilterSetup rendererSetup(const com::Guid& clsid, const char* name, const char* pinName,
                                      const com::Guid& major) {
    mediagraph::PinSetup pin;
    pin.name = pinName;
    pin.connectsToPin = "Output";
    pin.types = {{major, com::kNullGuid}};
    return mediagraph::FilterSetup{clsid, name, 0x200000, {pin}};
}

const mediagraph::FilterSetup& audioSetup() {
    static const mediagraph::FilterSetup setup =
        rendererSetup(CLSID_MvAMAudio, kMvAMAudioName, "In", mediagraph::MEDIATYPE_Audio);
    return setup;
}

const mediagraph::FilterSetup& videoSetup() {
    static const mediagraph::FilterSetup setup =
        rendererSetup(CLSID_MvAMVideo, kMvAMVideoName, "Input", mediagraph::MEDIATYPE_Video);
    return setup;
}

}  // namespace

extern "C" com::HRESULT DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                          void** out) {
    // Both pointers are dereferenced in the call below, so null has to be turned away first.
    if (!clsid || !iid) return com::E_POINTER;
    return server().getClassObject(*clsid, *iid, out);
}

extern "C" com::HRESULT DllCanUnloadNow() { return server().canUnloadNow(); }

extern "C" com::HRESULT DllRegisterServer() {
    // The address of a function inside this library makes the lookup yield the library's own path,
    // not that of the host program.
    const std::string path = plat::moduleFileName(reinterpret_cast<void*>(&DllRegisterServer));
    com::HRESULT hr = server().registerServer(path);
    // A step runs if the one before it succeeded, so the caller gets the first failure.
    if (com::succeeded(hr)) hr = mediagraph::registerFilter(audioSetup());
    if (com::succeeded(hr)) hr = mediagraph::registerFilter(videoSetup());
    return hr;
}

extern "C" com::HRESULT DllUnregisterServer() {
    // All three removals are tried whatever the others return, so one failure does not keep the
    // rest registered. The result is the first failure in the order audio, video, classes.
    com::HRESULT hr = mediagraph::unregisterFilter(CLSID_MvAMAudio);
    const com::HRESULT video = mediagraph::unregisterFilter(CLSID_MvAMVideo);
    const com::HRESULT classes = server().unregisterServer();
    if (com::succeeded(hr)) hr = video;
    if (com::succeeded(hr)) hr = classes;
    return hr;
}

/*
 * Wraps the player control's COM interfaces in calls that each take the mutex for their whole
 * scope and return a neutral value when refused. initialize fetches the control and browser
 * interfaces from the item's object, and the name, version, tempo and frame rate calls need that
 * to have succeeded. A nonzero initialised means both pointers are held, except inside setWrl,
 * which swaps the browser while it holds the lock. shutdown drops both and allows a later
 * initialize.
 */
#include <velorapreview/KxPreviewEAI.h>

#include <velorapreview/KxPreviewCntrItem.h>

#include <playerpreview/PlayerControl.h>

#include <cstdio>

namespace {

void eaiLog(const char* text) { std::fprintf(stderr, "%s\n", text); }

// Takes the pointer by reference and nulls it, so releasing twice is harmless.
template <class T>
void eaiRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

}  // namespace

// The COM layer has no apartments, so attaching needs no per-thread
// initialisation; the control and browser references are all there is.
bool CVrmlExBrowserBase::attachControl(com::IUnknown* object, const char* world) {
    if (!object) return false;
    // The new interfaces are collected in locals, so a failure at any step releases only those and
    // leaves an earlier attachment as it was.
    IPlayerControl2* found = nullptr;
    if (com::failed(object->QueryInterface(IID_IPlayerControl2, reinterpret_cast<void**>(&found))))
        return false;
    if (world) {
        com::BSTR text = com::bstrFromUtf8(world);
        const com::HRESULT hr = text ? found->loadWorld(text) : com::E_OUTOFMEMORY;
        com::sysFreeString(text);
        if (com::failed(hr)) {
            found->Release();
            return false;
        }
    }
    IVrmlExBrowser* got = nullptr;
    if (com::failed(found->getVrmlExBrowser(&got)) || !got) {
        found->Release();
        return false;
    }
    // The old pair goes only once the new one is complete. Attaching the same control again works
    // too, since found carries its own reference.
    eaiRelease(browser);
    eaiRelease(control);
    control = found;
    browser = got;
    return true;
}

bool CVrmlExBrowserBase::detach() {
    eaiRelease(browser);
    eaiRelease(control);
    return true;
}

KxPreviewEAI::~KxPreviewEAI() {
    if (initialised) shutdown();
    // A refused shutdown leaves the references; they go with the client.
    eaiRelease(browser);
    eaiRelease(control);
}

bool KxPreviewEAI::detach() { return releaseInterfaces(); }

bool KxPreviewEAI::attachUnknown(com::IUnknown* object) {
    if (!object) return false;
    if (com::failed(
            object->QueryInterface(IID_IPlayerControl2, reinterpret_cast<void**>(&control))))
        return false;
    // Success needs a non-null browser as well as a good result. Otherwise both members end up
    // null, so the client never keeps a control without a browser.
    if (com::succeeded(control->getVrmlExBrowser(&browser)) && browser) return true;
    browser = nullptr;
    eaiRelease(control);
    return false;
}

bool KxPreviewEAI::releaseInterfaces() {
    eaiRelease(browser);
    eaiRelease(control);
    return true;
}

bool KxPreviewEAI::initialize() {
    KxPreviewLocker locker(&mutex);
    if (!locker.lock()) {
        eaiLog("Preview EAI: Cannot initialize since another EAI routine is somehow in progress.");
        return false;
    }
    // A repeated call succeeds and keeps the interfaces already held.
    if (initialised) return true;
    if (!item || !item->getOleObject() || !attachUnknown(item->getOleObject()) || !browser ||
        !control)
        return false;
    initialised = 1;
    return true;
}

// Returns true even when nothing was initialised; only a refused lock gives false.
bool KxPreviewEAI::shutdown() {
    KxPreviewLocker locker(&mutex);
    if (!locker.lock()) {
        eaiLog("Preview EAI: Cannot shutdown since another EAI routine is still in progress.");
        return false;
    }
    shutdownLocked();
    return true;
}

// The caller must hold the mutex. setWrl comes here directly because shutdown would try to lock
// again on the same thread and be refused.
void KxPreviewEAI::shutdownLocked() {
    if (!initialised) return;
    if (!releaseInterfaces()) eaiLog("YP EAI: Error shutting down NimbraPlayer COM EAI.");
    initialised = 0;
}

// Works before initialize too: the property is then set through the item alone and no browser is
// fetched.
void KxPreviewEAI::setWrl(long dispId, const char* url) {
    KxPreviewLocker locker(&mutex);
    if (!locker.lock()) {
        eaiLog(
            "Preview setWrl: Aborting since another EAI routine (probably\n"
            "   getCurrentFrameRate) is still in progress.");
        return;
    }
    if (!item) return;
    // The browser belongs to the world shown: let it go before the world does.
    if (initialised) eaiRelease(browser);
    item->setStringProperty(dispId, url ? url : "");
    if (!initialised) return;
    // The browser is fetched again whether or not the property was accepted. If that fails, the
    // whole client shuts down, so later calls find it uninitialised instead of using a null
    // browser.
    if (com::failed(control->getVrmlExBrowser(&browser)) || !browser) {
        browser = nullptr;
        eaiLog("YP EAI Error: m_piUnp2->getVrmlExBrowser() failed.");
        shutdownLocked();
    }
}

std::string KxPreviewEAI::getText(bool wantVersion) {
    KxPreviewLocker locker(&mutex);
    if (!locker.lock()) {
        eaiLog(wantVersion
                   ? "Preview getVersion: Aborting since another EAI routine is still in progress."
                   : "Preview getName: Aborting since another EAI routine is still in progress.");
        return {};
    }
    std::string& text = wantVersion ? version : name;
    // Cleared first, so a failed call returns an empty string and not the text of an earlier
    // success.
    text.clear();
    if (!initialised) {
        eaiLog(wantVersion ? "YP EAI Warning: getVersion() called before EAI initialized."
                           : "YP EAI Warning: getName() called before EAI initialized.");
        return text;
    }
    com::BSTR got = nullptr;
    const com::HRESULT hr = wantVersion ? browser->getVersion(&got) : browser->getName(&got);
    if (com::succeeded(hr))
        text = com::w2a(got);
    else
        eaiLog(wantVersion ? "YP EAI Error: m_piBrowser->getVersion() failed."
                           : "YP EAI Error: m_piBrowser->getName() failed.");
    com::sysFreeString(got);
    return text;
}

std::string KxPreviewEAI::getName() { return getText(false); }

std::string KxPreviewEAI::getVersion() { return getText(true); }

bool KxPreviewEAI::setTempo(float factor) {
    KxPreviewLocker locker(&mutex);
    if (!locker.lock()) {
        eaiLog("Preview setTempo: Aborting since another EAI routine is still in progress.");
        return false;
    }
    // A negative factor is refused without a log line; zero is passed on to the player.
    if (factor < 0.0f) return false;
    if (!initialised) {
        eaiLog("YP EAI Warning: setTempo() called before EAI initialized.");
        return false;
    }
    // The speed interface is asked for on each call and released at once, so shutdown has nothing
    // more to let go.
    IPlayerSpeed* speed = nullptr;
    bool ok =
        com::succeeded(control->QueryInterface(IID_IPlayerSpeed, reinterpret_cast<void**>(&speed)));
    if (ok) {
        ok = com::succeeded(speed->setTempo(factor));
        speed->Release();
    }
    if (!ok) eaiLog("YP EAI Error: m_piUnp2->QueryInterface() or pReserved->setTempo() failed.");
    return ok;
}

float KxPreviewEAI::getCurrentFrameRate() {
    KxPreviewLocker locker(&mutex);
    if (!locker.lock()) {
        eaiLog(
            "Preview getCurrentFrameRate: Aborting since another EAI routine is still in "
            "progress.");
        return -1.0f;
    }
    if (!initialised) {
        eaiLog("YP EAI Warning: getCurrentFrameRate() called before EAI initialized.");
        return -1.0f;
    }
    float rate = 0;
    if (com::succeeded(browser->getCurrentFrameRate(&rate))) return rate;
    // Logged once per client, as the flag is never reset: the first failure writes a line and
    // returns -1, a second just returns -1. Repeated polling therefore cannot flood the log.
    if (!frameRateErrorReported) eaiLog("YP EAI Error: m_piBrowser->getCurrentFrameRate() failed.");
    frameRateErrorReported = 1;
    return -1.0f;
}

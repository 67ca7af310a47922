#pragma once
// The preview's external-authoring client: holds the player control's
// automation interface and the browser interface it hands out, and runs
// every call under the preview lock, so a call started while another waits
// is refused and fails softly. Failures go to the log (standard error) and
// come back as neutral results; nothing is thrown.

#include <velorapreview/KxPreviewMutex.h>

#include <string>

namespace com {
class IUnknown;
}
class IPlayerControl2;
class IVrmlExBrowser;
class KxPreviewCntrItem;

class CVrmlExBrowserBase {
public:
    CVrmlExBrowserBase() = default;
    virtual ~CVrmlExBrowserBase() = default;
    CVrmlExBrowserBase(const CVrmlExBrowserBase&) = delete;
    CVrmlExBrowserBase& operator=(const CVrmlExBrowserBase&) = delete;

    // Attaches to the control (its IUnknown) and hands it `world` when one
    // is given; true once the browser interface is held.
    virtual bool attachControl(com::IUnknown* control, const char* world);
    virtual bool detach();

protected:
    IVrmlExBrowser* browser = nullptr;
    IPlayerControl2* control = nullptr;
};

class KxPreviewEAI : public CVrmlExBrowserBase {
public:
    explicit KxPreviewEAI(KxPreviewCntrItem* controlItem) : item(controlItem) {}
    ~KxPreviewEAI() override;

    bool detach() override;
    virtual bool attachUnknown(com::IUnknown* object);
    virtual bool releaseInterfaces();

    bool initialize();
    // False when the lock refused it: the interfaces are still held and the
    // client must not be deleted yet.
    bool shutdown();
    void setWrl(long dispId, const char* url);
    std::string getName();
    std::string getVersion();
    bool setTempo(float factor);
    float getCurrentFrameRate();

    bool isInitialised() const { return initialised != 0; }

private:
    std::string getText(bool version);
    void shutdownLocked();

    int initialised = 0;
    KxPreviewCntrItem* item;
    std::string name;
    std::string version;
    int frameRateErrorReported = 0;
    KxPreviewMutex mutex;
};

#pragma once
// One embedded player: the object behind one EMBED element or full-page
// world. It reads the EMBED parameters, owns the engine's scene, passes the
// browser's window, streams and URL notifications to it, and serves the
// engine's host calls, handing browser calls to the browser's UI thread.

#include <playerplugin/NpApi.h>
#include <playerplugin/NpPlayerView.h>

#include <playercore/YpHostServices.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class NpPluginModule;
class YpScene;

// Results of the host calls.
constexpr uint32_t kNpHostOk = 0x21000001u;
constexpr uint32_t kNpHostUnsupported = 0xE1000002u;
constexpr uint32_t kNpHostFailed = 0xE1000003u;

class NpPluginInstance : public YpHostServices {
public:
    NpPluginInstance();
    // Removes the key filter, deletes the view and the scene.
    ~NpPluginInstance() override;
    NpPluginInstance(const NpPluginInstance&) = delete;
    NpPluginInstance& operator=(const NpPluginInstance&) = delete;

    // Reads the EMBED parameters and asks the engine for a scene; false
    // without one.
    bool New(NpPluginModule* module, NPP npp, int argc, char** argn, char** argv);
    // Closes the call gate (pending posted calls are dropped, waiting ones
    // answer kNpHostFailed), shuts the scene down and lets go of the window.
    void destroy();
    bool handleEvent(const NpEvent& event);
    NPError setWindow(const NPWindow* window);
    NPError newStream(const char* type, NPStream* stream, bool seekable, uint16_t* stype);
    int32_t writeReady(NPStream* stream);
    int32_t write(NPStream* stream, int32_t offset, int32_t length, const void* buffer);
    NPError destroyStream(NPStream* stream, NPReason reason);
    void streamAsFile(NPStream* stream, const char* fileName);
    void urlNotify(const char* url, NPReason reason, void* notifyData);
    YpScene* getScene() { return scene_; }
    NPP npp() const { return npp_; }
    NpHostWindow* window() const { return window_; }
    NpPlayerView* view() const { return view_.get(); }

    // Host services.
    KqrThread* createThread(KqrThread::Entry entry, void* argument, int level, int suspended,
                            int ignored) override;
    YpResult getValue(int number, int32_t* value) override;
    YpResult showStatus(const char* text) override;
    YpResult getURL(const char* url, const char* target, void* notifyData) override;
    // A Java language for a Script URL ending in ".class"; it starts loading
    // the class at once.
    YpScriptLanguage* createScriptLanguage(const char* url, YpExecutionContext* scene,
                                           YpNode* script) override;
    YpResult redrawNow();
    YpResult invalidate(bool erase);
    YpResult setCapture(bool on);
    bool hasCapture() const { return capture_; }
    YpResult setFocus();
    bool hasFocus() const;
    // A stream of the player's into the browser: *record gets a new stream
    // record (freed by the caller with deleteStreamRecord).
    YpResult newStreamToBrowser(const char* type, const char* target, NPStream** stream);
    int32_t writeStream(NPStream* stream, int32_t length, const void* buffer);
    YpResult destroyStreamInBrowser(NPStream* stream, int reason);
    YpResult requestRead(NPStream* stream, int32_t offset, uint32_t length);

    // Runs `call` on the browser's UI thread. wait: its result, or
    // kNpHostFailed when it cannot run (destroyed, also while waiting). No wait: 1 when posted, 0
    // when refused.
    uint32_t callOnBrowserThread(std::function<uint32_t()> call, bool wait);
    // Posted calls not yet run.
    size_t pendingCalls();

    // Browser and player reason codes.
    static int playerReason(int browserReason);
    static int browserReason(int playerReason);
    // The key filter the instance registers with the browser.
    static int keyFilter(int code, uintptr_t virtualKey, intptr_t keyData);

private:
    struct Gate;
    struct Stream;
    void readParameters(int argc, char** argn, char** argv);
    void releaseWindow();

    NPP npp_ = nullptr;
    NpPluginModule* module_ = nullptr;
    YpScene* scene_ = nullptr;
    std::unique_ptr<NpPlayerView> view_;
    int32_t dashboard_ = 1;
    int32_t background_ = -1;
    NpHostWindow* window_ = nullptr;
    bool capture_ = false;
    bool filterSet_ = false;
    bool worldEnded_ = false;  // a stream the browser opened itself ended
    static constexpr int kWorldWaitMs = 60000;
    std::shared_ptr<Gate> gate_;
};

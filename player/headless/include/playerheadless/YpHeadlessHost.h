#pragma once
// A host for the player engine without a window or browser: it starts the
// engine, makes one scene, streams the world and every URL the engine asks
// for through webfetch (file:, data:, http:, https:), and waits for the world.
// playerload and the engine's tests use it.

#include <playercore/YpApp.h>
#include <playercore/YpHostServices.h>

#include <webfetch/FetchOptions.h>
#include <webfetch/TransferHandler.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace webfetch {
class Fetcher;
class Transfer;
}  // namespace webfetch

class YpOffscreenWindow;
class YpScene;
class YpSceneManager;

class YpHeadlessHost : public YpHostServices, public YpHostInfo, private webfetch::TransferHandler {
public:
    // (level, text) of every log line; any thread.
    using LogSink = std::function<void(int level, const std::string& text)>;

    explicit YpHeadlessHost(const webfetch::FetchOptions& options = {});
    // Ends the transfers, deletes the scene and terminates the engine.
    ~YpHeadlessHost() override;
    YpHeadlessHost(const YpHeadlessHost&) = delete;
    YpHeadlessHost& operator=(const YpHeadlessHost&) = delete;

    // Before start: where log lines go (default: standard error) and the
    // folder native libraries load from (default: the engine's own).
    void setLogSink(LogSink sink);
    void setNativeLibraryFolder(const std::string& folder) { nativeFolder_ = folder; }
    // Before start: what makes the language of a Script's ".class" URL (a
    // Java one when the program found a VM); without it such Scripts fail.
    using ScriptLanguageFactory = std::function<YpScriptLanguage*(
        const char* url, YpExecutionContext* scene, YpNode* script)>;
    void setScriptLanguageFactory(ScriptLanguageFactory factory) {
        languageFactory_ = std::move(factory);
    }

    // Starts the engine and makes the scene; false with a message in
    // `error` when the engine is unavailable.
    bool start(std::string* error = nullptr);
    // Streams the world at `url` (a plain path is made absolute) into the
    // scene as its initial stream; false when the URL cannot be used.
    bool loadWorld(const std::string& url, std::string* error = nullptr);
    // Waits for the world gate: true once a world (possibly empty) is set.
    bool waitForWorld(int timeoutMs);
    // Whether any fetch of the world still waits for or receives data; and
    // waiting until none does (false on time-out).
    bool fetchesRunning();
    bool waitForFetches(int timeoutMs);
    // Whether the world's file was delivered and parsed.
    bool worldParsed();
    // Writes the world as VRML97 text.
    bool writeWorld(std::FILE* file);

    // The scene's player window, drawing offscreen at this size through the
    // render back-end the registry lists; null, with a message in `error`,
    // when it cannot be made or gets no renderer.
    YpOffscreenWindow* openWindow(int width, int height, std::string* error = nullptr);
    YpOffscreenWindow* getWindow() { return window_; }
    // Closes the window (its renderer goes with it); openWindow may make
    // another.
    void closeWindow();
    // Writes the window's last frame as an RGBA PNG file.
    bool writeFrame(const std::string& path, std::string* error = nullptr);
    // The page's background colour the engine may ask for (0x00RRGGBB, -1
    // none: the default).
    void setBackgroundColour(int32_t rgb) { backgroundColour_ = rgb; }

    YpScene* getScene() { return scene_; }
    YpSceneManager* getSceneManager();
    // Status texts shown and pages the world asked the host to open.
    std::vector<std::string> getStatusTexts();
    std::vector<std::string> getOpenedPages();

    // Host services.
    KqrThread* createThread(KqrThread::Entry entry, void* argument, int a, int b, int c) override;
    YpResult getValue(int number, int32_t* value) override;
    YpResult showStatus(const char* text) override;
    YpResult getURL(const char* url, const char* target, void* notifyData) override;
    YpResult callOnBrowserThread(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                                 uintptr_t e) override;
    YpScriptLanguage* createScriptLanguage(const char* url, YpExecutionContext* scene,
                                           YpNode* script) override {
        return languageFactory_ ? languageFactory_(url, scene, script) : nullptr;
    }
    // Host information.
    void logLine(int level, const char* text) override;
    std::string nativeLibraryFolder() override { return nativeFolder_; }

    // The absolute file: URL of a plain path; other URLs unchanged.
    static std::string toUrl(const std::string& pathOrUrl);

private:
    struct Stream;
    bool newStream(webfetch::Transfer& transfer) override;
    bool write(webfetch::Transfer& transfer, int64_t offset, const char* bytes,
               size_t length) override;
    void destroyStream(webfetch::Transfer& transfer, webfetch::Reason reason) override;
    void urlNotify(webfetch::Transfer& transfer, webfetch::Reason reason) override;
    Stream* streamOf(webfetch::Transfer& transfer);
    bool refusesLocal(const std::string& url) const;

    webfetch::FetchOptions options_;
    std::unique_ptr<webfetch::Fetcher> fetcher_;
    YpApp* app_ = nullptr;
    YpScene* scene_ = nullptr;
    YpOffscreenWindow* window_ = nullptr;
    int32_t backgroundColour_ = -1;
    std::string nativeFolder_;
    ScriptLanguageFactory languageFactory_;
    LogSink sink_;
    bool worldRemote_ = false;
    char worldMarker_ = 0;  // the world transfer's notify data
    std::mutex mutex_;
    // Guards fetcher_ against the engine's threads asking for URLs while
    // the host goes: once closing_ is set no fetch starts. Recursive: a
    // transfer that fails at once may ask for the next URL from inside.
    std::recursive_mutex fetchMutex_;
    bool closing_ = false;
    std::map<webfetch::Transfer*, std::unique_ptr<Stream>> streams_;
    std::vector<std::string> statusTexts_;
    std::vector<std::string> openedPages_;
};

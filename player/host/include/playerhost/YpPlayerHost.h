#pragma once
// The browser side of the player plug-in: loads libplayerplugin.so, makes one
// full-page instance with EMBED arguments, gives it a window and serves its
// calls, fetching through webfetch. The player program runs on it, on screen
// or headless.

#include <playerplugin/NpApi.h>
#include <playerplugin/NpHostWindow.h>
#include <playerplugin/NpPlayerView.h>

#include <webfetch/FetchOptions.h>
#include <webfetch/TransferHandler.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class Module;
}
namespace webfetch {
class Fetcher;
class Transfer;
}  // namespace webfetch

// The plug-in's area: keeps the last frame the player presented.
class YpHostWindow : public NpHostWindow {
public:
    void presentFrame(const std::vector<uint8_t>& rgba, int width, int height) override;
    const std::vector<uint8_t>& frame() const { return frame_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    int framesPresented() const { return presented_; }

private:
    std::vector<uint8_t> frame_;
    int width_ = 0, height_ = 0, presented_ = 0;
};

class YpPlayerHost : private webfetch::TransferHandler {
public:
    static constexpr const char* kUserAgent = "NimbraHost/2.1";

    struct Options {
        // EMBED arguments, in order.
        std::vector<std::pair<std::string, std::string>> embed;
        int width = 640, height = 480;
        webfetch::FetchOptions fetch;
        // The plug-in library; empty: libplayerplugin.so beside this library.
        std::string pluginPath;
        // The view the plug-in's instance draws into (empty: offscreen,
        // frames kept by window()).
        NpPlayerView::Factory view;
        // Whether Java Scripts run: the host then starts the process's Java
        // VM (see YpJavaVm) with `javaClassPath` (empty: the player's
        // classes). Without a VM, or with this off, the plug-in gets no Java
        // environment.
        bool java = false;
        std::string javaClassPath;
    };

    explicit YpPlayerHost(Options options);
    // Ends the transfers, destroys the instance and unloads the plug-in.
    ~YpPlayerHost() override;
    YpPlayerHost(const YpPlayerHost&) = delete;
    YpPlayerHost& operator=(const YpPlayerHost&) = delete;

    // Loads the plug-in, initialises it as a 0.9 browser and makes the
    // instance in full-page mode; false with a message in `error`.
    bool start(std::string* error = nullptr);
    // Streams the world at `url` (a plain path is made absolute); false when
    // the URL cannot be used.
    bool open(const std::string& url, std::string* error = nullptr);
    // Gives the instance its window at the options' size; the player draws
    // from then on. An `area` the caller made in its own window (live on
    // screen, outliving the host) is given at its own size instead.
    bool attachWindow(std::string* error = nullptr, NpHostWindow* area = nullptr);
    // Tells the instance its window's new size (NPP_SetWindow with the same
    // window); false before a window was given.
    bool resizeWindow(int width, int height);
    // Runs the UI thread's posted calls until the world's request and every
    // request of the plug-in are over; false on time-out.
    bool settle(double timeoutSeconds);
    // Whether the world arrived whole and the plug-in took it.
    bool worldLoaded() const { return worldLoaded_; }
    // Asks the plug-in to paint; true when a frame came.
    bool paint();

    // Starts a Java applet class (a .class file of this machine, as a path
    // or file: URL) beside the world, with its parameters; the world's URL
    // is its document base. Needs Java and an opened world; false with the
    // reason. The applets stop when the host goes.
    bool startApplet(const std::string& classUrl,
                     const std::vector<std::pair<std::string, std::string>>& parameters,
                     std::string* error = nullptr);

    YpHostWindow& window() { return window_; }
    NPP npp() { return &npp_; }
    std::string statusLine();
    // Pages the world asked to open in another window.
    std::vector<std::string> openedPages();
    // What the plug-in's key filter does with a key going down.
    bool filterKey(uintptr_t virtualKey);

private:
    struct Stream;
    static YpPlayerHost* of(NPP npp);
    static NPError getUrlNotify(NPP npp, const char* url, const char* target, void* notifyData);
    static void status(NPP npp, const char* text);
    static const char* userAgent(NPP npp);
    static NPError setKeyFilter(NPP npp, NpKeyFilter filter);
    static NPError refuseNewStream(NPP, NPMIMEType, const char*, NPStream**);
    static NPError refuseRead(NPStream*, NPByteRange*);

    void fetch(const std::string& url, void* notifyData, bool world);
    void post(std::function<void()> call);
    bool newStream(webfetch::Transfer& transfer) override;
    bool write(webfetch::Transfer& transfer, int64_t offset, const char* bytes,
               size_t length) override;
    void destroyStream(webfetch::Transfer& transfer, webfetch::Reason reason) override;
    void urlNotify(webfetch::Transfer& transfer, webfetch::Reason reason) override;
    // On the UI thread: the plug-in's side of each transfer call.
    void openOnUi(webfetch::Transfer* transfer);
    void writeOnUi(webfetch::Transfer* transfer, int64_t offset, const std::string& bytes);
    void closeOnUi(webfetch::Transfer* transfer, webfetch::Reason reason);
    void notifyOnUi(webfetch::Transfer* transfer, webfetch::Reason reason);

    Options options_;
    std::unique_ptr<plat::Module> plugin_;
    NPPluginFuncs funcs_{};
    NPNetscapeFuncs browser_{};
    NPP_t npp_{};
    bool instance_ = false;
    NP_ShutdownFunc shutdown_ = nullptr;
    NpSetViewFactoryFunc setViewFactory_ = nullptr;
    NpKeyFilter keyFilter_ = nullptr;
    YpHostWindow window_;
    NPWindow npWindow_{};
    std::unique_ptr<webfetch::Fetcher> fetcher_;
    std::atomic<int> active_{0};
    // Set as the host goes: the plug-in's requests start no transfer.
    std::atomic<bool> closing_{false};
    bool worldLoaded_ = false;
    bool worldRemote_ = false;
    std::string worldUrl_;
    bool applets_ = false;
    char worldMarker_ = 0;
    std::mutex mutex_;
    std::map<webfetch::Transfer*, std::shared_ptr<webfetch::Transfer>> transfers_;
    std::map<webfetch::Transfer*, std::unique_ptr<Stream>> streams_;
    std::string status_;
    std::vector<std::string> openedPages_;
};

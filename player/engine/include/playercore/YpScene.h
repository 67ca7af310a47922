#pragma once
// One player instance: the host's services, the scene manager that runs its
// world, and the stream operations through which the host delivers the world
// and every URL the engine asked for.

#include <playercore/YpResult.h>

#include <functional>
#include <memory>

class YpExecutionContext;
class YpFetch;
class YpHostServices;
class YpRenderAction;
class YpSceneManager;
class YpView;
struct YpStream;

class YpScene {
public:
    YpScene();
    ~YpScene();  // deletes the scene manager
    YpScene(const YpScene&) = delete;
    YpScene& operator=(const YpScene&) = delete;

    // Keeps the host services and creates the scene manager; false when it
    // cannot be made.
    bool initialize(YpHostServices* host);
    // Tears the world down and stops the Transaction Manager.
    YpResult shutdownWorld();
    // Starts the scene loader of the initial world; its fetch, or null.
    YpFetch* loadInitialWorld(const char* url);
    // The host opens a stream; the first one of a scene is its world.
    YpResult newStream(const char* mimeType, YpStream* stream);
    int writeReady(YpStream* stream) { return 256000; }
    // The length taken, or -1 (the host ends the stream).
    int write(YpStream* stream, long long offset, int length, const char* bytes);
    YpResult destroyStream(YpFetch* fetch, int reason);
    YpResult streamAsFile(YpFetch* fetch, const char* fileName) { return kYpSuccess; }
    // The host's request for a URL is over (0 done, 1 user break, 2 network
    // error); drops the host's reference on the fetch.
    YpResult urlNotify(const char* url, int reason, YpFetch* fetch);
    YpExecutionContext* getExecutionContext();
    YpSceneManager* getSceneManager() { return manager_.get(); }
    YpHostServices* getHostServices() { return host_; }

    // The scene's player window (an offscreen window unless the user
    // interface installed its window class), registered with the scene
    // manager; null when it cannot be made.
    YpView* newView();
    using ViewFactory = std::function<YpView*(YpScene*, YpHostServices*)>;
    // What newView makes (null: the offscreen window).
    static void setViewFactory(ViewFactory factory);
    void deleteView(YpView* view);
    YpView* getView() const { return view_; }
    YpRenderAction* getRenderAction();
    // Releases the world (the window could get no renderer); the clock and
    // the node collector stop.
    void closeWorld();

    YpResult pauseClock();
    YpResult resumeClock();
    YpResult setClockRate(double rate);

private:
    YpHostServices* host_ = nullptr;
    std::unique_ptr<YpSceneManager> manager_;
    YpView* view_ = nullptr;
    bool initialStreamSeen_ = false;
};

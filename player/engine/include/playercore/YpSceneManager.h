#pragma once
// Runs one world for one scene: owns the scene's Transaction Manager, clock
// and node collector, keeps the world's root, DEF names and base URLs, opens
// the world gate when a world is set, and offers the Browser operations to
// scripts, nodes and bindings through its execution context.

#include <playercore/YpExecutionContext.h>
#include <playercore/YpURL.h>

#include <playerbase/YpString.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class KqrGateLock;
class YpAvatarCollisionAction;
class YpBindStacks;
class YpEventObservers;
class YpFetch;
class YpHostServices;
class YpInputDeviceManager;
class YpNavController;
class YpNodeCollector;
class YpScene;
class YpSceneFileLoader;
class YpTimerQueue;
class YpTransactionManager;
class YpView;

class YpSceneManager : public YpExecutionContext {
public:
    // Lets go of what the Scripts under root hold in their fields: they may
    // hold themselves or their ancestors, which would keep a world alive.
    static void releaseScriptFields(YpNode* root);
    // A binding record: eight pointer-sized values.
    using Record = std::array<uintptr_t, 8>;

    YpSceneManager();
    ~YpSceneManager() override;
    YpSceneManager(const YpSceneManager&) = delete;
    YpSceneManager& operator=(const YpSceneManager&) = delete;

    // Creates the Transaction Manager (its thread made by the host), the
    // clock and the node collector; false when the manager cannot run.
    bool attach(YpHostServices* host, YpScene* scene);
    // Releases the world and stops the Transaction Manager.
    void shutdownWorld();

    // Starts the loader of the initial world; its fetch, or null.
    YpFetch* loadInitialWorld(const char* url);
    // World interface. setWorld takes the parsed initial world (manager
    // thread) and deletes the loader.
    int setWorld(YpSceneFileLoader* loader);
    void replaceWorldNow(const char* url, YpNode* group);
    // A walk of the world from its root; null when none matches. The world
    // is built and changed on the manager thread: read it there.
    YpNode* findNodeByName(const char* name);
    // Runs fn on the manager thread and waits for it; at once when already
    // there or when the manager does not run.
    void onManagerThread(const std::function<void()>& fn);
    // A node of the built-in type of that name for this scene, or null.
    YpNode* createBuiltinNode(const char* name) override;
    // Route interface, on the manager thread.
    void routeRequest(bool add, YpNode* from, const char* fromField, YpNode* to,
                      const char* toField);

    // Execution context.
    YpTime getCurrentTime() override;
    YpTime getEventTime() override;
    void setEventTime(const YpTime& time) override;
    void setEventTimeToClock() override;
    YpTime getClockTime() override;
    YpTransactionManager* getTransactionManager() override { return manager_.get(); }
    YpTimerQueue* getTimerQueue() override { return clock_.get(); }
    void addVisibleSensor(YpVisibilitySensor* sensor) override;
    bool isFrameRequested() override;
    YpNode* getWorldRoot() override { return root_; }
    void requestRedraw(int force) override;
    int getBaseURLIndex() override;
    void setBaseURLIndex(int index) override;
    YpNodeCollector* getNodeCollector() override { return collector_.get(); }
    YpBindStacks* getBindStacks() override { return stacks_.get(); }
    YpHostServices* getHostServices() override { return host_; }
    MvManager* getMediaManager() override;
    bool claimMediaReport() override { return !mediaReported_.exchange(true); }
    int addBaseURL(const char* url) override;
    int resolveURL(const char* relative, YpString& out, int index) override;
    YpNode* getNamedNode(const char* name) override;
    bool whenWorldCloses(std::function<void()> fn) override;
    // The render action of the scene's view, set by the view (null without).
    YpRenderAction* getRenderAction() override { return renderAction_.load(); }
    void setRenderAction(YpRenderAction* action) { renderAction_.store(action); }

    // Browser operations.
    YpString* getWorldURL() override;
    void replaceWorld(YpNode* const* nodes, int count) override;
    YpArray* createVrmlFromString(const char* text) override;
    int createVrmlFromURL(const YpMFString& urls, YpNode* node, const char* eventIn) override;
    int addRoute(YpNode* from, const char* fromField, YpNode* to, const char* toField) override;
    int deleteRoute(YpNode* from, const char* fromField, YpNode* to, const char* toField) override;
    int loadURL(const YpString* urls, int count, const YpString* parameters, int parameterCount,
                int flag) override;
    int setDescription(const char* text) override;
    uint32_t waitForWorld(int timeoutMs, int mode) override;

    // What the bindings keep with the scene; the engine only stores them.
    void addRecord(const Record& record);
    void removeRecords(uintptr_t third);
    int dispatchRecords(uintptr_t second);
    void setNamedValue(const char* key, uintptr_t value);
    // An observed field sent an event: the records registered for it go to
    // the host.
    void recordDispatch(YpField* field) override;
    // The observers of eventOuts (manager thread); null once shut down.
    // Holders may keep it past the shutdown: it is cleared then.
    std::shared_ptr<YpEventObservers> getEventObservers() { return observers_; }

    // ---- the view and the frame cycle
    // The scene's view (set on the manager thread); frames are drawn only
    // for the view set. Without one a requested frame counts as drawn.
    void setView(YpView* view);
    YpView* getView() const { return view_; }
    YpCamera* getCamera() override;
    YpNavigationListener* getNavigationListener() override;
    YpNavController* getNavController() { return nav_.get(); }
    // The private input sensors and the navigator they feed; null once the
    // world was shut down (Transaction Manager thread).
    YpInputDeviceManager* getInputDevices() const { return inputDevices_.get(); }
    // The avatar's collision traversal, applied from the navigation.
    YpAvatarCollisionAction* getCollisionAction() { return collision_.get(); }
    // A paint of the window: a frame is pending and the render transaction
    // is submitted.
    void requestRender();
    // Prepares the frame with the action: navigation, pre-pass, clip
    // distances (manager thread).
    void render(YpRenderAction* action);
    // Draws the world with the bound Background, Fog and front-to-back
    // group, or the empty frame without a world.
    void beginFrame(YpRenderAction* action);
    // After the frame: the clock advances to the time stamp.
    void endOfFrame(const YpTime& stamp);
    // The window was attached: reads the player preferences.
    void initialize();
    // Before a renderer is reopened: the render objects of the world and of
    // the bound Background and Fog go.
    void invalidateCaches();
    // The near and far distances the navigation takes from the bound
    // NavigationInfo (0: from the scene).
    void setClipDistances(float nearDistance, float farDistance);
    float getClipNear() const { return clipNear_; }
    float getClipFar() const { return clipFar_; }
    // Releases the world; the clock and the node collector stop.
    void closeWorld();
    // A requested frame is taken as drawn.
    void frameDone();
    YpTimerQueue* getClock() { return clock_.get(); }
    YpScene* getScene() { return scene_; }
    // The bound Viewpoint's DEF name (empty when none is bound).
    std::string getBoundViewpointName();
    // Whether the initial world's file was delivered and parsed (a failed
    // one is set as an empty world).
    bool isWorldParsed() const { return worldParsed_; }
    // Writes the world's root nodes as VRML97 text (on the manager thread).
    bool writeWorld(std::FILE* file);

private:
    class WorldTransaction;
    class RouteTransaction;
    class UrlCompletion;
    class InitialWorld;

    YpArray* parseString(const char* text);
    int submitRoute(bool add, YpNode* from, const char* fromField, YpNode* to, const char* toField);
    void installRoot(YpNode* root);
    void jumpToFragment(const char* url);
    void bindViewpoint(YpNode* viewpoint);
    void bindInitial();
    void appendRoot(YpNode* group, YpNode* node);
    void releaseWorld();
    // Runs the calls waiting for the world's close (outside every lock).
    void runWorldClosed();
    void clearDefs();
    // Sensors found visible in the last frames, referenced; the frame's
    // flagged traversal sends enter and exit through them.
    void beginVisibilityPass();
    void endVisibilityPass();
    void releaseVisibleSensors();

    YpHostServices* host_ = nullptr;
    YpScene* scene_ = nullptr;
    std::atomic<YpRenderAction*> renderAction_{nullptr};
    YpNode* root_ = nullptr;
    std::unique_ptr<YpTransactionManager> manager_;
    std::shared_ptr<YpEventObservers> observers_;
    std::unique_ptr<YpTimerQueue> clock_;
    std::vector<YpVisibilitySensor*> visibleSensors_;
    std::atomic<bool> mediaReported_{false};
    std::unique_ptr<YpNodeCollector> collector_;
    // Frame flags and the view; the view is invalidated under it.
    std::recursive_mutex frameMutex_;
    bool frameRequested_ = false;
    YpView* view_ = nullptr;
    std::unique_ptr<YpAvatarCollisionAction> collision_;
    std::unique_ptr<YpNavController> nav_;
    std::unique_ptr<YpInputDeviceManager> inputDevices_;
    float clipNear_ = 0;
    float clipFar_ = 0;
    KqrGateLock* gate_ = nullptr;
    mutable std::mutex urlMutex_;
    YpBaseURLList baseUrls_;
    std::map<std::string, YpNode*> defs_;  // referenced
    std::mutex recordsMutex_;
    std::vector<Record> records_;
    std::map<std::string, uintptr_t> namedValues_;
    std::unique_ptr<YpBindStacks> stacks_;
    std::unique_ptr<InitialWorld> initialWorld_;
    std::atomic<bool> worldParsed_{false};
    std::mutex worldClosedMutex_;
    std::vector<std::function<void()>> worldClosed_;
};

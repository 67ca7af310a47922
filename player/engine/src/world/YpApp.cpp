/*
 * Starts and ends the process's one application object and keeps its list of scenes.
 * startApplication publishes the object, installs its log, builds the shared services and checks
 * the library versions, in that order, because each step may use the one before. Preferences and
 * the tesk manager are made later, on first request. terminateApplication deletes the scenes while
 * the application can still be found, then withdraws it and deletes it, which runs cleanUp.
 */
#include <playercore/YpApp.h>

#include "WorldLog.h"

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpNativeLibrary.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpScene.h>
#include <playercore/YpScript.h>
#include <playercore/YpTeskManager.h>
#include <playercore/YpTypeRegistry.h>
#include <playercore/YpUrlProtoLoader.h>
#include <playercore/YpWin32PrefPanel.h>
#include <playercore/YpWin32TeskManager.h>

#include <playerbase/YpLog.h>
#include <portbasic/KqrVersion.h>
#include <portthread/KqrThreadManager.h>

#include <mediacore/MvVersion.h>

#include <algorithm>
#include <atomic>

namespace {
// Atomic so that instance() can read it without startMutex, which only starting and terminating
// take.
std::atomic<YpApp*> theApp{nullptr};
std::mutex startMutex;
}  // namespace

YpHostInfo::~YpHostInfo() = default;

YpApp::YpApp() = default;

YpApp::~YpApp() { cleanUp(); }

YpApp* YpApp::instance() { return theApp.load(); }

// The log's output callback; app is the pointer given to YpLog with it. Lines that come before
// createServices sets the host, or after cleanUp clears it, are dropped.
int YpApp::logOutput(void* app, int level, const char* text) {
    auto* self = static_cast<YpApp*>(app);
    if (self->hostInfo_) self->hostInfo_->logLine(level, text);
    return 0;
}

// The process-wide tables and services, in the order the engine needs them.
void YpApp::createServices(YpHostInfo* hostInfo) {
    // Set first, so that messages logged while the services are built reach the host.
    hostInfo_ = hostInfo;
    YpTypeRegistry::instance();
    // Loaded here unless a user without an application loaded it first.
    YpBuiltinTypes::instance();
    fetchList_ = std::make_unique<YpFetchList>();
    libraries_ = std::make_unique<YpNativeLibraryTable>();
    if (hostInfo) libraries_->setFolder(hostInfo->nativeLibraryFolder());
    languages_ = std::make_unique<YpScriptLanguageManager>();
    threadManager_ = KqrThreadManager::getThreadManager();
    ypSetProtoLoaderFactory(&YpUrlProtoLoader::make);
}

// Needs the log in place: theLog is used here without a null test, so startApplication installs it
// first.
void YpApp::checkVersions() {
    if (!KqrCheckVersion(1, 15)) {
        int major = 0, minor = 0;
        KqrGetVersion(&major, &minor);
        YpLog::theLog->fatal(1144, "Nimbra Portability Version Mismatch!  Have %d.%d, Need %d.%d",
                             major, minor, 1, 15);
    }
    if (!MvCheckVersion(1, 6)) {
        int major = 0, minor = 0;
        MvGetVersion(&major, &minor);
        YpLog::theLog->fatal(1522, "NimbraMedia Version Mismatch!  Have %d.%d, Need %d.%d", major,
                             minor, 1, 6);
    }
}

YpPrefs* YpApp::getPrefs() {
    std::lock_guard<std::mutex> lock(renderMutex_);
    if (!prefs_) prefs_ = std::make_unique<YpWin32PrefPanel>();
    return prefs_.get();
}

YpTeskManager* YpApp::getTeskManager() {
    // Fetched before the lock: getPrefs takes renderMutex_ itself, and that mutex is not
    // recursive, so calling it under the lock would deadlock.
    YpPrefs* prefs = getPrefs();
    std::lock_guard<std::mutex> lock(renderMutex_);
    if (!teskManager_) teskManager_.reset(YpWin32TeskManager::create(prefs));
    return teskManager_.get();
}

void YpApp::cleanUp() {
    hostInfo_ = nullptr;
    // Scenes and their windows are gone: no factory is in use any more.
    teskManager_.reset();
    // After the tesk manager, which was created with these preferences.
    prefs_.reset();
    ypSetProtoLoaderFactory(nullptr);
    fetchList_.reset();
    languages_.reset();
    libraries_.reset();
    YpBuiltinTypes::instance().clear();
    threadManager_ = nullptr;
    // The global pointer goes before the log it points to, and only if it is still ours. The log
    // is dropped this late because the services above may write to it while they end.
    if (log_ && YpLog::theLog == log_.get()) YpLog::theLog = nullptr;
    log_.reset();
    ypUnloadMessageCatalog();
}

// A second call returns the running application and ignores its own hostInfo. Any exception during
// the start gives null.
YpApp* startApplication(YpHostInfo* hostInfo) {
    std::lock_guard<std::mutex> lock(startMutex);
    if (YpApp* running = theApp.load()) return running;
    YpApp* app = nullptr;
    try {
        app = new YpApp;
        // Published before the services exist, so that code run while they are built can already
        // find the application.
        theApp.store(app);
        app->log_ = std::make_unique<YpLog>(&YpApp::logOutput, app);
        YpLog::theLog = app->log_.get();
        app->createServices(hostInfo);
        app->checkVersions();
        return app;
    } catch (...) {
        theApp.store(nullptr);
        delete app;
        return nullptr;
    }
}

YpApp* ypGetApp(int which) { return which == 0 || which == 1 ? theApp.load() : nullptr; }

YpResult YpApp::terminateApplication() {
    std::lock_guard<std::mutex> lock(startMutex);
    if (theApp.load() != this) return kYpFailure;
    // Walks a copy, since deleteScene erases from scenes_. theApp is still set, so a scene can
    // reach the application while it ends.
    for (YpScene* scene : std::vector<YpScene*>(scenes_)) deleteScene(scene);
    theApp.store(nullptr);
    // The object must not be touched after this. startMutex is not a member, so the guard can
    // still release it.
    delete this;
    return kYpSuccess;
}

YpScene* YpApp::newScene(YpHostServices* host) {
    try {
        auto scene = std::make_unique<YpScene>();
        // A scene that fails to initialize is freed here and never enters the list.
        if (!scene->initialize(host)) return nullptr;
        std::lock_guard<std::recursive_mutex> lock(scenesMutex_);
        current_ = scene.get();
        scenes_.push_back(scene.release());
        return current_;
    } catch (...) {
        return nullptr;
    }
}

// Frees the scene even when it is not in the list. If it was current, the last one left takes
// over: with A, B and C listed and C current, deleting C makes B current, while deleting A leaves
// C.
YpResult YpApp::deleteScene(YpScene* scene) {
    std::lock_guard<std::recursive_mutex> lock(scenesMutex_);
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    if (it != scenes_.end()) scenes_.erase(it);
    if (current_ == scene) current_ = scenes_.empty() ? nullptr : scenes_.back();
    delete scene;
    return kYpSuccess;
}

YpScene* YpApp::getScene(int index) {
    std::lock_guard<std::recursive_mutex> lock(scenesMutex_);
    return index >= 0 && size_t(index) < scenes_.size() ? scenes_[size_t(index)] : nullptr;
}

YpScene* YpApp::getCurrentScene() {
    std::lock_guard<std::recursive_mutex> lock(scenesMutex_);
    return current_;
}

int YpApp::getNumScenes() {
    std::lock_guard<std::recursive_mutex> lock(scenesMutex_);
    return int(scenes_.size());
}

YpBuiltinTypes& YpApp::getBuiltinTypes() { return YpBuiltinTypes::instance(); }
YpTypeRegistry& YpApp::getTypeRegistry() { return YpTypeRegistry::instance(); }

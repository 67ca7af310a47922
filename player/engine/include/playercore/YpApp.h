#pragma once
// The engine's one application object: what a host starts once per process
// (startApplication) and through which it makes one scene per player
// instance. It owns the process-wide tables and services: the built-in node
// types, the fetch list, the native library table and the script languages.

#include <playercore/YpResult.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class KqrThreadManager;
class YpBuiltinTypes;
class YpFetchList;
class YpHostServices;
class YpLog;
class YpNativeLibraryTable;
class YpPrefs;
class YpScene;
class YpScriptLanguageManager;
class YpTeskManager;
class YpTypeRegistry;

// What the host hands to startApplication. The engine keeps it; the log's
// lines and the native-library folder come from it.
class YpHostInfo {
public:
    virtual ~YpHostInfo();
    // One finished log line (level 0 info .. 3 fatal); any thread.
    virtual void logLine(int level, const char* text) {}
    // The folder native node libraries load from; empty: the folder of the
    // engine's own library.
    virtual std::string nativeLibraryFolder() { return std::string(); }
};

class YpApp {
public:
    ~YpApp();
    YpApp(const YpApp&) = delete;
    YpApp& operator=(const YpApp&) = delete;

    // Application interface.
    YpResult terminateApplication();
    // A new scene for a player instance, now the current one; null on failure.
    YpScene* newScene(YpHostServices* host);
    YpResult deleteScene(YpScene* scene);
    YpScene* getScene(int index);
    YpScene* getCurrentScene();
    int getNumScenes();

    // Services.
    YpBuiltinTypes& getBuiltinTypes();
    YpTypeRegistry& getTypeRegistry();
    YpFetchList& getFetchList() { return *fetchList_; }
    // Null while the list is being destroyed.
    YpFetchList* findFetchList() { return fetchList_.get(); }
    KqrThreadManager* getThreadManager() { return threadManager_; }
    YpScriptLanguageManager& getScriptLanguageManager() { return *languages_; }
    YpNativeLibraryTable& getNativeLibraryTable() { return *libraries_; }
    YpHostInfo* getHostInfo() { return hostInfo_; }
    // The player preferences, read on first use.
    YpPrefs* getPrefs();
    // The renderer manager, made on first use: a program that draws nothing
    // needs no render back-end. No back-end key in the registry is fatal
    // 1640 (thrown), and the next call tries again.
    YpTeskManager* getTeskManager();

    // The running application, or null.
    static YpApp* instance();

private:
    friend YpApp* startApplication(YpHostInfo* hostInfo);
    YpApp();
    void createServices(YpHostInfo* hostInfo);
    void checkVersions();
    void cleanUp();
    static int logOutput(void* app, int level, const char* text);

    YpHostInfo* hostInfo_ = nullptr;
    std::unique_ptr<YpLog> log_;
    KqrThreadManager* threadManager_ = nullptr;
    std::unique_ptr<YpFetchList> fetchList_;
    std::unique_ptr<YpNativeLibraryTable> libraries_;
    std::unique_ptr<YpScriptLanguageManager> languages_;
    std::mutex renderMutex_;
    std::unique_ptr<YpPrefs> prefs_;
    std::unique_ptr<YpTeskManager> teskManager_;
    std::recursive_mutex scenesMutex_;
    std::vector<YpScene*> scenes_;
    YpScene* current_ = nullptr;
};

// Starts the engine once per process: the application, or null when
// start-up failed (a fatal message was shown).
YpApp* startApplication(YpHostInfo* hostInfo);
// 0: the application; 1: its services (the same object here); null before
// start, after termination or for another value.
YpApp* ypGetApp(int which);

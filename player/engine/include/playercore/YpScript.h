#pragma once
// The Script node: loads its code from the first URL of its url field that
// delivers a script (javascript:/vrmlscript: texts, script files, or Java
// classes through the host), sets up a language object with the node's
// fields and events, and hands it the events that arrive.

#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>
#include <playercore/YpSceneLoader.h>

#include <playerbase/YpTime.h>

#include <memory>
#include <mutex>
#include <string>

class YpScriptLanguage;

inline constexpr YpGuid kYpScriptGuid = ypNodeClassGuid(0x64);

class YpScript : public YpNode {
public:
    enum Flag : uint32_t {
        kEventsProcessedScheduled = 1,
        kInitialised = 2,
        kSetUpPending = 4,
        kReloadRequested = 8,
    };
    // Field indices of the built-in declarations.
    enum { kUrl = 0, kDirectOutput = 1, kMustEvaluate = 2 };
    // An eventInChanged index that asks for a reload.
    static constexpr int kReload = 0xFFFF;

    YpScript(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpScript() override;

    // The node factory.
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    // Remembers the creating loader (one more sub-load) and schedules the
    // first URL.
    void setExecutionContext(YpSceneLoader* loader) override;
    void initialize(YpExecutionContext* scene) override;
    const YpGuid& getTypeGuid() const override { return kYpScriptGuid; }
    int eventInChanged(int index) override;
    // Nodes in a Script's fields are not drawn by it: their changes stop
    // here (the fields may hold the Script itself or its ancestors).
    void childChanged(uint32_t, YpNode*) override {}

    int setLanguage(YpScriptLanguage* language, const char* url);
    int setScriptText(const char* text, int length);
    void tryNextURL();
    int scheduleLoad();
    // The base URL index of the language object, -1 without one.
    int getContextId() const;

    // A host language (Java) has its code (manager thread): the node sets it
    // up as it would a script text. Ignored for a language it no longer holds.
    void languageReady(YpScriptLanguage* language);
    // A host language could not load its code (manager thread): it is let go
    // and the next URL is tried. Ignored for a language the node no longer
    // holds.
    void languageFailed(YpScriptLanguage* language);

    YpScriptLanguage* getLanguage() const { return language_; }
    uint32_t getScriptFlags() const { return flags_; }
    int getUrlIndex() const { return urlIndex_; }

    // Lets the language object go; also when the world is released, since
    // the language may hold the Script (a field holding it) and so keep it.
    void releaseLanguage();

    // A fetched script file arrived (manager thread).
    void scriptFetched(int failed, const std::string& mimeType, const std::string& url,
                       const std::string& bytes);

private:
    class Call;
    class Sink;

    YpResult runAt(int level);
    void loadCurrentURL();
    bool loadJavascript(const char* text, int length, const char* url);
    void setUp();
    void loaderDone();
    const char* displayName() const;

    std::unique_ptr<YpPostCascadeCall> load_;
    std::unique_ptr<YpPostCascadeCall> reload_, setUp_, processed_;
    int baseUrlIndex_ = -1;
    int urlIndex_ = 0;
    YpScriptLanguage* language_ = nullptr;
    std::string text_;
    bool hasText_ = false;
    uint32_t flags_ = kSetUpPending;
    // The creating loader while it waits for this node's code.
    std::shared_ptr<YpSceneLoader::Link> loader_;
    YpTime lastStamp_;
};

// The application's script languages: the JavaScript interpreter's factory,
// loaded from the script library on first use.
class YpScriptLanguageManager {
public:
    // Kept for the JavaScript MIME types only.
    int registerLanguage(void* factory, const char* mimeType);
    // A JavaScript language object for the scene (released through its
    // release()), or null: warning 0x800005b9 when no interpreter loads.
    YpScriptLanguage* openJavascript(YpExecutionContext* scene);

private:
    std::mutex mutex_;
    void* factory_ = nullptr;
    bool tried_ = false;
};

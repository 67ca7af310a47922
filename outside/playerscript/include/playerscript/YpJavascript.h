#pragma once
// The JavaScript language of the player's Script nodes: one ScriptEngine per
// Script node, bounded by the player's preferences. The engine makes it
// through the library's procedure "createJavascript" and gives it back with
// release(); a language released during one of its own calls goes when that
// call returns.

#include <playerscript/ScriptEngine.h>

#include <playercore/YpScriptLanguage.h>

class YpExecutionContext;

class YpJavascript : public YpScriptLanguage {
public:
    // A language for the scene, with the limits the preferences give.
    static YpJavascript* open(YpExecutionContext* scene);
    // Memory limit "ScriptMemoryLimitMB" (1 to 1024, default 32) and time
    // budget "ScriptTimeBudgetMs" (1 to 600000, default 1000); values out of
    // range give the default.
    static ScriptHeap::Limits preferredLimits();

    YpJavascript(YpExecutionContext* scene, const ScriptHeap::Limits& limits);

    void release() override;
    void initialize() override;
    void shutdown() override;
    void processEvents(YpNodeFields* fields, const int* indices, int count) override;
    void eventsProcessed() override;
    void addField(YpNodeFields* fields, int index) override;
    void addEventOut(YpNodeFields* fields, int index) override;
    int setScript(const char* text, int length) override;

    ScriptEngine& getEngine() { return engine_; }

private:
    class Entry;
    ~YpJavascript() override;

    ScriptEngine engine_;
    bool released_ = false;
};

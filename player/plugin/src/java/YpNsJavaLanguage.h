#pragma once
// A Script node's language for a Java class: loads the class through the
// player's Java class loader (which fetches the bytes through the player),
// binds the script object to the node, and calls the script's methods when
// the engine asks. NpPluginInstance makes one for each ".class" URL.

#include "YpJavaLanguage.h"

#include <memory>

class NpPluginInstance;
class YpExecutionContext;
class YpNode;

class YpNsJavaLanguage : public YpJavaLanguage {
public:
    // What Java's threads reach through the language's id; it outlives the
    // language while a Java thread or a posted call still holds it.
    struct State;

    YpNsJavaLanguage(NpPluginInstance* instance, const char* url, YpExecutionContext* scene,
                     YpNode* script);
    ~YpNsJavaLanguage() override;

    // Loads the class: at once on a thread with Java, else on the browser
    // thread. A failure reaches the Script node on the manager thread.
    void start();

    void release() override;
    void initialize() override;
    void shutdown() override;
    void processEvents(YpNodeFields* fields, const int* indices, int count) override;
    void eventsProcessed() override;

    // Living Java languages that have reached their class loader.
    static int loadingCount();

private:
    std::shared_ptr<State> state_;
};

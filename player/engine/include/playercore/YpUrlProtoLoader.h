#pragma once
// Loads an EXTERNPROTO's definition: a native URN names a create procedure in
// the engine or a native library; any other URL is fetched with fallback and
// parsed as it arrives. The PROTO named by the delivered URL's fragment
// becomes the definition, on the Transaction Manager thread.

#include <playercore/YpFetch.h>
#include <playercore/YpProtoLoader.h>
#include <playercore/YpUrgentCall.h>

#include <mutex>

class YpUrlFetch;

class YpUrlProtoLoader : public YpProtoLoader, public YpFetchAuditor {
public:
    YpUrlProtoLoader(YpNodeType* declaration, YpExecutionContext* scene);
    ~YpUrlProtoLoader() override;

    // The factory the graph calls for every EXTERNPROTO that needs loading.
    static YpProtoLoader* make(YpNodeType* declaration, YpExecutionContext* scene);

    // 1 when the declaration is settled (native class, or no URL); 0 while
    // a fetch runs.
    int load(int baseUrlIndex) override;
    // Nonzero when the URL is a native URN whose procedure was found and
    // handed to the declaration.
    int resolveNative(const char* url);

    int fetchStarted(YpFetch* fetch) override;
    int fetchData(const char* bytes, int length, YpFetch* fetch) override;
    int fetchDone(int failed, YpFetch* fetch) override;
    int fetchAbandoned() override;

private:
    class Finish : public YpUrgentCall {
    public:
        explicit Finish(YpNodeType* declaration) : declaration_(declaration) {}
        YpResult run() override;

    private:
        YpNodeType* declaration_;
    };

    void loadFinished(YpFetch* fetch);

    std::recursive_mutex mutex_;
    YpParser* building_ = nullptr;  // the parser fed while a URL arrives
    YpUrlFetch* urlFetch_ = nullptr;
    Finish finish_;
};

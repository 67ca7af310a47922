#pragma once
// A URL list with fallback: tries the URLs of an MFString one after another,
// resolved against a base URL, until one is delivered and its client accepts
// it. Inline, EXTERNPROTO, createVrmlFromURL, loadURL and the media nodes
// read their URL fields through it.

#include <playercore/YpFetch.h>

#include <playerbase/YpRefCount.h>
#include <playerbase/YpString.h>

#include <mutex>
#include <vector>

class YpExecutionContext;

class YpUrlFetch : public YpFetchAuditor, public YpRefCount {
public:
    // The client hears the delivered URL's calls; baseUrlIndex < 0 resolves
    // against the scene's current base URL.
    YpUrlFetch(YpExecutionContext* scene, YpFetchAuditor* client, const YpString* urls, int count,
               const char* target, int baseUrlIndex);
    ~YpUrlFetch() override;

    // Starts with the first URL.
    void start();
    // Abandons the running URL: its fetch fails for every party sharing it.
    void stop();
    // The client goes away: stops and never calls it again.
    void close();

    int fetchStarted(YpFetch* fetch) override;
    int fetchData(const char* bytes, int length, YpFetch* fetch) override;
    int fetchDone(int failed, YpFetch* fetch) override;

    int getCurrentIndex() const;
    bool isExhausted() const;
    YpFetch* getCurrentFetch() const;

private:
    void next();
    void failCurrent(YpFetch* fetch);

    YpExecutionContext* scene_;
    YpFetchAuditor* client_;
    std::vector<YpString> urls_;
    YpString target_;
    int baseUrlIndex_;
    YpFetch* current_ = nullptr;
    int index_ = -1;
    bool exhausted_ = false;
    mutable std::recursive_mutex mutex_;
    bool closing_ = false;
};

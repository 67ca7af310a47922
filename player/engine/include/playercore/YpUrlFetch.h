#pragma once
// A URL list with fallback: tries the URLs of an MFString one after another,
// resolved against a base URL, until one is delivered and its client accepts
// it. Inline, EXTERNPROTO, createVrmlFromURL, loadURL and the media nodes
// read their URL fields through it.

#include <playercore/YpFetch.h>

#include <playerbase/YpRefCount.h>
#include <playerbase/YpString.h>

#include <memory>
#include <mutex>
#include <vector>

class YpExecutionContext;
class YpRunningCalls;

class YpUrlFetch : public YpFetchAuditor, public YpRefCount {
public:
    // The client hears the delivered URL's calls; baseUrlIndex < 0 resolves
    // against the scene's current base URL.
    YpUrlFetch(YpExecutionContext* scene, YpFetchAuditor* client, const YpString* urls, int count,
               const char* target, int baseUrlIndex);
    ~YpUrlFetch() override;

    // Starts with the first URL.
    void start();
    // Abandons the running URL: its fetch fails for every party sharing it
    // and no further URL is asked for.
    void stop();
    // The client goes away: stops, and once close returns no call of the
    // client runs or will run. A call running on another thread is waited
    // for, so the caller must not hold a lock that the client's calls take;
    // a client may close from inside its own call.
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
    // The client with its call noted, or null once closed; the caller holds
    // the mutex and calls the client after letting it go.
    YpFetchAuditor* enterClient();
    void leaveClient(YpFetchAuditor* client);

    YpExecutionContext* scene_;
    YpFetchAuditor* client_;
    std::vector<YpString> urls_;
    YpString target_;
    int baseUrlIndex_;
    YpFetch* current_ = nullptr;
    YpString asked_;  // the resolved URL of the running entry
    int index_ = -1;
    bool waiting_ = false;  // a URL was asked for and has not ended
    bool exhausted_ = false;
    // Guards the fields above; nothing outside the list is called under it.
    mutable std::recursive_mutex mutex_;
    bool closing_ = false;
    std::unique_ptr<YpRunningCalls> calls_;
};

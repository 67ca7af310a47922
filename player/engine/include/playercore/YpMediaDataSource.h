#pragma once
// How the media core reads a media node's url list: the URLs are fetched one
// after another, the node hears each fetch first-hand, and the media core is
// handed the local file of the URL that arrived. The core asks from its own
// threads; the fetch callbacks come on the host's.

#include <playercore/YpFetch.h>

#include <mediacore/MvDataSource.h>

#include <playerbase/YpRefCount.h>

#include <condition_variable>
#include <mutex>
#include <string>

class YpExecutionContext;
class YpUrlFetch;

class YpMediaDataSource : public MvPullDataSource, public YpFetchAuditor, public YpRefCount {
public:
    // The node's auditor hears the fetches of the list; baseUrlIndex < 0
    // resolves against the scene's current base URL.
    YpMediaDataSource(const YpString* urls, int count, YpExecutionContext* scene,
                      YpFetchAuditor* node, int baseUrlIndex);
    ~YpMediaDataSource() override;
    YpMediaDataSource(const YpMediaDataSource&) = delete;
    YpMediaDataSource& operator=(const YpMediaDataSource&) = delete;

    // Transfer control: start fetches the first URL, stop abandons a running
    // fetch.
    int connect() override { return 1; }
    int close() override { return 1; }
    int start() override;
    int stop() override;
    // The node goes away: the list stops and never calls it again; a call
    // already under way is waited for (the node makes it return first).
    void detachNode();
    // The index of the URL being fetched, -1 when none runs.
    int getCurrentIndex() const;

    // For the media core (any thread).
    std::string getURL() override;
    std::string getContentName() override;
    int dataAvailable() override;
    int64_t getPosition() override { return 0; }
    int setPosition(int64_t) override { return 1; }
    int read(void*, long* length) override {
        if (length) *length = 0;
        return 0;
    }
    std::string getLocalFileName() override;

    // The list's calls, passed on to the node.
    int fetchStarted(YpFetch* fetch) override;
    int fetchData(const char* bytes, int length, YpFetch* fetch) override;
    int fetchDone(int failed, YpFetch* fetch) override;
    int fetchAbandoned() override;

private:
    // The node with a call counted, null once detached; release with
    // endCall.
    YpFetchAuditor* beginCall();
    void endCall();
    void dropFile();

    YpUrlFetch* urlFetch_ = nullptr;  // referenced
    mutable std::mutex mutex_;
    std::condition_variable callsDone_;
    YpFetchAuditor* node_;
    int calls_ = 0;
    YpFetch* file_ = nullptr;  // referenced while kept
    bool haveFile_ = false;
    std::string localPath_;
    std::string mimeType_;
    std::string url_;
};

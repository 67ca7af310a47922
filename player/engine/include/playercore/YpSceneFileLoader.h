#pragma once
// Turns VRML97 text into parsed root nodes for the initial world,
// createVrmlFromString, createVrmlFromURL and the Inline node. Fetched bytes
// go to the parser as they arrive; the completion runs on the Transaction
// Manager thread and tells the owner once every sub-load (EXTERNPROTO
// definitions, Script code) has ended.

#include <playercore/YpFetch.h>
#include <playercore/YpPostCascadeCall.h>
#include <playercore/YpSceneLoader.h>

#include <playerbase/YpString.h>

#include <atomic>
#include <memory>
#include <mutex>

class YpExecutionContext;
class YpNode;
class YpParser;
class YpUrlFetch;

class YpSceneFileLoader : public YpSceneLoader, public YpFetchAuditor {
public:
    // Receives the loader when everything has ended; it deletes the loader.
    class Owner {
    public:
        virtual ~Owner();
        virtual void loaderDone(YpSceneFileLoader* loader) = 0;
    };

    YpSceneFileLoader(YpExecutionContext* scene, Owner* owner);
    ~YpSceneFileLoader() override;

    // The initial world: a listed fetch opened as "model/vrml"; null when
    // none can be made.
    YpFetch* loadInitialWorld(const char* url);
    // createVrmlFromString: parses the text and instances it, waiting (nested
    // run) for its sub-loads. Nonzero on success; manager thread.
    int loadString(const char* text);
    // createVrmlFromURL and Inline: the URLs with fallback.
    void load(const YpString* urls, int count, int baseUrlIndex);

    // The parsed roots (the parser's), none without a parse.
    int getNumRoots() const;
    YpNode* getRoot(int index) const;
    const YpString& getDeliveredURL() const { return deliveredUrl_; }
    YpFetch* getFetch() const;
    bool failed() const { return !parser_; }

    // Loads started with load() whose owner has not yet taken the world:
    // a first frame waits for these as for running fetches.
    static int loadsInFlight();

    void addSubLoad() override;
    void subLoadDone() override;
    int getPending() const { return pending_.load(); }

    int fetchStarted(YpFetch* fetch) override;
    int fetchData(const char* bytes, int length, YpFetch* fetch) override;
    int fetchDone(int failed, YpFetch* fetch) override;
    int fetchAbandoned() override;

private:
    class Call;

    void postCompletion();
    void complete();
    void tellOwner();
    void postOwner();
    void dropParser();

    YpExecutionContext* scene_;
    Owner* owner_;
    std::recursive_mutex mutex_;
    std::unique_ptr<YpParser> parser_;
    long long consumed_ = 0;
    std::atomic<int> pending_{0};
    YpUrlFetch* urlFetch_ = nullptr;
    YpFetch* fetch_ = nullptr;
    int baseUrlIndex_ = -1;
    YpString deliveredUrl_;
    bool nested_ = false;
    bool completed_ = false;
    bool ownerTold_ = false;
    std::unique_ptr<YpPostCascadeCall> completion_;
    std::atomic<bool> ownerPosted_{false};
    // Set while this loader counts in loadsInFlight.
    std::shared_ptr<std::atomic<bool>> inFlight_ = std::make_shared<std::atomic<bool>>(false);
    // Cleared by the destructor: a posted owner call finds it gone.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

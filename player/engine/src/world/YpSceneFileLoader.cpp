#include <playercore/YpSceneFileLoader.h>

#include "WorldCall.h"
#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpNode.h>
#include <playercore/YpParser.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpUrlFetch.h>

#include <cstring>
#include <functional>
#include <new>

class YpSceneFileLoader::Call : public YpPostCascadeCall {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    YpResult run(int) override {
        fn_();
        return kYpSuccess;
    }

private:
    std::function<void()> fn_;
};

YpSceneFileLoader::Owner::~Owner() = default;

namespace {

std::atomic<int> ypLoadsRunning{0};

void ypEndLoad(std::atomic<bool>& inFlight) {
    if (inFlight.exchange(false)) --ypLoadsRunning;
}

}  // namespace

int YpSceneFileLoader::loadsInFlight() { return ypLoadsRunning.load(); }

YpSceneFileLoader::YpSceneFileLoader(YpExecutionContext* scene, Owner* owner)
    : scene_(scene), owner_(owner) {
    completion_ = std::make_unique<Call>([this] { complete(); });
}

YpSceneFileLoader::~YpSceneFileLoader() {
    ypEndLoad(*inFlight_);
    // Nodes of the parse dropped below end their sub-loads as they go.
    detachSubLoads();
    alive_->store(false);
    // Fetches first: a delivery still running may post the completion.
    if (urlFetch_) {
        urlFetch_->close();
        urlFetch_->unref();
    }
    if (fetch_) fetch_->forget(this);
    completion_.reset();
    if (nested_ && scene_ && scene_->getTransactionManager())
        scene_->getTransactionManager()->clearPendingFlag();
}

YpFetch* YpSceneFileLoader::loadInitialWorld(const char* url) {
    YpApp* app = YpApp::instance();
    if (!app || !url) {
        worldError(0xC00004C5, "Unable to create initial scene.");
        return nullptr;
    }
    auto* fetch = new (std::nothrow) YpFetch(url, "", this);
    if (!fetch) {
        worldError(0xC00004C5, "Unable to create initial scene.");
        return nullptr;
    }
    fetch_ = fetch;
    app->getFetchList().add(fetch);
    fetch->attach(scene_ ? scene_->getHostServices() : nullptr, this);
    // Whatever the host announced: a transfer without a VRML header fails.
    fetch->open("model/vrml");
    return fetch;
}

void YpSceneFileLoader::load(const YpString* urls, int count, int baseUrlIndex) {
    if (!inFlight_->exchange(true)) ++ypLoadsRunning;
    YpUrlFetch* list = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        urlFetch_ = new YpUrlFetch(scene_, this, urls, count, "", baseUrlIndex);
        urlFetch_->ref();
        list = urlFetch_;
        list->ref();
    }
    // Started without the lock: a shared fetch replays to this loader under
    // the fetch's own lock, which the start takes too.
    list->start();
    list->unref();
    // An empty list never calls back: there is nothing to wait for.
    if (count <= 0) postCompletion();
}

int YpSceneFileLoader::loadString(const char* text) {
    parser_.reset(new (std::nothrow) YpParser(scene_));
    if (!parser_) {
        worldError(0xC000057F, "Cannot allocate memory to parse string in CreateVrmlFromString");
        return 0;
    }
    static const char kHeader[] = "#VRML V2.0 utf8\n\n";
    int r = parser_->consume(kHeader, int(sizeof kHeader - 1));
    if (r == YpParser::kNeedMore && text) r = parser_->consume(text, int(std::strlen(text)));
    if (r == YpParser::kNeedMore || r == YpParser::kComplete) r = parser_->consume(nullptr, -1);
    if (r != YpParser::kNeedMore && r != YpParser::kComplete) {
        parser_->report(r);
        dropParser();
        return 0;
    }
    if (parser_->getErrorCount() > 0) {
        dropParser();
        return 0;
    }
    complete();
    if (pending_.load() == 0) return 1;
    YpTransactionManager* manager = scene_ ? scene_->getTransactionManager() : nullptr;
    if (!manager) return 0;
    nested_ = true;
    const YpResult run = manager->runNested();
    nested_ = false;
    return !ypFailed(run) && pending_.load() == 0;
}

int YpSceneFileLoader::getNumRoots() const { return parser_ ? parser_->getRoots().getCount() : 0; }

YpNode* YpSceneFileLoader::getRoot(int index) const {
    if (!parser_ || index < 0 || index >= parser_->getRoots().getCount()) return nullptr;
    return parser_->getRoots().get1Value(index);
}

YpFetch* YpSceneFileLoader::getFetch() const {
    return urlFetch_ ? urlFetch_->getCurrentFetch() : fetch_;
}

void YpSceneFileLoader::addSubLoad() { ++pending_; }

void YpSceneFileLoader::subLoadDone() {
    if (pending_.load() <= 0 || --pending_ > 0) return;
    if (nested_ && scene_ && scene_->getTransactionManager())
        scene_->getTransactionManager()->clearPendingFlag();
    if (completed_) postOwner();
}

// Only a failed parse is dropped: what it read goes, also a Script whose
// fields hold itself or its ancestors.
void YpSceneFileLoader::dropParser() {
    if (!parser_) return;
    AuditedMFNode& roots = parser_->getRoots();
    YpNode::releaseScriptFields(static_cast<YpNode* const*>(roots.getData()), roots.getCount());
    parser_.reset();
}

void YpSceneFileLoader::postCompletion() {
    YpTransactionManager* manager = scene_ ? scene_->getTransactionManager() : nullptr;
    completion_->scheduleAt(manager, 14);
}

int YpSceneFileLoader::fetchStarted(YpFetch* fetch) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    parser_.reset(new (std::nothrow) YpParser(scene_));
    if (!parser_) {
        worldError(0xC000060A, "Cannot allocate memory to parse file");
        postCompletion();
        return 0;
    }
    baseUrlIndex_ = scene_ ? scene_->addBaseURL(fetch->getURL().getString()) : -1;
    consumed_ = 0;
    return 1;
}

int YpSceneFileLoader::fetchData(const char* bytes, int length, YpFetch* fetch) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!bytes || length < 0) {
        worldError(0xC00004B2, "Error opening file %s", fetch->getURL().getString());
        return 0;
    }
    if (!parser_) return 0;
    const int r = parser_->consume(bytes, length);
    consumed_ += length;
    if (r == YpParser::kNeedMore || r == YpParser::kComplete) return 1;
    parser_->report(r);
    dropParser();
    return 0;
}

int YpSceneFileLoader::fetchDone(int failed, YpFetch* fetch) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!failed && parser_) {
        const int r = parser_->consume(nullptr, -1);
        if (r == YpParser::kNeedMore || r == YpParser::kComplete) {
            deliveredUrl_ = fetch->getURL();
            postCompletion();
            return 1;
        }
        parser_->report(r);
    }
    dropParser();
    // The initial world has no list to fall back on: it completes empty.
    if (!urlFetch_) postCompletion();
    return 0;
}

int YpSceneFileLoader::fetchAbandoned() {
    // No URL of the list delivered a world: the owner still hears of it.
    postCompletion();
    return 1;
}

// Instances the parsed roots; the owner hears once no sub-load is pending.
void YpSceneFileLoader::complete() {
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (parser_) {
        if (baseUrlIndex_ >= 0 && scene_) scene_->setBaseURLIndex(baseUrlIndex_);
        AuditedMFNode& roots = parser_->getRoots();
        for (int i = 0; i < roots.getCount(); ++i)
            if (YpNode* n = roots.get1Value(i)) n->instantiateChildren(scene_, this);
    }
    completed_ = true;
    lock.unlock();
    if (pending_.load() == 0) postOwner();
}

void YpSceneFileLoader::postOwner() {
    YpTransactionManager* manager = scene_ ? scene_->getTransactionManager() : nullptr;
    if (!owner_ || !manager) {
        ypEndLoad(*inFlight_);
        return;
    }
    if (ownerPosted_.exchange(true)) return;
    // A transaction of its own: the owner deletes the loader. A loader
    // deleted before it runs (an Inline given a new url) is not called.
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    WorldCall::submit(manager, 0, 14, [this, alive] {
        if (alive->load()) tellOwner();
    });
}

void YpSceneFileLoader::tellOwner() {
    if (ownerTold_ || !owner_) return;
    ownerTold_ = true;
    // The owner usually deletes the loader: the flag outlives it. The load
    // counts until the owner has set up what it brought.
    std::shared_ptr<std::atomic<bool>> inFlight = inFlight_;
    owner_->loaderDone(this);
    ypEndLoad(*inFlight);
}

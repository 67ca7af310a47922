/*
 * Tries the URLs of a list in order until the client accepts one. next() resolves a URL and
 * requests it from the fetch list with this object as auditor; the fetch then comes back through
 * fetchStarted(), fetchData() and fetchDone(), which pass it to the client. A failed or refused
 * fetch leads back to next(), and after the last URL the client gets fetchAbandoned(). mutex_
 * guards the position and the waiting state, and is released before client calls and requests. An
 * owner whose client may go away calls close() before dropping its reference.
 */
#include <playercore/YpUrlFetch.h>

#include "RunningCalls.h"
#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetchList.h>

namespace {

// Holds a reference on the list for the length of one call.
class Hold {
public:
    explicit Hold(YpRefCount* r) : r_(r) { r_->ref(); }
    ~Hold() { r_->unref(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    YpRefCount* r_;
};

// Null when there is no application. next() then treats the list as used up, while stop() and
// failCurrent() do nothing.
YpFetchList* fetchList() {
    YpApp* app = YpApp::instance();
    return app ? app->findFetchList() : nullptr;
}

}  // namespace

YpUrlFetch::YpUrlFetch(YpExecutionContext* scene, YpFetchAuditor* client, const YpString* urls,
                       int count, const char* target, int baseUrlIndex)
    : scene_(scene),
      client_(client),
      target_(target ? target : ""),
      baseUrlIndex_(baseUrlIndex),
      calls_(std::make_unique<YpRunningCalls>()) {
    for (int i = 0; urls && i < count; ++i) urls_.push_back(urls[i]);
}

YpUrlFetch::~YpUrlFetch() { closing_ = true; }

// The caller holds mutex_, so close() cannot clear client_ between the test and the entry in
// calls_. A non-null result must be paired with leaveClient(); null means the client may no longer
// be called.
YpFetchAuditor* YpUrlFetch::enterClient() {
    if (closing_ || !client_) return nullptr;
    calls_->enter(client_);
    return client_;
}

void YpUrlFetch::leaveClient(YpFetchAuditor* client) { calls_->leave(client); }

void YpUrlFetch::start() {
    // Keeps this object alive if a callback drops the last outside reference. It is declared
    // before the lock, so mutex_ is unlocked before the reference goes.
    Hold hold(this);
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (closing_) return;
        exhausted_ = false;
    }
    next();
}

// Asks for the next URL of the list; when none is left the client hears
// that the list is used up. Runs outside the lock: a fetch that ends at once
// (data:, urn:) calls back and moves the list on inside the request.
void YpUrlFetch::next() {
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    for (;;) {
        if (closing_) return;
        // Advancing comes first, so an index of -1 stands before the first URL. With two URLs, a
        // failure at 0 leads to 1, and a failure there gives 2, which ends the loop.
        ++index_;
        if (index_ >= int(urls_.size())) break;
        YpString resolved;
        const int base = baseUrlIndex_ < 0 ? -1 : baseUrlIndex_;
        // A URL that cannot be resolved (no base) fails; the next is tried.
        // Without a scheme the URL had no base to resolve against.
        if (!scene_ || !scene_->resolveURL(urls_[size_t(index_)].getString(), resolved, base) ||
            resolved.find(':') < 0)
            continue;
        if (index_ > 0 && urls_.size() > 1) worldInfo(0x4000068B, "Trying next URL in list.");
        YpFetchList* list = fetchList();
        if (!list) break;
        // Both are set before the request, since a fetch that ends inside it would otherwise find
        // waiting_ false and be dropped by fetchDone(). asked_ keeps the resolved form because
        // stop() cancels by that string.
        asked_ = resolved;
        waiting_ = true;
        lock.unlock();
        list->request(resolved.getString(), target_.getString(), scene_->getHostServices(), this);
        return;
    }
    // An empty list reports nothing, and exhausted_ limits the report to one until start() clears
    // it. Index -1 lets a later start() begin again at the first URL.
    if (urls_.empty() || exhausted_) return;
    exhausted_ = true;
    index_ = -1;
    YpFetchAuditor* client = enterClient();
    lock.unlock();
    if (!client) return;
    const int answer = client->fetchAbandoned();
    leaveClient(client);
    if (urls_.size() > 1 && answer)
        worldInfo(0x400004BB, "Unable to fetch any of the specified URL files.");
}

void YpUrlFetch::stop() {
    Hold hold(this);
    YpString running;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (closing_) return;
        // The cancelled fetch's end reaches a list that waits for nothing:
        // it asks for no further URL.
        if (waiting_) running = asked_;
        waiting_ = false;
        current_ = nullptr;
        index_ = -1;
    }
    // Empty when no fetch was being waited for, so there is nothing to cancel.
    if (running.isEmpty() || !scene_) return;
    if (YpFetchList* list = fetchList())
        list->cancel(scene_->getHostServices(), running.getString());
}

void YpUrlFetch::close() {
    // Must come before closing_ is set, because stop() returns early on a closing object and the
    // running fetch would not be cancelled.
    stop();
    YpFetchAuditor* client = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        closing_ = true;
        client = client_;
        client_ = nullptr;
    }
    // Clearing client_ under the lock bars new entries, and calls already inside were entered in
    // calls_ under the same lock. The wait runs without mutex_, so client code on another thread
    // can still call into this object.
    if (client) calls_->waitForOthers(client);
}

void YpUrlFetch::failCurrent(YpFetch* fetch) {
    if (YpFetchList* list = fetchList())
        list->failFetch(scene_ ? scene_->getHostServices() : nullptr, fetch);
}

int YpUrlFetch::fetchStarted(YpFetch* fetch) {
    Hold hold(this);
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (!waiting_) return 0;
    YpFetchAuditor* client = enterClient();
    if (!client) return 0;
    current_ = fetch;
    lock.unlock();
    const int answer = client->fetchStarted(fetch);
    leaveClient(client);
    if (!answer) {
        lock.lock();
        // The lock was released during the client call, so another fetch may have become current
        // by now. waiting_ stays true, so the failed end of this fetch still moves the list on.
        if (current_ == fetch) current_ = nullptr;
        lock.unlock();
        failCurrent(fetch);
    }
    return answer;
}

int YpUrlFetch::fetchData(const char* bytes, int length, YpFetch* fetch) {
    Hold hold(this);
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (!waiting_) return 0;
    YpFetchAuditor* client = enterClient();
    if (!client) return 0;
    lock.unlock();
    const int answer = client->fetchData(bytes, length, fetch);
    leaveClient(client);
    if (answer) return 1;
    lock.lock();
    if (current_ == fetch) current_ = nullptr;
    lock.unlock();
    failCurrent(fetch);
    return 0;
}

int YpUrlFetch::fetchDone(int failed, YpFetch* fetch) {
    Hold hold(this);
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (closing_ || !waiting_) return 0;
    waiting_ = false;
    current_ = nullptr;
    if (failed) {
        lock.unlock();
        next();
        return 0;
    }
    YpFetchAuditor* client = enterClient();
    lock.unlock();
    const int accepted = client->fetchDone(0, fetch);
    leaveClient(client);
    lock.lock();
    // The client call ran unlocked and close() may have come in between; then no further URL is
    // asked for.
    if (closing_) return accepted;
    if (accepted) {
        // Accepted, so a later start() begins at the first URL again. A refusal is handled like a
        // failed fetch and tries the next one.
        index_ = -1;
        return 1;
    }
    lock.unlock();
    next();
    return 0;
}

int YpUrlFetch::getCurrentIndex() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return index_;
}

bool YpUrlFetch::isExhausted() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return exhausted_;
}

YpFetch* YpUrlFetch::getCurrentFetch() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return current_;
}

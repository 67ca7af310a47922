/*
 * Calls clients back after a field they watch has sent. fieldSent only queues the matching entries
 * and posts one transaction; fireQueued later runs their callbacks, without the lock, so a
 * callback may add or remove observers. The mutex guards both lists, the flags and the id now
 * firing, through which remove and clear wait for a running callback.
 */
#include <playercore/YpEventObservers.h>

#include "WorldCall.h"

#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>

#include <utility>

// Shared by the list, the queue and a running batch, so an entry removed in the middle of a batch
// stays valid until the batch lets go of it.
struct YpEventObservers::Entry {
    Entry(uint64_t i, YpNode* n, YpField* f, Callback c)
        : id(i), node(n), field(f), callback(std::move(c)) {
        node->ref();
    }
    // Runs on whichever thread lets go last: never under the observers' lock.
    ~Entry() { node->unref(); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    uint64_t id;
    YpNode* node;
    YpField* field;
    Callback callback;
    bool live = true;
    // Keeps an entry from being queued twice: three sends before the flush give one callback.
    bool queued = false;
};

YpEventObservers::YpEventObservers(YpTransactionManager* manager) : manager_(manager) {}

YpEventObservers::~YpEventObservers() { clear(); }

// Returns the id that remove takes, or 0 when nothing was added.
uint64_t YpEventObservers::add(YpNode* node, int index, Callback callback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (cleared_) return 0;
    }
    YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
    if (!block || index < 0 || index >= block->getNumFields() || !callback) return 0;
    YpField* field = block->getField(index);
    if (!field) return 0;
    auto entry = std::make_shared<Entry>(0, node, field, std::move(callback));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Tested again because clear() may have run since the first test. The entry outlives this
        // block, so its node is released after the lock.
        if (cleared_) return 0;
        entry->id = nextId_++;
        entries_.push_back(entry);
    }
    YpNodeFields::setObserved(block, index, 1);
    return entry->id;
}

void YpEventObservers::remove(uint64_t id) {
    std::shared_ptr<Entry> gone;
    std::unique_lock<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if ((*it)->id == id) {
            gone = std::move(*it);
            entries_.erase(it);
            break;
        }
    if (!gone) return;
    gone->live = false;
    // On the manager's thread the caller may be the callback itself, which would wait for its own
    // end forever.
    if (!manager_ || !manager_->isManagerThread()) idle_.wait(lock, [&] { return firing_ != id; });
    lock.unlock();
    gone.reset();
}

void YpEventObservers::fieldSent(YpField* field) {
    bool submit = false;
    YpTransactionManager* manager;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        manager = manager_;
        for (const std::shared_ptr<Entry>& e : entries_)
            if (e->field == field && !e->queued) {
                e->queued = true;
                queued_.push_back(e);
            }
        // One posted flush serves every entry queued before it runs.
        if (!queued_.empty() && !flushPending_) submit = flushPending_ = true;
    }
    if (!submit) return;
    // Level 3: after the running cascade, before the next outside call.
    const YpResult r = WorldCall::submit(manager, 0, 3, [this] { fireQueued(); });
    if (ypFailed(r)) {
        // Declared before the lock, so the entries are released after it. With their flags
        // cleared, a later send can queue them again.
        std::vector<std::shared_ptr<Entry>> dropped;
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::shared_ptr<Entry>& e : queued_) e->queued = false;
        dropped.swap(queued_);
        flushPending_ = false;
    }
}

void YpEventObservers::fireQueued() {
    std::vector<std::shared_ptr<Entry>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queued_);
        flushPending_ = false;
    }
    for (const std::shared_ptr<Entry>& e : batch) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared before the callback, so a send made from inside it queues the entry once
            // more.
            e->queued = false;
            if (!e->live) continue;
            // Set under the same lock as the live test: remove either stops the call or sees its
            // id and waits.
            firing_ = e->id;
        }
        e->callback();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            firing_ = 0;
        }
        idle_.notify_all();
    }
}

void YpEventObservers::clear() {
    std::vector<std::shared_ptr<Entry>> gone, queued;
    std::unique_lock<std::mutex> lock(mutex_);
    // From here on add refuses, so no entry can slip in while the wait below has the lock
    // released.
    cleared_ = true;
    gone.swap(entries_);
    for (const std::shared_ptr<Entry>& e : gone) e->live = false;
    for (const std::shared_ptr<Entry>& e : queued_) e->queued = false;
    queued.swap(queued_);
    if (!manager_ || !manager_->isManagerThread()) idle_.wait(lock, [&] { return firing_ == 0; });
    // Clients may hold this object past the manager's end: they must not
    // reach it.
    manager_ = nullptr;
    lock.unlock();
}

int YpEventObservers::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(entries_.size());
}

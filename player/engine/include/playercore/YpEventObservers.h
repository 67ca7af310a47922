#pragma once
// Clients outside the engine (the external-authoring servers) watching the
// eventOuts of a scene's nodes. An event of a watched field queues its
// observers; they are called on the Transaction Manager thread once the
// cascade that sent it has finished, each at most once per cascade, so they
// see the field's final value and may start scene calls of their own.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class YpField;
class YpNode;
class YpTransactionManager;

class YpEventObservers {
public:
    using Callback = std::function<void()>;

    explicit YpEventObservers(YpTransactionManager* manager);
    ~YpEventObservers();
    YpEventObservers(const YpEventObservers&) = delete;
    YpEventObservers& operator=(const YpEventObservers&) = delete;

    // Manager thread: watches field `index` of `node` (referenced while it is
    // watched) and marks the field observed. The observer's id, or 0 when the
    // node has no such field or the observers were cleared.
    uint64_t add(YpNode* node, int index, Callback callback);
    // Any thread: the observer is not called again. When it is being called
    // on another thread, waits until that call has returned; from inside a
    // call (manager thread) it returns at once. Unknown ids are ignored.
    void remove(uint64_t id);
    // Manager thread, from the cascade: `field` sent an event.
    void fieldSent(YpField* field);
    // Drops every observer (waiting for one being called on another thread)
    // and refuses later ones: the scene is shutting down.
    void clear();
    int count() const;

private:
    struct Entry;
    void fireQueued();

    YpTransactionManager* manager_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Entry>> queued_;
    uint64_t nextId_ = 1;
    uint64_t firing_ = 0;  // the id being called, 0 for none
    bool flushPending_ = false;
    bool cleared_ = false;
};

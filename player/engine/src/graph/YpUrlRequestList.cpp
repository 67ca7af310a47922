/*
 * Queues url requests as transactions and remembers the ones that have not yet run, so they can be
 * aborted when the list goes away. post adds a request to pending_ and submits it; execute takes
 * it off again and passes its stored arguments to handle. The list owns one reference per pending
 * request, and whoever removes the entry under the mutex drops it.
 */
#include <playercore/YpUrlRequestList.h>

#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <algorithm>

class YpUrlRequestList::Request : public YpTransaction {
public:
    Request(YpUrlRequestList* list, YpTransactionManager* manager, int a, int b, const char* url,
            int parameter, const char* target)
        : list_(list),
          manager_(manager),
          a_(a),
          b_(b),
          url_(url ? url : ""),
          parameter_(parameter),
          target_(target ? target : "") {}

    YpResult execute() override {
        // The request leaves the list before handle runs, so getNumPending no longer counts it and
        // abortAll no longer sees it.
        YpUrlRequestList* list = list_;
        list->finished(this);
        return list->handle(a_, b_, url_, parameter_, target_);
    }
    YpTransactionManager* manager() const { return manager_; }

private:
    YpUrlRequestList* list_;
    YpTransactionManager* manager_;
    int a_, b_;
    std::string url_;
    int parameter_;
    std::string target_;
};

YpUrlRequestList::YpUrlRequestList() = default;

YpUrlRequestList::~YpUrlRequestList() { abortAll(); }

void YpUrlRequestList::abortAll() {
    std::vector<Request*> requests;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the list in one step and lets abort run without the mutex. A request
        // finishing meanwhile finds no entry in finished and returns, so the list's reference is
        // dropped once.
        requests.swap(pending_);
    }
    for (Request* r : requests) {
        r->manager()->abort(r);
        r->unref();  // the list's reference
    }
}

int YpUrlRequestList::getNumPending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(pending_.size());
}

// A request runs: it leaves the list, which drops its reference (the queue
// keeps one while it runs).
void YpUrlRequestList::finished(Request* request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find(pending_.begin(), pending_.end(), request);
        if (it == pending_.end()) return;
        pending_.erase(it);
    }
    request->unref();
}

YpResult YpUrlRequestList::post(YpTransactionManager* manager, int a, int b, const char* url,
                                int parameter, const char* target) {
    if (!manager) return kYpFailure;
    auto* request = new Request(this, manager, a, b, url, parameter, target);
    request->ref();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Listed before submit, because the request may run on another thread before submit
        // returns, and finished must find it then.
        pending_.push_back(request);
    }
    // After a successful submit the request may already be gone, so it is not touched again.
    if (ypFailed(manager->submit(request, 0, 9))) {
        finished(request);
        return kYpFailure;
    }
    return kYpScheduled;
}

/*
 * Carries one URL from start to end and reports to its handler. run() picks a source, which calls
 * openStream, then deliver for the data, and fail for trouble; finish() then closes the stream,
 * notifies the handler and releases waiters. The first recorded failure decides the outcome.
 * cancel() may come from another thread: it sets a flag that is tested between steps, and uses the
 * waker or the hook to reach a transfer that is polling or still queued.
 */
#include <webfetch/FetchUrl.h>
#include <webfetch/Transfer.h>

#include "Sources.h"

#include <algorithm>
#include <cstdio>

namespace webfetch {

namespace {
// Largest block a handler gets in one write.
constexpr size_t kBlock = 64 * 1024;
}  // namespace

Transfer::Transfer(const std::string& url, TransferHandler* handler, void* notifyData,
                   const FetchOptions& options)
    : url_(url), handler_(handler), notifyData_(notifyData), options_(options) {}

Transfer::~Transfer() = default;

void Transfer::cancel() {
    // Set before waking, so that a poll that returns finds the flag already up.
    cancelled_ = true;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (wake_) wake_(wakeData_);
        hook = cancelHook_;
    }
    // Outside our lock: the hook takes the Fetcher's.
    if (hook) hook();
}

bool Transfer::wait(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto isDone = [this] { return done_; };
    // Adding the largest duration to the current time would overflow inside wait_for, so this
    // value means waiting without limit.
    if (timeout == std::chrono::milliseconds::max()) {
        finished_.wait(lock, isDone);
        return true;
    }
    return finished_.wait_for(lock, timeout, isDone);
}

bool Transfer::done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void Transfer::run() {
    if (started_.exchange(true)) {
        std::fprintf(stderr, "webfetch::Transfer::run: '%s' runs already\n", url_.c_str());
        return;
    }
    // A transfer failed beforehand, as Fetcher::start does without a thread, skips the source but
    // still gets its final notice.
    if (!failed_) runSource();
    finish();
}

// Picks the source by scheme; a URL no source takes fails at once.
void Transfer::runSource() {
    if (url_.empty()) return fail(Reason::NetworkError, "empty URL");
    if (cancelled_) return fail(Reason::UserBreak, "cancelled");
    switch (FetchUrl::scheme(url_)) {
        case FetchUrl::Scheme::LocalPath:
        case FetchUrl::Scheme::File: return FileSource::run(*this);
        case FetchUrl::Scheme::Data: return DataSource::run(*this);
        case FetchUrl::Scheme::Http:
        case FetchUrl::Scheme::Https: return HttpSource::run(*this);
        case FetchUrl::Scheme::Other: break;
    }
    fail(Reason::NetworkError, "unsupported URL scheme '" + FetchUrl::schemeName(url_) + "'");
}

// Ends the stream and the request, then lets waiters go.
void Transfer::finish() {
    // Catches a cancel that came after the source's last check.
    if (!failed_ && cancelled_) fail(Reason::UserBreak, "cancelled");
    if (streamOpen_) handler_->destroyStream(*this, reason_);
    streamOpen_ = false;
    handler_->urlNotify(*this, reason_);
    std::lock_guard<std::mutex> lock(mutex_);
    // Set after the handler's last call, so whoever returns from wait() knows the callbacks are
    // over. The handler is called without the mutex and may use done() or cancel().
    done_ = true;
    wake_ = nullptr;
    finished_.notify_all();
}

bool Transfer::openStream(const StreamInfo& info) {
    if (failed_) return false;
    if (cancelled_) {
        fail(Reason::UserBreak, "cancelled");
        return false;
    }
    finalUrl_ = info.finalUrl.empty() ? url_ : info.finalUrl;
    mimeType_ = info.mimeType;
    length_ = info.length;
    lastModified_ = info.lastModified;
    status_ = info.status;
    // An unknown length is -1 and passes; deliver() applies the cap to those streams.
    if (length_ > options_.maxBytes) {
        failSizeCap();
        return false;
    }
    if (!handler_->newStream(*this)) {
        fail(Reason::UserBreak, "the stream was refused");
        return false;
    }
    streamOpen_ = true;
    return true;
}

bool Transfer::deliver(const char* bytes, size_t length) {
    while (length > 0) {
        if (failed_) return false;
        if (cancelled_) {
            fail(Reason::UserBreak, "cancelled");
            return false;
        }
        size_t n = std::min(length, kBlock);
        // Tests the total before the block is handed over: with a cap of 100 and 90 delivered, a
        // block of 20 is refused whole.
        if (static_cast<uint64_t>(delivered_) + n > static_cast<uint64_t>(options_.maxBytes)) {
            failSizeCap();
            return false;
        }
        if (!handler_->write(*this, delivered_, bytes, n)) {
            fail(Reason::UserBreak, "the data was refused");
            return false;
        }
        delivered_ += static_cast<int64_t>(n);
        bytes += n;
        length -= n;
    }
    return !failed_;
}

void Transfer::failSizeCap() {
    fail(Reason::NetworkError,
         "larger than the size cap of " + std::to_string(options_.maxBytes) + " bytes");
}

void Transfer::fail(Reason reason, const std::string& error) {
    // Later failures are often results of the first, such as a write error after a refusal, and
    // must not replace its reason.
    if (failed_) return;
    failed_ = true;
    reason_ = reason;
    error_ = error;
}

void Transfer::setCancelHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelHook_ = std::move(hook);
}

void Transfer::setWaker(void (*wake)(void*), void* data) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_ = wake;
    wakeData_ = data;
}

}  // namespace webfetch

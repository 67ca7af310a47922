#pragma once
// One fetch of one URL (file:, plain path, data:, http:, https:): what its
// handler is told about the content and how it ended, and the caller's handle
// to cancel it or wait for its end. A Fetcher runs it on a worker thread.

#include <webfetch/FetchOptions.h>
#include <webfetch/TransferHandler.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace webfetch {

class Transfer {
public:
    Transfer(const std::string& url, TransferHandler* handler, void* notifyData,
             const FetchOptions& options);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The URL as asked (the key a host matches streams by) and the caller's
    // value, given back unchanged.
    const std::string& url() const { return url_; }
    void* notifyData() const { return notifyData_; }
    // The limits this transfer runs with.
    const FetchOptions& options() const { return options_; }

    // Known from newStream on (read them in the handler's calls, or after
    // wait() answered true).
    const std::string& finalUrl() const { return finalUrl_; }  // after redirects
    // The server's media type, lower case, without parameters; "" for local
    // files and when the server sent none.
    const std::string& mimeType() const { return mimeType_; }
    int64_t length() const { return length_; }              // -1 when not known
    int64_t lastModified() const { return lastModified_; }  // seconds since 1970; 0 unknown
    int status() const { return status_; }                  // HTTP status; 0 for files and data

    // Known from destroyStream (or urlNotify) on.
    Reason reason() const { return reason_; }
    const std::string& error() const { return error_; }  // empty when Done

    // Ends the transfer soon with UserBreak; its handler still gets
    // destroyStream (when a stream is open) and urlNotify. Any thread.
    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    // True once urlNotify has returned; false when the time ran out first.
    bool wait(std::chrono::milliseconds timeout = std::chrono::milliseconds::max());
    bool done() const;

    // Runs the whole transfer, every handler call included, on the calling
    // thread; only once. A Fetcher's worker calls it; a caller that wants to
    // block may instead.
    void run();

private:
    friend class Fetcher;
    friend class FileSource;
    friend class DataSource;
    friend class HttpSource;

    // What a source knows when the content begins.
    struct StreamInfo {
        std::string finalUrl;
        std::string mimeType;
        int64_t length = -1;
        int64_t lastModified = 0;
        int status = 0;
    };
    bool openStream(const StreamInfo& info);
    // Hands bytes to the handler in blocks; false once the transfer failed
    // (size cap, refusal, cancel).
    bool deliver(const char* bytes, size_t length);
    // Records the first failure; later ones keep it.
    void fail(Reason reason, const std::string& error);
    void failSizeCap();
    // Lets cancel() wake a source that sleeps in a poll.
    void setWaker(void (*wake)(void*), void* data);
    // Lets cancel() end a transfer still queued in a Fetcher.
    void setCancelHook(std::function<void()> hook);
    void runSource();
    void finish();

    std::string url_;
    TransferHandler* handler_;
    void* notifyData_;
    FetchOptions options_;

    std::string finalUrl_;
    std::string mimeType_;
    int64_t length_ = -1;
    int64_t lastModified_ = 0;
    int status_ = 0;
    int64_t delivered_ = 0;
    bool streamOpen_ = false;
    bool failed_ = false;
    Reason reason_ = Reason::Done;
    std::string error_;

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> started_{false};
    mutable std::mutex mutex_;  // guards done_, the waker and the hook
    std::condition_variable finished_;
    bool done_ = false;
    void (*wake_)(void*) = nullptr;
    void* wakeData_ = nullptr;
    std::function<void()> cancelHook_;
};

}  // namespace webfetch

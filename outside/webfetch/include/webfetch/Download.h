#pragma once
// A URL fetched into a temporary file of this process (TempFiles): the
// authoring side's requests read worlds, images and media from it. The file
// lives as long as the Download.

#include <webfetch/Fetcher.h>
#include <webfetch/TransferHandler.h>

#include <chrono>
#include <memory>
#include <string>

namespace webfetch {

class Download : private TransferHandler {
public:
    // Starts fetching `url` through `fetcher` into a file named
    // "<prefix>XXXXXX" (see TempFiles::create for the prefix).
    Download(Fetcher& fetcher, const std::string& url, const std::string& prefix);
    // Cancels a running fetch, waits for its end and deletes the file.
    ~Download() override;
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    // True once the fetch has ended; false when the time ran out first.
    bool wait(std::chrono::milliseconds timeout = std::chrono::milliseconds::max());
    void cancel();

    // After wait() answered true:
    bool succeeded() const { return succeeded_; }
    // The complete content; empty unless succeeded (a failed fetch leaves no file).
    const std::string& fileName() const { return fileName_; }
    const std::string& url() const;
    const std::string& mimeType() const;  // the server's, "" for files and data without one
    // Why it failed, empty when it succeeded.
    const std::string& error() const { return error_; }

private:
    bool newStream(Transfer& transfer) override;
    bool write(Transfer& transfer, int64_t offset, const char* bytes, size_t length) override;
    void destroyStream(Transfer& transfer, Reason reason) override;
    void urlNotify(Transfer& transfer, Reason reason) override;
    void discardFile();

    std::string url_;
    std::string prefix_;
    std::shared_ptr<Transfer> transfer_;
    int fd_ = -1;
    std::string fileName_;
    bool succeeded_ = false;
    std::string error_;
};

}  // namespace webfetch

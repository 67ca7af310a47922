/*
 * Writes a fetched URL to a temporary file and keeps it only if the whole fetch succeeded. The
 * stream calls run on a worker thread and fill the members; wait tells the owner when these may be
 * read. Any failure ends in urlNotify, which deletes the file.
 */
#include <webfetch/Download.h>
#include <webfetch/TempFiles.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace webfetch {

Download::Download(Fetcher& fetcher, const std::string& url, const std::string& prefix)
    : url_(url), prefix_(prefix) {
    // Calls may arrive before transfer_ is assigned, so the handlers use the Transfer passed to
    // them instead.
    transfer_ = fetcher.start(url, this);
}

Download::~Download() {
    // The worker uses this object until urlNotify has returned, so the file can be discarded only
    // after the wait.
    cancel();
    wait();
    discardFile();
}

bool Download::wait(std::chrono::milliseconds timeout) { return transfer_->wait(timeout); }

void Download::cancel() { transfer_->cancel(); }

const std::string& Download::url() const { return url_; }

const std::string& Download::mimeType() const { return transfer_->mimeType(); }

// The file is made only once content comes, so a failed request leaves none.
bool Download::newStream(Transfer&) {
    fd_ = TempFiles::create(prefix_, fileName_, error_);
    return fd_ >= 0;
}

bool Download::write(Transfer&, int64_t, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd_, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk.
            error_ = "cannot write '" + fileName_ + "': " + std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

void Download::destroyStream(Transfer&, Reason reason) {
    bool closed = ::close(fd_) == 0;
    fd_ = -1;
    // A failed close can mean lost data; the error set here makes urlNotify treat the fetch as
    // failed.
    if (reason == Reason::Done && !closed) {
        error_ = "cannot close '" + fileName_ + "': " + std::strerror(errno);
    }
}

void Download::urlNotify(Transfer& transfer, Reason reason) {
    succeeded_ = reason == Reason::Done && error_.empty();
    if (succeeded_) return;
    // Our own write or file error says more than "the data was refused".
    if (error_.empty()) error_ = transfer.error();
    discardFile();
}

void Download::discardFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!fileName_.empty()) TempFiles::remove(fileName_);
    fileName_.clear();
}

}  // namespace webfetch

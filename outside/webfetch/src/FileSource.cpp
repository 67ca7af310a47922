/*
 * Reads a local file into a transfer. run() turns the URL into a path, opens it, announces size
 * and modification time through openStream, then passes blocks to deliver until the file ends or
 * the transfer stops taking data. Failures are recorded on the transfer, which tells the handler
 * later.
 */
#include <webfetch/FetchUrl.h>
#include <webfetch/Transfer.h>

#include "Sources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace webfetch {

namespace {

std::string systemError(const char* what, const std::string& path) {
    return std::string("cannot ") + what + " '" + path + "': " + std::strerror(errno);
}

// Opens only a regular file; O_NONBLOCK keeps a FIFO without writer from
// blocking the open.
int openRegular(const std::string& path, struct stat& status, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = systemError("open", path);
        return -1;
    }
    // Checks the open descriptor rather than the path, so the file tested is the one read
    // afterwards.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = "'" + path + "' is not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

void FileSource::run(Transfer& transfer) {
    std::string path, error;
    if (!FetchUrl::toLocalPath(transfer.url(), path, error)) {
        return transfer.fail(Reason::NetworkError, error);
    }
    struct stat status {};
    int fd = openRegular(path, status, error);
    if (fd < 0) return transfer.fail(Reason::NetworkError, error);
    Transfer::StreamInfo info;
    info.length = status.st_size;
    info.lastModified = status.st_mtime;
    if (transfer.openStream(info)) {
        std::vector<char> block(64 * 1024);
        for (;;) {
            ssize_t n = ::read(fd, block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) transfer.fail(Reason::NetworkError, systemError("read", path));
            // Zero is the end of the file. A failed read also leaves here, before its -1 could be
            // cast to a huge size_t.
            if (n <= 0 || !transfer.deliver(block.data(), static_cast<size_t>(n))) break;
        }
    }
    ::close(fd);
}

}  // namespace webfetch

#include <imagebase/YpDecode.h>
#include <imagebase/YpImage.h>

#include "YpSupport.h"

#include <kvl/kvlFile.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The gzip stream format's name for a stream that is no file on disk.
const char* const streamName = "_stream.gz";
constexpr int32_t fileChunk = 102400;
// Room given when the inflater still holds output that did not fit.
constexpr int64_t minimumRoom = 65536;

// Reads up to `size` bytes; -1 on an error.
ssize_t readSome(int fd, unsigned char* buffer, size_t size) {
    for (;;) {
        ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

}  // namespace

YpDecode::YpDecode() {}

YpDecode::YpDecode(unsigned char* bytes, int32_t count) {
    if (!bytes || count < 0) return;
    data = bytes;
    keepData = 1;
    callerBuffer_ = true;
    capacity = length = count;
}

YpDecode::~YpDecode() {
    if (data && !keepData) std::free(data);
    closeStream();
}

unsigned char* YpDecode::getData() {
    keepData = 1;
    return data;
}

void YpDecode::freeData(void* buffer) { std::free(buffer); }

void YpDecode::freeData() {
    // A buffer the decoder allocated goes whoever holds it now; a caller's
    // buffer wrapped by the constructor was never ours to free.
    if (data && !callerBuffer_) std::free(data);
    data = nullptr;
    keepData = 0;
    callerBuffer_ = false;
    capacity = length = 0;
}

const char* YpDecode::getFileName() const { return stream ? stream->getFileName() : nullptr; }

bool YpDecode::openStream() {
    if (stream) return true;
    kvlStatus status = kvlSuccess;
    kvlFile* created = nullptr;
    try {
        created = kvlFile::create(-1, streamName, nullptr, nullptr, nullptr, &status);
    } catch (...) {
        created = nullptr;
    }
    if (!created) return false;
    if (status != kvlSuccess) {
        created->close(1);
        return false;
    }
    stream = created;
    ypFileOpened();
    return true;
}

void YpDecode::closeStream() {
    if (!stream) return;
    kvlStatus status = stream->close();
    stream = nullptr;
    ypFileClosed();
    if (status) ypDebugOutput("Error closing output file");
}

// Makes room for `room` more bytes after the valid ones. A buffer that is
// not the decoder's is copied, never reallocated or freed.
bool YpDecode::reserve(int64_t room) {
    if (room <= int64_t(capacity) - length) return true;
    const int64_t need = int64_t(length) + room;
    if (need > INT32_MAX) return false;
    int64_t grown = int64_t(capacity) * 2;
    if (grown > INT32_MAX) grown = INT32_MAX;
    const int64_t size = need > grown ? need : grown;
    unsigned char* bigger;
    if (data && !keepData) {
        bigger = static_cast<unsigned char*>(std::realloc(data, size_t(size)));
        if (!bigger) return false;
    } else {
        bigger = static_cast<unsigned char*>(std::malloc(size_t(size)));
        if (!bigger) return false;
        if (data && length > 0) std::memcpy(bigger, data, size_t(length));
    }
    data = bigger;
    keepData = 0;
    callerBuffer_ = false;
    capacity = int32_t(size);
    return true;
}

// The room after the valid bytes, at least `want`; with `more`, at least as
// much again as the buffer holds. -1 without memory.
int32_t YpDecode::makeRoom(int64_t want, bool more) {
    if (more) {
        const int64_t extra = capacity > minimumRoom ? capacity : minimumRoom;
        want = want > extra ? want : extra;
    }
    if (!reserve(want)) return -1;
    const int64_t free = int64_t(capacity) - length;
    return int32_t(free > INT32_MAX ? INT32_MAX : free);
}

int32_t YpDecode::decodeData(const void* input, int32_t n) {
    if (n < 0 || (!input && n > 0)) return 0;
    if (!openStream()) return n == 0 ? 1 : 0;
    const auto* in = static_cast<const unsigned char*>(input);
    const bool finishing = !input;
    int64_t consumed = 0;
    bool filled = false;
    for (;;) {
        const int64_t rest = n - consumed;
        // The inflater may hold more than the input suggests.
        const int32_t room = makeRoom(rest * 10, finishing || filled);
        if (room < 0) return 0;
        int32_t used = 0, produced = 0;
        kvlStatus status;
        try {
            status = stream->decompressPage(6, in ? in + consumed : nullptr, int32_t(rest),
                                            data ? data + length : nullptr, room, &used, &produced);
        } catch (...) {
            status = kvlReadFailed;
        }
        if (status != kvlSuccess || produced < 0 || produced > room || used < 0 || used > rest)
            return 0;
        length += produced;
        consumed += used;
        // Output stops short of the room only when the inflater has given
        // everything it can.
        filled = room > 0 && produced == room;
        if (consumed == n && !filled) break;
        if (!filled && used == 0 && produced == 0) return 0;
    }
    return consumed == n ? 1 : 0;
}

int32_t YpDecode::decodeFile(const std::string& name) {
    closeStream();
    if (data && !keepData) std::free(data);
    data = nullptr;
    keepData = 0;
    callerBuffer_ = false;
    capacity = length = 0;

    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return YpOpenFailed;
    FdCloser closer{fd};
    std::unique_ptr<unsigned char, FreeDeleter> chunk(
        static_cast<unsigned char*>(std::malloc(fileChunk)));
    if (!chunk) return YpNoMemory;

    ssize_t got = readSome(fd, chunk.get(), fileChunk);
    if (got < 0 || decodeData(chunk.get(), int32_t(got)) != 1) {
        std::fputs("Error decoding stream\n", stdout);
        return YpReadFailed;
    }
    if (!data || length == 0) {
        std::fputs("No decoded data produced.\n", stdout);
        return YpReadFailed;
    }
    while ((got = readSome(fd, chunk.get(), fileChunk)) != 0) {
        if (got < 0 || decodeData(chunk.get(), int32_t(got)) != 1) {
            std::fputs("Error decoding stream\n", stdout);
            return YpReadFailed;
        }
        if (!data || length == 0) {
            std::fputs("Invalid decoded data.\n", stdout);
            return YpReadFailed;
        }
    }
    if (decodeData(nullptr, 0) != 1) {
        std::fputs("failed final decode\n", stdout);
        return 0;
    }
    // The decoded bytes are the caller's now; after a failure they stay the
    // decoder's, which frees them.
    keepData = 1;
    return YpSuccess;
}

int32_t YpDecode::encodeData(const void* input, int32_t n) {
#ifndef YP_AUTHORING_BUILD
    (void)input;
    (void)n;
    return 0;
#else
    if (n < 0 || (!input && n > 0)) return 0;
    if (!openStream()) return 0;
    const auto* in = static_cast<const unsigned char*>(input);
    const bool finishing = !input;
    int64_t consumed = 0;
    bool pending = false;
    for (;;) {
        const int64_t rest = n - consumed;
        const int32_t room = makeRoom(rest * 2, finishing || pending);
        if (room < 0) return 0;
        int32_t used = 0, more = 0;
        int32_t produced;
        try {
            produced = stream->compressPage(6, in ? in + consumed : nullptr, int32_t(rest),
                                            data ? data + length : nullptr, room, &used, &more);
        } catch (...) {
            produced = -1;
        }
        if (produced < 0 || produced > room || used < 0 || used > rest) return 0;
        length += produced;
        consumed += used;
        pending = more != 0;
        if (consumed == n && !pending) return 1;
        if (!pending && used == 0 && produced == 0) return 0;
    }
#endif
}

int32_t YpDecode::encodeFile(const std::string& name) {
#ifndef YP_AUTHORING_BUILD
    (void)name;
    return 0;
#else
    // Checked first, so that an existing file is never replaced by nothing.
    if (!data) return YpNoMemory;
    // A file of the stream format's own stream name is still a file.
    const std::string path = name == streamName ? "./" + name : name;
    kvlFile* out = nullptr;
    try {
        out = kvlFile::create(-1, ypLiteralFileSpec(path).c_str(), nullptr, nullptr, nullptr,
                              nullptr);
    } catch (...) {
        out = nullptr;
    }
    if (!out) return YpCreateFailed;
    kvlStatus status;
    try {
        status = out->setPage(data, length, 0, 0, 0, 0, 0, 0, 0);
    } catch (...) {
        status = kvlWriteFailed;
    }
    return ypFinishOutput(out, status);
#endif
}

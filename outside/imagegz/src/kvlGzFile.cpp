/*
 * Runs zlib's deflater and inflater for a file object that works in one of two modes, chosen by
 * createFile. On disk, setPage and flush feed the deflater, and writeOut empties it through
 * outBuffer_ into out_. In memory, compressPage and decompressPage work directly between the
 * caller's buffers; the first call sets up the zlib state, which then lasts until release, so the
 * data may be split at any point between calls. memory_ keeps the modes apart, and inflating_ and
 * deflating_ record which zlib states exist and must be freed.
 */
#include "kvlGzFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdarg>
#include <cstring>

// The one format object: constructed, and so registered, when the module loads.
static kvlGzFormat gzFormat;

namespace {

const char* const streamName = "_stream.gz";
constexpr int gzipWindow = 15 + 16;  // zlib's window bits, asking for the gzip wrapper
constexpr size_t diskChunk = 65536;

// The arguments of the compressed-page operations after the level.
struct PageArgs {
    const unsigned char* in;
    int32_t inLength;
    unsigned char* out;
    int32_t room;
    int32_t* consumed;
    int32_t* report;  // bytes produced, or output still pending

    // The order of these reads must match the order in which callers pass the arguments. The list
    // is used up here, so the caller may only end it afterwards.
    explicit PageArgs(va_list list) {
        in = va_arg(list, const unsigned char*);
        inLength = va_arg(list, int32_t);
        out = va_arg(list, unsigned char*);
        room = va_arg(list, int32_t);
        consumed = va_arg(list, int32_t*);
        report = va_arg(list, int32_t*);
    }
    // A null pointer is accepted only together with a length of zero. A null input therefore means
    // no bytes, which both operations take as the request to finish.
    bool valid() const {
        return consumed && report && inLength >= 0 && room >= 0 && (in || inLength == 0) &&
               (out || room == 0);
    }
};

// Levels 0 to 9 pass unchanged; any other, such as -5 or 12, selects zlib's default.
int levelOf(int32_t level) { return level >= 0 && level <= 9 ? level : Z_DEFAULT_COMPRESSION; }

const char* zlibText(const z_stream& z, int code) {
    if (z.msg) return z.msg;
    return code == Z_MEM_ERROR ? "out of memory" : "corrupt data";
}

}  // namespace

kvlFile* kvlGzFormat::newfileobj() { return new kvlGzFile; }

kvlGzFile::~kvlGzFile() { release(); }

// May be called repeatedly, since the flags and out_ are reset. It also serves a half-finished
// createFile, where only the descriptor exists.
void kvlGzFile::release() {
    if (inflating_) inflateEnd(&inflater_);
    if (deflating_) deflateEnd(&deflater_);
    inflating_ = deflating_ = false;
    if (out_ >= 0) ::close(out_);
    out_ = -1;
}

kvlStatus kvlGzFile::formatOpen() {
    kvlError(kvlSevError, "gzip stream %s: holds no image", getFileName());
    return kvlUnsupportedByFormat;
}

kvlStatus kvlGzFile::createFile() {
    if (fd_ == -1 && fileName_ == streamName) {
        memory_ = true;
        return kvlSuccess;
    }
    // A caller's descriptor is duplicated, so closing out_ leaves the caller's own open.
    out_ = fd_ != -1 ? ::dup(fd_)
                     : ::open(getFileName(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out_ < 0) {
        // errno is saved first, because the calls made while reporting may change it.
        const int error = errno;
        kvlError(kvlSevError, "gzip file %s: %s", getFileName(), std::strerror(error));
        return kvlSystemStatus(kvlOpenFailed, error);
    }
    int code = deflateInit2(&deflater_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindow, 8,
                            Z_DEFAULT_STRATEGY);
    if (code != Z_OK) {
        release();
        return kvlNoMemory;
    }
    deflating_ = true;
    outBuffer_.resize(diskChunk);
    return kvlSuccess;
}

// Closing does not end a gzip member; flush does that and has to come first. The result of close
// is checked because some write errors only show up there.
kvlStatus kvlGzFile::formatClose() {
    kvlStatus status = kvlSuccess;
    if (out_ >= 0 && ::close(out_) != 0) {
        const int error = errno;
        kvlError(kvlSevError, "gzip file %s: %s", getFileName(), std::strerror(error));
        status = kvlSystemStatus(kvlCloseFailed, error);
    }
    // Keeps release from closing the same descriptor a second time.
    out_ = -1;
    release();
    return status;
}

// Deflates what the deflater holds into the file until it wants more input
// (or, finishing, until the member is complete).
kvlStatus kvlGzFile::writeOut(int flush) {
    for (;;) {
        deflater_.next_out = outBuffer_.data();
        deflater_.avail_out = uInt(outBuffer_.size());
        // Z_BUF_ERROR is not treated as a failure: it only means that there was nothing left to
        // do, as when the previous round filled the buffer exactly.
        int code = deflate(&deflater_, flush);
        if (code == Z_STREAM_ERROR) return kvlWriteFailed;
        const size_t ready = outBuffer_.size() - deflater_.avail_out;
        // write may take only part of the data, so the loop goes on from where it stopped.
        for (size_t done = 0; done < ready;) {
            ssize_t n = ::write(out_, outBuffer_.data() + done, ready - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                kvlError(kvlSevError, "gzip file %s: %s", getFileName(), std::strerror(error));
                return kvlSystemStatus(kvlWriteFailed, error);
            }
            done += size_t(n);
        }
        // A full buffer may mean that more output is waiting, so without Z_FINISH the loop ends
        // only when the input is used up and the buffer has space left. If a round produces
        // exactly 65536 bytes, another one follows.
        if (flush == Z_FINISH ? code == Z_STREAM_END
                              : deflater_.avail_in == 0 && deflater_.avail_out != 0)
            return kvlSuccess;
    }
}

kvlStatus kvlGzFile::setPage(const void* buffer, int32_t length, int32_t, int32_t, int32_t, int32_t,
                             int32_t, int32_t, int32_t) {
    if (memory_ || out_ < 0) return kvlNotWritable;
    if (length < 0 || (!buffer && length > 0)) return kvlBadParam;
    // Even a length of 0 marks a member as started, so the next flush writes an empty one.
    dirty_ = true;
    deflater_.next_in = static_cast<Bytef*>(const_cast<void*>(buffer));
    deflater_.avail_in = uInt(length);
    return writeOut(Z_NO_FLUSH);
}

kvlStatus kvlGzFile::flush() {
    // Without new data a second flush does nothing, rather than adding an empty member.
    if (!dirty_ || out_ < 0) return kvlSuccess;
    deflater_.next_in = nullptr;
    deflater_.avail_in = 0;
    kvlStatus status = writeOut(Z_FINISH);
    if (status != kvlSuccess) return status;
    // Bytes written after this start a new member.
    deflateReset(&deflater_);
    dirty_ = false;
    return kvlSuccess;
}

// The level does not matter to the inflater.
kvlStatus kvlGzFile::decompressPage(int32_t level, ...) {
    va_list list;
    va_start(list, level);
    const PageArgs args(list);
    va_end(list);

    if (!memory_) return kvlUnsupportedByFormat;
    if (!args.valid()) return kvlBadParam;
    *args.consumed = *args.report = 0;
    if (!inflating_) {
        if (inflateInit2(&inflater_, gzipWindow) != Z_OK) return kvlNoMemory;
        inflating_ = true;
    }
    const bool finishing = !args.in;

    inflater_.next_in = const_cast<Bytef*>(args.in);
    inflater_.avail_in = uInt(args.inLength);
    inflater_.next_out = args.out;
    inflater_.avail_out = uInt(args.room);
    // When finishing there is no input, yet inflate must still run to hand out what it holds. The
    // breaks inside end the loop in that case.
    while (inflater_.avail_in > 0 || finishing) {
        // The end of a member is remembered between calls, since the next member may begin in a
        // later piece. Only one byte is sure to be present here, so only the first byte of the
        // gzip signature is tested.
        if (inflateEnded_) {
            if (inflater_.avail_in == 0) break;
            // Another gzip member may follow; anything else after the end is ignored.
            if (inflater_.next_in[0] == 0x1f) {
                inflateReset(&inflater_);
                inflateEnded_ = false;
            } else {
                if (!warnedTrailing_)
                    kvlError(kvlSevWarning, "gzip stream: data after the end ignored");
                warnedTrailing_ = true;
                inflater_.next_in += inflater_.avail_in;
                inflater_.avail_in = 0;
                break;
            }
        }
        const int code = inflate(&inflater_, Z_NO_FLUSH);
        if (code == Z_STREAM_END) {
            inflateEnded_ = true;
            if (inflater_.avail_out == 0) break;
            continue;
        }
        // No progress is possible without more input or more room. This is the normal end of a
        // piece, not an error.
        if (code == Z_BUF_ERROR) break;
        if (code != Z_OK) {
            kvlError(kvlSevError, "gzip stream: %s", zlibText(inflater_, code));
            *args.consumed = args.inLength - int32_t(inflater_.avail_in);
            *args.report = args.room - int32_t(inflater_.avail_out);
            return code == Z_MEM_ERROR ? kvlNoMemory : kvlCorruptData;
        }
        if (inflater_.avail_out == 0) break;
    }
    *args.consumed = args.inLength - int32_t(inflater_.avail_in);
    *args.report = args.room - int32_t(inflater_.avail_out);
    // Output that exactly fills the room may have more behind it, so the caller has to ask again.
    // With room for 100 bytes, 100 produced is a success, but 40 means that the inflater ran dry
    // before the end of the stream.
    if (finishing && !inflateEnded_ && (args.room == 0 || *args.report < args.room)) {
        kvlError(kvlSevError, "gzip stream: the data end before the stream does");
        return kvlPrematureEOF;
    }
    return kvlSuccess;
}

kvlStatus kvlGzFile::compressPage(int32_t level, ...) {
    va_list list;
    va_start(list, level);
    const PageArgs args(list);
    va_end(list);

    if (!memory_ || !args.valid()) return -1;
    *args.consumed = 0;
    *args.report = 0;
    if (!deflating_) {
        // The level counts only on the first call; later calls, and later members too, keep the
        // deflater set up here.
        if (deflateInit2(&deflater_, levelOf(level), Z_DEFLATED, gzipWindow, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            return -1;
        deflating_ = true;
    }
    const bool finishing = !args.in;
    deflater_.next_in = const_cast<Bytef*>(args.in);
    deflater_.avail_in = uInt(args.inLength);
    deflater_.next_out = args.out;
    deflater_.avail_out = uInt(args.room);
    // Runs once per call, so input may be left over when the room runs out. The caller passes on
    // whatever consumed does not cover.
    const int code = deflate(&deflater_, finishing ? Z_FINISH : Z_NO_FLUSH);
    if (code == Z_STREAM_ERROR) return -1;
    *args.consumed = args.inLength - int32_t(deflater_.avail_in);
    // With room for 4096 bytes and 96 still free, 4000 were produced.
    const int32_t produced = args.room - int32_t(deflater_.avail_out);
    if (finishing) {
        // Once the member is complete the deflater is reset for another one and pending stays 0.
        // Until then the caller repeats the call with a null input.
        if (code == Z_STREAM_END)
            deflateReset(&deflater_);
        else
            *args.report = 1;
    } else {
        *args.report = deflater_.avail_out == 0 ? 1 : 0;
    }
    return produced;
}

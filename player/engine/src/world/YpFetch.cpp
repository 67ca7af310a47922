/*
 * Carries one URL's transfer from waiting through receiving to done or failed. Incoming bytes are
 * held until the first block can be tested, unpacked if they are gzip, written to a temporary file
 * and passed to the primary party as they come. Parties that joined later get the file replayed
 * when the transfer finishes. Each entry holds a reference on the fetch, which finish or detach
 * gives back, so the fetch lives as long as someone is attached. Parties hear of the end outside
 * the lock, which is why those calls are noted in calls_.
 */
#include <playercore/YpFetch.h>

#include "RunningCalls.h"
#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpUrlSchemes.h>

#include <imagebase/YpDecode.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

YpFetchAuditor::~YpFetchAuditor() = default;
// The defaults answer 1 because the result of fetchData becomes the result of the write that
// delivered the bytes.
int YpFetchAuditor::fetchStarted(YpFetch*) { return 1; }
int YpFetchAuditor::fetchData(const char*, int, YpFetch*) { return 1; }
int YpFetchAuditor::fetchDone(int, YpFetch*) { return 1; }
int YpFetchAuditor::fetchAbandoned() { return 1; }

namespace {

YpFetchList* fetchList() {
    YpApp* app = YpApp::instance();
    return app ? app->findFetchList() : nullptr;
}

// Continues after short writes and interrupted calls. A write of 0 bytes counts as failure, so the
// loop cannot spin.
bool writeAll(int fd, const char* bytes, int length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(length));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= int(n);
    }
    return true;
}

}  // namespace

YpFetch::YpFetch(const char* url, const char* target, YpFetchAuditor* primary)
    : url_(url), target_(target), primary_(primary), calls_(std::make_unique<YpRunningCalls>()) {}

YpFetch::~YpFetch() {
    if (fd_ >= 0 && ::close(fd_) != 0)
        worldWarning(0x800004BC, "Problem closing file (%s)", fileName_.getString());
    fd_ = -1;
    YpFetchList* list = fetchList();
    if (!fileName_.isEmpty()) {
        // A file that is already gone is no problem, so ENOENT is not reported.
        if (::unlink(fileName_.getString()) != 0 && errno != ENOENT)
            worldWarning(0x800004BD, "Remove temp file failed (%s)", fileName_.getString());
        if (list) list->removeTempFile(fileName_.getString());
    }
    if (list) list->remove(this);
}

// Read without the lock, so the answer may be old at once; a caller that acts on it has to test
// again under the lock, as attachWhileWaiting does.
int YpFetch::getState() const { return state_.load(); }

int YpFetch::getNumEntries() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return int(entries_.size());
}

void YpFetch::attach(YpHostServices* host, YpFetchAuditor* auditor) {
    ref();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    entries_.push_back(Entry{auditor, host});
}

// Must come first on a new fetch, since replay and finish take entry 0 for the primary party. No
// lock is taken: request calls this before any other thread can find the fetch.
void YpFetch::attachPrimary(YpHostServices* host) {
    ref();
    entries_.push_back(Entry{primary_, host});
}

// Test and append share one lock, so the fetch cannot open in between. On false no reference is
// taken and the caller looks for a fetch again.
bool YpFetch::attachWhileWaiting(YpHostServices* host, YpFetchAuditor* auditor) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ != kWaiting) return false;
    ref();
    entries_.push_back(Entry{auditor, host});
    return true;
}

void YpFetch::detach(int entry) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (entry < 0 || size_t(entry) >= entries_.size()) return;
        entries_.erase(entries_.begin() + entry);
    }
    // Outside the lock, because the last reference frees the fetch together with its mutex.
    unref();
}

// The entry stays, with no party, so its reference and the positions of the others hold until
// finish drops it. Calls made under the lock, such as fetchData, are over on other threads once
// the lock is obtained here.
void YpFetch::forget(YpFetchAuditor* auditor) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (Entry& e : entries_)
            if (e.auditor == auditor) e.auditor = nullptr;
        if (primary_ == auditor) primary_ = nullptr;
    }
    // The end is told outside the lock: a call already handed out may run.
    calls_->waitForOthers(auditor);
}

int YpFetch::open(const char* mimeType) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ != kWaiting) {
        // Opening twice fails the fetch, whereas openWhileWaiting leaves it alone and answers -1.
        state_ = kFailed;
        return 0;
    }
    return openLocked(mimeType);
}

int YpFetch::openWhileWaiting(const char* mimeType) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return state_ == kWaiting ? openLocked(mimeType) : -1;
}

// The temporary file is made and the primary party told; the caller holds
// the lock and has seen the fetch waiting.
int YpFetch::openLocked(const char* mimeType) {
    firstBlock_ = true;
    mimeType_ = mimeType ? mimeType : "";
    headerCount_ = 0;
    std::string path;
    YpFetchList* list = fetchList();
    fd_ = list ? list->createTempFile(path) : -1;
    if (fd_ >= 0) fileName_ = path.c_str();
    // Told before the state changes, so a write made from inside this call is still refused.
    if (primary_) primary_->fetchStarted(this);
    state_ = kReceiving;
    // 0 means there is no temporary file, though the fetch is receiving all the same.
    return fd_ >= 0 ? 1 : 0;
}

void YpFetch::setMimeType(const char* type) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    mimeType_ = type ? type : "";
}

// The transfer ends as failed here; the host's stream is refused.
void YpFetch::failTransfer() {
    // Set before finish, which then leaves the held first bytes alone.
    state_ = kFailed;
    finish(1);
}

int YpFetch::write(const char* bytes, int length) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ != kReceiving || length < 0 || (length > 0 && !bytes)) return 0;
    if (!firstBlock_) return handleBlock(bytes, length);
    // The first bytes wait in the header buffer until 32 are known.
    if (headerCount_ + length < int(sizeof header_)) {
        std::memcpy(header_ + headerCount_, bytes, size_t(length));
        headerCount_ += length;
        return 1;
    }
    firstBlock_ = false;
    std::string joined(reinterpret_cast<const char*>(header_), size_t(headerCount_));
    joined.append(bytes, size_t(length));
    headerCount_ = 0;
    return handleBlock(joined.data(), int(joined.size()));
}

// Bytes held in the header buffer when the stream ends are the first block.
int YpFetch::flushHeader() {
    if (!firstBlock_) return 1;
    firstBlock_ = false;
    const std::string held(reinterpret_cast<const char*>(header_), size_t(headerCount_));
    headerCount_ = 0;
    return held.empty() ? 1 : handleBlock(held.data(), int(held.size()));
}

// Gzip is decoded from the first block on; another compressor is reported.
bool YpFetch::testFirstBlock(const char*& bytes, int& length) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    const ypschemes::Signature s = ypschemes::compressionOf(b, length);
    if (s == ypschemes::Signature::Gzip) {
        gzip_ = true;
        decoder_ = std::make_unique<YpDecode>();
    } else if (s == ypschemes::Signature::OtherCompressor) {
        // Only reported: no decoder is made, so the bytes pass on as they came.
        worldError(0xC00004BE, "This GZIP format not supported.");
    }
    return true;
}

int YpFetch::handleBlock(const char* bytes, int length) {
    // Once a decoder exists the test is not repeated, even if the first compressed block gave no
    // content and the header is still unchecked.
    if (!headerChecked_ && !gzip_ && !decoder_) testFirstBlock(bytes, length);
    std::string decoded;
    if (decoder_) {
        if (decoder_->decodeData(bytes, length) != 1) {
            worldError(0xC00004BF, "Error decoding gzip stream.");
            failTransfer();
            return 0;
        }
        // Copied because the output belongs to the decoder and is freed next.
        if (decoder_->data && decoder_->length > 0)
            decoded.assign(reinterpret_cast<const char*>(decoder_->data), size_t(decoder_->length));
        decoder_->freeData();
        bytes = decoded.data();
        length = int(decoded.size());
    }
    // A compressed block may yield nothing yet; the header test then waits for the first real
    // content.
    if (length == 0) return 1;
    if (!headerChecked_ && !headerAccepted(bytes, length)) {
        failTransfer();
        return 0;
    }
    return storeAndPass(bytes, length);
}

// The first block of content names its VRML version; a world without one
// is taken for an error page.
bool YpFetch::headerAccepted(const char* bytes, int length) {
    headerChecked_ = true;
    const int header =
        ypschemes::vrmlHeaderOf(reinterpret_cast<const unsigned char*>(bytes), length);
    vrml1_ = header == 1;
    // Only content typed as model/vrml is refused for lacking a header; other types pass.
    if (mimeType_ != "model/vrml" || header != 0) return true;
    worldInfo(0x800005B8, "Assuming URL is not found '%s'.", url_.getString());
    return false;
}

// A transfer that fails while its first bytes are still held (a short error
// page, a host that reports the end as a failure) has them tested all the
// same, so that an error page is always named; they are not delivered.
void YpFetch::testHeldHeader() {
    if (!firstBlock_ || headerChecked_ || headerCount_ == 0) return;
    const char* held = reinterpret_cast<const char*>(header_);
    const ypschemes::Signature s =
        ypschemes::compressionOf(reinterpret_cast<const unsigned char*>(held), headerCount_);
    // Compressed bytes are skipped, as they would look like a world without a header. The answer
    // is ignored because the transfer has failed anyway.
    if (s == ypschemes::Signature::None) headerAccepted(held, headerCount_);
    firstBlock_ = false;
    headerCount_ = 0;
}

int YpFetch::storeAndPass(const char* bytes, int length) {
    if (fd_ >= 0 && !writeAll(fd_, bytes, length)) {
        worldWarning(0x8000068C, "write to local file failed, TEMP may be full.");
        failTransfer();
        return 0;
    }
    // VRML 1.0 content is stored but not passed on. Without a primary party the file is still
    // filled for those that joined later.
    if (vrml1_ || !primary_) return 1;
    return primary_->fetchData(bytes, length, this);
}

bool YpFetch::closeFile() {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    // Cleared even when closing failed, so that a second finish does not close the descriptor
    // again.
    fd_ = -1;
    if (!ok) worldError(0xC00004C1, "Error closing file '%s'", fileName_.getString());
    return ok;
}

// No converter from VRML 1.0 is installed: the file stays unconverted and
// its delivery fails.
void YpFetch::convertVrml1() {
    worldWarning(0x80000609, "VRML1 to VRML2 conversion failed %s.", url_.getString());
    worldInfo(0x400004C3, "Warning: Found VRML1.0 file '%s', convert with worldlift",
              url_.getString());
}

// Replays the file to the late parties (and the primary one after a
// conversion); false when the file cannot be read.
bool YpFetch::replay(bool toPrimary) {
    // The primary party is entry 0 and had the bytes live, so it is normally skipped.
    const size_t first = toPrimary ? 0 : 1;
    for (size_t i = first; i < entries_.size(); ++i)
        if (entries_[i].auditor) entries_[i].auditor->fetchStarted(this);
    // A VRML 1.0 file is never opened, so its replay returns false and finish reports a failure.
    const int fd =
        fileName_.isEmpty() || vrml1_ ? -1 : ::open(fileName_.getString(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        worldWarning(0x800004B4, "Error open failed '%s'.", url_.getString());
        return false;
    }
    std::string block(size_t(kReplayBlock), '\0');
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        // A party may fail the fetch from inside its call; the replay then stops. A read error
        // ends it like the end of the file.
        if (n <= 0 || state_ == kFailed) break;
        for (size_t i = first; i < entries_.size(); ++i)
            if (entries_[i].auditor) entries_[i].auditor->fetchData(block.data(), int(n), this);
    }
    ::close(fd);
    return true;
}

int YpFetch::finish(int failed) {
    // Keeps the fetch alive while the entries' references are dropped below.
    ref();
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (state_ == kReceiving) {
        if (failed)
            testHeldHeader();
        else if (flushHeader() == 0)
            failed = 1;
    }
    if (decoder_) {
        // A call without bytes ends the gzip stream; output still left in the decoder is delivered
        // as a last block.
        if (!failed && decoder_->decodeData(nullptr, 0) != 1) {
            worldError(0xC00004C0, "Error decoding stream");
            failed = 1;
        } else if (!failed && decoder_->length > 0) {
            const std::string rest(reinterpret_cast<const char*>(decoder_->data),
                                   size_t(decoder_->length));
            decoder_->freeData();
            if (storeAndPass(rest.data(), int(rest.size())) == 0) failed = 1;
        }
        decoder_.reset();
    }
    if (!closeFile()) failed = 1;
    const bool converted = vrml1_ && !failed;
    if (converted) convertVrml1();
    if (!failed && (entries_.size() > 1 || converted) && !replay(converted)) failed = 1;
    // Finishing a fetch that is already done serves a party that joined afterwards; the primary
    // one has heard of the end and is passed over.
    const size_t start = state_ == kDone ? 1 : 0;
    // The calls below use this copy, since the entries lose their parties here and may change once
    // the lock is released.
    const std::vector<Entry> told(entries_);
    // Each party hears of the end once; its call is noted before the lock
    // goes, so that a party forgotten meanwhile waits for it.
    for (size_t i = start; i < entries_.size(); ++i) {
        if (entries_[i].auditor) calls_->enter(entries_[i].auditor);
        entries_[i].auditor = nullptr;
    }
    if (failed) {
        state_ = kFailed;
        primary_ = nullptr;
    } else if (state_ != kFailed) {
        state_ = kDone;
    }
    lock.unlock();
    for (size_t i = start; i < told.size(); ++i) {
        if (!told[i].auditor) continue;
        told[i].auditor->fetchDone(failed, this);
        calls_->leave(told[i].auditor);
    }
    lock.lock();
    // A listed fetch keeps entry 0 and its reference, so it stays alive in the list: of three
    // entries two go. An unlisted one loses all three. The lock is released around unref, and the
    // size is read afresh each time.
    while (entries_.size() > (listed_ ? 1u : 0u)) {
        entries_.pop_back();
        lock.unlock();
        unref();
        lock.lock();
    }
    lock.unlock();
    // May free the fetch, so no member is touched after it.
    unref();
    return 1;
}

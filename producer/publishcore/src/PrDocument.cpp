/*
 * Tells scene documents from all others and carries the others into the package as plain byte
 * copies. Discover only checks that the input can be read. Collect copies it from the input name
 * to the output name, so by then the output name must be set and its folder must exist. Failures
 * to open, read or write become a message on the engine, if there is one, and a false result.
 */
#include <publishcore/PrBlackboxDocument.h>
#include <publishcore/PrDocument.h>
#include <publishcore/PrDocumentType.h>
#include <publishcore/PrLibrary.h>
#include <publishcore/PrMsgManager.h>
#include <publishcore/PrProducerEngine.h>

#include <publishutil/PrException.h>
#include <scenecore/ZvFileReader.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

PrDocument::PrDocument(const std::string& inputName, bool root)
    : inputName_(inputName), root_(root) {}

PrDocumentType::Types PrDocumentType::IsA(const std::string& path) {
    PrLibrary::initScene();
    // Any of the low four bits makes it a Vrml document; a result of 0x10 alone still gives
    // Blackbox.
    return (ZvFileReader::identify(path.c_str()) & 0xF) != 0 ? Vrml : Blackbox;
}

namespace {

void prReport(PrProducerEngine* engine, unsigned id, const std::string& document) {
    if (engine)
        engine->GetMsgManager().AddMsg(
            PrMsg(PrMsg::MSG_ERROR, PrLibrary::loadString(id), document, -1));
}

// Closes on every path out of the copy.
class PrFd {
public:
    explicit PrFd(int fd) : fd_(fd) {}
    ~PrFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    PrFd(const PrFd&) = delete;
    PrFd& operator=(const PrFd&) = delete;
    int get() const { return fd_; }
    // The result of close, which reports a late write error.
    bool close() {
        const int fd = fd_;
        // Given up before the close, so that the destructor does not close the same number again,
        // which may by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool prWriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop might never end.
        if (n <= 0) return false;
        // A write may take only a part: if 40000 of 65536 bytes went out, the next turn sends the
        // other 25536.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies in blocks, never the whole file in one buffer.
bool prCopy(int from, int to) {
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!prWriteAll(to, block, static_cast<size_t>(n))) return false;
    }
}

}  // namespace

bool PrBlackboxDocument::Discover(PrProducerEngine* engine, std::list<std::string>& references) {
    const std::string input = GetInputName();
    if (::access(input.c_str(), R_OK) == 0) return true;
    struct stat st;
    // A file that stat cannot find is reported with 123, one that is there but cannot be read with
    // 124.
    prReport(engine, ::stat(input.c_str(), &st) != 0 ? 123 : 124, input);
    return false;
}

bool PrBlackboxDocument::Collect(PrProducerEngine* engine) {
    const std::string input = GetInputName();
    const std::string output = GetOutputName();
    PrFd in(::open(input.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        prReport(engine, 125, input);
        return false;
    }
    struct stat inStat;
    if (::fstat(in.get(), &inStat) != 0)
        throw PrException("no size for:" + input, "PrBlackboxDocument::Collect()");
    // Opened without truncating, so that an output that is the input itself
    // is found before anything of it is lost.
    PrFd out(::open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (out.get() < 0) {
        prReport(engine, 125, output);
        return false;
    }
    struct stat outStat;
    // Device and inode are compared, not names, so an output that is a link to the input is caught
    // as well.
    if (::fstat(out.get(), &outStat) != 0 ||
        (outStat.st_dev == inStat.st_dev && outStat.st_ino == inStat.st_ino)) {
        prReport(engine, 125, output);
        return false;
    }
    // The steps run in this order and stop at the first failure. The close is explicit because the
    // destructor drops its result. A failed copy leaves a partial output behind.
    if (::ftruncate(out.get(), 0) != 0 || !prCopy(in.get(), out.get()) || !out.close()) {
        prReport(engine, 126, output);
        return false;
    }
    return true;
}

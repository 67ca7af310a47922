/*
 * Reads a world file of several formats, plain or gzipped, into a node list and collects error
 * texts on the way. The header decides the path: read identifies the file, checks it against the
 * accepted formats and unzips it to a temporary file if needed. VRML97 is then read directly,
 * while the older formats are first converted into another temporary file. Each read starts with
 * reset, so nodes and errors belong to the latest read. Where a temporary file stands in for the
 * original, a base URL is passed along so that relative references still resolve.
 */
#include <scenecore/JwCompat.h>
#include <scenecore/JwI18N.h>
#include <scenecore/SbPortable.h>
#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvErrorRedirect.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImportConverter.h>
#include <scenecore/ZvNode.h>

#include <imageload/YpDecode.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// identify decodes no more than this to see the header of a gzip file.
constexpr size_t kIdentifyChunk = 200;
// A loop target, not a limit: one chunk can decode to more than this.
constexpr int32_t kIdentifyBytes = 32;
// Small input steps keep what one step can expand to far below the cap.
constexpr size_t kUnzipChunk = 16384;

struct FileCloser {
    void operator()(FILE* fp) const { std::fclose(fp); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openBinary(const char* path) {
    char* native = nullptr;
    // The native path is a malloc'ed copy, released with free once the file is open; a null copy
    // gives an empty handle.
    SbPortable::dupNativePath(path, native);
    File file(native != nullptr ? std::fopen(native, "rb") : nullptr);
    std::free(native);
    return file;
}

using ErrorRedirect = ZvErrorRedirect;

void ignoreError(const SoError*, void*) {}

// A new private file "vrml…" in TMPDIR (else TMP, else /tmp), mode 0600;
// -1 when none can be made.
int makeTempFile(std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = std::getenv("TMP");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    std::string pattern = std::string(folder) + "/vrmlXXXXXX";
    // mkstemp replaces the X's in place, which is why the pattern is a writable string. `name` is
    // set only on success, so TempFile never unlinks a file that was not made.
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        fchmod(fd, 0600);
        name = pattern;
    }
    return fd;
}

// Removes the temporary file when the read is over, whatever its outcome.
struct TempFile {
    std::string name;
    int fd = -1;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!name.empty()) ::unlink(name.c_str());
    }
    // Closes only the descriptor. The name stays, so the file can be opened again by path and is
    // still removed by the destructor.
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

bool writeAll(int fd, const unsigned char* bytes, size_t count) {
    while (count > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was written and
        // retries when a signal interrupts it.
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= size_t(n);
    }
    return true;
}

// The file as a "file:" URL of its absolute path: relative references in it
// then resolve against its own folder.
SbString fileURLOf(const char* path) {
    const std::string name = path;
    const size_t slash = name.rfind('/');
    std::string url = std::string("file://") + ZvDB::getDirectory(path).getString();
    if (url.back() != '/') url += '/';
    url += slash == std::string::npos ? name : name.substr(slash + 1);
    return SbString(url.c_str());
}

bool startsWith(const SbString& text, const char* prefix) {
    return std::strncmp(text.getString(), prefix, std::strlen(prefix)) == 0;
}

bool convertToVRML97(const char* path, const char* output, SbStringList& messages) {
    return importScene(path, output, &messages, ZvImportOptions()) != 0;
}

}  // namespace

ZvFileReader::ZvFileReader() { reset(); }

ZvFileReader::~ZvFileReader() { reset(); }

void ZvFileReader::reset() {
    format = FORMAT_UNKNOWN;
    gzipped = 0;
    nodes.truncate(0);
    // The list holds plain pointers to strings this object owns, so they are deleted before the
    // list is cut.
    for (int i = 0; i < errors.getLength(); i++) delete errors[i];
    errors.truncate(0);
}

void ZvFileReader::getNodes(SoNodeList& list) const {
    for (int i = 0; i < nodes.getLength(); i++) list.append(nodes[i]);
}

long ZvFileReader::identify(const char* path) {
    if (path == nullptr) return FORMAT_UNKNOWN;
    // A file that is not a world is no error here; say nothing.
    ErrorRedirect quiet(ignoreError, nullptr);
    File file = openBinary(path);
    // A gzip file starts with the bytes 1F 8B; a file too short to hold them is treated as
    // uncompressed.
    unsigned char magic[2];
    const bool compressed =
        file && std::fread(magic, 1, 2, file.get()) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
    if (!compressed) {
        file.reset();
        SoInput in;
        if (!in.openFile(path, TRUE)) return FORMAT_UNKNOWN;
        return identifyUnzipped(&in);
    }

    // The test above consumed two bytes that the decoder needs to see.
    std::rewind(file.get());
    YpDecode decoder;
    unsigned char chunk[kIdentifyChunk];
    // Stops at 32 decoded bytes, at a decoding failure or after a short chunk, which means the
    // file has ended. Whatever was decoded by then is still examined.
    while (decoder.getLength() < kIdentifyBytes) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        if (n == 0 || decoder.decodeData(chunk, int32_t(n)) != 1) break;
        if (n < sizeof chunk) break;
    }
    if (decoder.getLength() <= 0) return FORMAT_UNKNOWN;
    const int32_t length = decoder.getLength();
    // Declared before `in`, so the buffer is destroyed after the input that reads from it.
    std::unique_ptr<unsigned char, void (*)(void*)> bytes(decoder.getData(), YpDecode::freeData);
    SoInput in;
    in.setBuffer(bytes.get(), size_t(length));
    return identifyUnzipped(&in) | FORMAT_GZIPPED;
}

long ZvFileReader::identifyUnzipped(SoInput* in) {
    const SbString header = in->getHeader();
    in->closeFile();
    // The dialect's header begins with the plain VRML 2.0 header, so it must be tested first or it
    // would never match.
    if (startsWith(header, "#VRML V2.0 utf8 Halvane V1.0")) return FORMAT_VRML2_DIALECT;
    if (startsWith(header, "#VRML V2.0 utf8")) return FORMAT_VRML2;
    if (startsWith(header, "#Ostrel V2")) return FORMAT_OSTREL;
    if (startsWith(header, "#VRML V1")) return FORMAT_VRML1;
    return FORMAT_UNKNOWN;
}

int ZvFileReader::read(ZvFileContext* context, const char* path, unsigned long mask,
                       const SbString* baseURL) {
    reset();
    if (path == nullptr) {
        addError(ERROR_CANT_OPEN, "");
        return 0;
    }
    const long kind = identify(path);
    format = kind & ~long(FORMAT_GZIPPED);
    gzipped = (kind & FORMAT_GZIPPED) != 0;
    // Every bit of `kind` must be in the mask, the gzip bit included: a gzipped VRML 2.0 file
    // needs both FORMAT_VRML2 and FORMAT_GZIPPED. An unknown format fails here too unless the mask
    // admits it, and only then reaches the next test.
    if ((kind & ~long(mask)) != 0) {
        addError(ERROR_FORMAT_NOT_ACCEPTED, path);
        return 0;
    }
    if (kind & FORMAT_UNKNOWN) {
        addError(ERROR_CANT_OPEN, path);
        return 0;
    }
    if (!gzipped) return readUnzipped(context, path, baseURL);

    // Lives until this method returns, so the file is removed only after readUnzipped has finished
    // with it.
    TempFile temp;
    temp.fd = makeTempFile(temp.name);
    if (temp.fd < 0) {
        addError(ERROR_NO_TEMP_FILE, nullptr);
        return 0;
    }
    const int unzipped = unzipInto(path, temp.fd);
    temp.close();
    if (!unzipped) return 0;
    // Relative URLs belong to the compressed file's folder, not the
    // temporary one.
    const SbString base = baseURL != nullptr ? *baseURL : fileURLOf(path);
    return readUnzipped(context, temp.name.c_str(), &base);
}

int ZvFileReader::unzipInto(const char* path, int fd) {
    File file = openBinary(path);
    if (!file) {
        addError(ERROR_CANT_DECOMPRESS, path);
        return 0;
    }
    YpDecode decoder;
    // Counts output over all steps in 64 bits, since the decoder's own length is set back after
    // each step.
    int64_t total = 0;
    std::unique_ptr<unsigned char[]> chunk(new unsigned char[kUnzipChunk]);
    // Each step's output goes to the file at once, so memory stays bounded
    // by one step however far the data expands.
    auto flush = [&]() {
        total += decoder.getLength();
        // Checked before writing, so the temporary file never grows past the limit.
        if (total > maxDecompressedSize) {
            addError(ERROR_CANT_DECOMPRESS, path);
            return false;
        }
        if (!writeAll(fd, decoder.data, size_t(decoder.getLength()))) {
            addError(ERROR_CANT_WRITE_TEMP, nullptr);
            return false;
        }
        // Empties the decoder's output, so the next step's bytes are not counted or written twice.
        decoder.length = 0;
        return true;
    };
    // Deflate expands by at most about 1032 to 1, so one chunk of 16384 bytes yields at most some
    // 17 million bytes before flush checks the total.
    for (;;) {
        const size_t n = std::fread(chunk.get(), 1, kUnzipChunk, file.get());
        if (n == 0) break;
        if (decoder.decodeData(chunk.get(), int32_t(n)) != 1) {
            addError(ERROR_CANT_DECOMPRESS, path);
            return 0;
        }
        if (!flush()) return 0;
    }
    // A zero-length read means either the end or a read error, so ferror tells them apart here.
    // The empty decodeData call tells the decoder that input is over, and the last flush writes
    // anything it still produced.
    if (std::ferror(file.get()) || decoder.decodeData(nullptr, 0) != 1) {
        addError(ERROR_CANT_DECOMPRESS, path);
        return 0;
    }
    return flush() ? 1 : 0;
}

int ZvFileReader::readUnzipped(ZvFileContext* context, const char* path, const SbString* baseURL) {
    // Depends on `format` as set by read, without the gzip bit. Only the dialect leaves the
    // switch, to have its outer Group removed below.
    switch (format) {
        case FORMAT_OSTREL:
        case FORMAT_VRML1: return readOtFile(context, path, baseURL);
        case FORMAT_VRML2: return readVRML2File(context, path, baseURL);
        case FORMAT_VRML2_DIALECT: break;
        default: addError(ERROR_BAD_FORMAT, path); return 0;
    }
    if (!readVRML2File(context, path, baseURL)) return 0;
    // The companion program wraps its whole world in one Group.
    if (nodes.getLength() == 1 && nodes[0]->isOfType(ZvGroup::getClassTypeId())) {
        ZvGroup* group = static_cast<ZvGroup*>(nodes[0]);
        // Emptying the list could delete the group, so it is held until its children are in the
        // list.
        group->ref();
        nodes.truncate(0);
        for (int i = 0; i < group->getNumChildren(); i++) nodes.append(group->getChild(i));
        group->unref();
    }
    return 1;
}

int ZvFileReader::readVRML2File(ZvFileContext* context, const char* path, const SbString* baseURL) {
    SoInput in;
    if (!in.openFile(path, TRUE) || !in.isValidFile()) return 0;
    // From here on, errors posted during the read and the upgrade end up in `errors` through
    // doErrorCB.
    ErrorRedirect redirect(doErrorCB, this);
    // Limits upgrading to nodes this read adds. After a failed read readAll has cut the list back,
    // and both loops find nothing to do.
    const int first = nodes.getLength();
    const int result = ZvDB::readAll(&in, context, nodes, baseURL);
    for (int i = first; i < nodes.getLength(); i++) {
        SoNode* node = nodes[i];
        if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId())) continue;
        ZvNode* upgraded = JwCompat::upgradeGraph(static_cast<ZvNode*>(node));
        if (upgraded != node) nodes.set(i, upgraded);
    }
    // Runs backwards because removing an entry shifts those after it.
    for (int i = nodes.getLength() - 1; i >= first; i--)
        if (nodes[i] == nullptr) nodes.remove(i);
    return result;
}

int ZvFileReader::readOtFile(ZvFileContext* context, const char* path, const SbString* baseURL) {
    TempFile temp;
    temp.fd = makeTempFile(temp.name);
    if (temp.fd < 0) {
        addError(ERROR_NO_TEMP_FILE, nullptr);
        return 0;
    }
    // Only the name is needed: the converter writes to the path, and readVRML2File opens it again.
    temp.close();
    SbStringList messages;
    const bool converted = convertToVRML97(path, temp.name.c_str(), messages);
    // Ownership of the strings passes to `errors`, and they are kept even when conversion
    // succeeds, so a non-empty error list does not by itself mean failure.
    for (int i = 0; i < messages.getLength(); i++) errors.append(messages[i]);
    if (!converted) {
        addError(ERROR_CANT_CONVERT, format == FORMAT_OSTREL ? "Ostrel" : "VRML 1.0");
        return 0;
    }
    // For a gzipped original `path` is itself a temporary file, and the base URL handed down by
    // read takes precedence over its folder.
    const SbString base = baseURL != nullptr ? *baseURL : fileURLOf(path);
    return readVRML2File(context, temp.name.c_str(), &base);
}

int ZvFileReader::getHeader(const char* path, SbString& header) {
    header = "";
    SoInput in;
    if (path == nullptr || !in.openFile(path, TRUE)) {
        // A null path is allowed here, since addError puts in an empty string for it. No reset is
        // done, so the error joins those already collected.
        addError(ERROR_CANT_OPEN, path);
        return 0;
    }
    header = in.getHeader();
    in.closeFile();
    return 1;
}

void ZvFileReader::addError(unsigned long id, const char* arg) {
    // Only the first "%s" takes the argument; anything else in the text,
    // other conversions included, is copied as it stands.
    std::string text = JwI18N::getString(unsigned(id));
    // With the argument "x", a text "a %s b %s" becomes "a x b %s". The text is never used as a
    // format string, so odd conversions in it cannot read missing arguments.
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, arg != nullptr ? arg : "");
    errors.append(new SbString(text.c_str()));
}

void ZvFileReader::doError(const SoError* error) {
    errors.append(new SbString(error->getDebugString()));
}

void ZvFileReader::doErrorCB(const SoError* error, void* data) {
    // `data` is the reader that readVRML2File passed when it set up the redirect.
    static_cast<ZvFileReader*>(data)->doError(error);
}

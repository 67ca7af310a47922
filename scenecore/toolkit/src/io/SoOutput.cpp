/*
 * Turns values into text or big-endian binary and sends them to a stdio stream or a caller's
 * memory buffer. The write overloads format one value each and end in writeBytes, which puts the
 * header ahead of the first bytes and then fills the buffer or calls fwrite. Failures are kept in
 * an error flag that stays set until a new target is chosen or the buffer is reset. Target, binary
 * mode and header text must be set before the first write, and reset ends a write by flushing and
 * forgetting indentation and reference numbers.
 */
#include <scenecore/SoOutput.h>

#include <scenecore/SbDict.h>
#include <scenecore/SbName.h>
#include <scenecore/SoError.h>
#include <scenecore/SoVRMLHooks.h>

#include <cstring>
#include <string>

namespace {

void toBigEndian(uint32_t word, unsigned char* b) {
    b[0] = static_cast<unsigned char>(word >> 24);
    b[1] = static_cast<unsigned char>(word >> 16);
    b[2] = static_cast<unsigned char>(word >> 8);
    b[3] = static_cast<unsigned char>(word);
}

}  // namespace

SoOutput::SoOutput() : fp_(stdout), refDict_(new SbDict(251)) {}

// Shares the reference dictionary of another output, so the output that owns it must outlive this
// one. The delegated constructor has already made a dictionary, which is deleted before the
// pointer is replaced.
SoOutput::SoOutput(SoOutput* dictOut) : SoOutput() {
    if (dictOut == nullptr) return;
    delete refDict_;
    refDict_ = dictOut->refDict_;
    borrowedDict_ = TRUE;
}

SoOutput::~SoOutput() {
    closeFile();
    if (!borrowedDict_) delete refDict_;
}

// The caller keeps ownership of fp: openedHere_ stays false, so closeFile never closes it. The
// error flag is cleared before reset, so a failing flush there is still recorded.
void SoOutput::setFilePointer(FILE* fp) {
    closeFile();
    fp_ = fp;
    fileName_ = "<user-defined file pointer>";
    toBuffer_ = FALSE;
    wroteHeader_ = FALSE;
    writeError_ = FALSE;
    reset();
}

SbBool SoOutput::openFile(const char* fileName) {
    closeFile();
    toBuffer_ = FALSE;
    wroteHeader_ = FALSE;
    fileName_ = fileName != nullptr ? fileName : "";
    FILE* fp = fileName != nullptr && fileName[0] != '\0' ? fopen(fileName, "wb") : nullptr;
    if (fp == nullptr) {
        SoDebugError::post("SoOutput::openFile", "Can't open file \"%s\" for writing",
                           fileName_.getString());
        // Whatever is written next goes nowhere and counts as failed.
        fp_ = nullptr;
        // Set directly rather than through writeFailed, so later writes fail without posting a
        // second message.
        writeError_ = TRUE;
        return FALSE;
    }
    fp_ = fp;
    openedHere_ = TRUE;
    writeError_ = FALSE;
    reset();
    return TRUE;
}

void SoOutput::closeFile() {
    if (openedHere_ && fp_ != nullptr) {
        // The stream's error state has to be read before fclose, after which fp_ is no longer
        // valid. Standing on the left of the ||, fclose runs even when an error was already found.
        bool failed = ferror(fp_) != 0;
        failed = fclose(fp_) != 0 || failed;
        fp_ = stdout;
        openedHere_ = FALSE;
        if (failed) writeFailed();
    }
    openedHere_ = FALSE;
}

void SoOutput::flushFile() {
    if (toBuffer_ || fp_ == nullptr) return;
    if (fflush(fp_) != 0 || ferror(fp_) != 0) writeFailed();
}

// Posts one message per run of failures; later ones return at once while the flag is set.
void SoOutput::writeFailed() {
    if (writeError_) return;
    writeError_ = TRUE;
    if (toBuffer_)
        SoDebugError::post("SoOutput::write", "Couldn't make room in the output buffer");
    else
        SoDebugError::post("SoOutput::write", "Couldn't write to file \"%s\"",
                           fileName_.getString());
}

void SoOutput::setBuffer(void* buffer, size_t size, SoOutputReallocCB* reallocFunc,
                         int32_t offset) {
    // Must come before toBuffer_ changes, so that a failed close is reported as a file error and
    // not as a buffer error.
    closeFile();
    toBuffer_ = TRUE;
    buffer_ = static_cast<char*>(buffer);
    // A null buffer counts as size 0, which sends the first write to the reallocation callback.
    bufSize_ = buffer != nullptr ? size : 0;
    reallocFunc_ = reallocFunc;
    bytesInBuf_ = 0;
    wroteHeader_ = FALSE;
    writeError_ = FALSE;
    // Keeps the first offset bytes of the buffer and starts writing behind them. Room is requested
    // while bytesInBuf_ is still 0, so the offset isn't counted twice.
    if (offset > 0) {
        if (makeRoomInBuf(static_cast<size_t>(offset) + 1))
            bytesInBuf_ = static_cast<size_t>(offset);
        else
            writeFailed();
    }
}

// The size leaves out the terminator of ASCII text. The pointer holds only until a later write
// makes the buffer move.
SbBool SoOutput::getBuffer(void*& buffer, size_t& size) const {
    if (!toBuffer_) return FALSE;
    buffer = buffer_;
    size = bytesInBuf_;
    return TRUE;
}

void SoOutput::resetBuffer() {
    bytesInBuf_ = 0;
    wroteHeader_ = FALSE;
    writeError_ = FALSE;
}

void SoOutput::setBinary(SbBool flag) { binary_ = flag; }

void SoOutput::setHeaderString(const SbString& text) { headerString_ = text; }

void SoOutput::resetHeaderString() { headerString_.makeEmpty(); }

SbString SoOutput::getDefaultASCIIHeader() { return SbString("#Ostrel V2.1 ascii"); }

SbString SoOutput::getDefaultBinaryHeader() { return padHeader("#Ostrel V2.1 binary"); }

// Pads with spaces until the text plus the newline added by writeHeader fills whole 4-byte words:
// 21 characters become 23, and the newline makes 24.
SbString SoOutput::padHeader(const SbString& text) {
    SbString padded(text);
    int length = padded.getLength();
    while ((length + 1) % 4 != 0) {
        padded += " ";
        ++length;
    }
    return padded;
}

// A precision of 3 gives the format "%.3g"; values outside 0 to 8 fall back to "%g", which prints
// six significant digits.
void SoOutput::setFloatPrecision(int precision) {
    if (precision >= 0 && precision <= 8)
        snprintf(fmtString_, sizeof fmtString_, "%%.%dg", precision);
    else
        snprintf(fmtString_, sizeof fmtString_, "%%g");
}

SbBool SoOutput::makeRoomInBuf(size_t bytes) {
    // The comparison is strict, so one byte always stays spare: with 1020 bytes used of 1028, a
    // request for 8 grows the buffer to 2056.
    if (bytesInBuf_ + bytes < bufSize_) return TRUE;
    if (reallocFunc_ == nullptr) return FALSE;
    size_t size = bufSize_ > 0 ? bufSize_ : 1;
    while (bytesInBuf_ + bytes >= size) {
        // Stops before the doubling could overflow size_t.
        if (size > SIZE_MAX / 2) return FALSE;
        size *= 2;
    }
    void* moved = reallocFunc_(buffer_, size);
    // Buffer and size are still unchanged here, so what was written earlier stays reachable.
    if (moved == nullptr) return FALSE;
    buffer_ = static_cast<char*>(moved);
    bufSize_ = size;
    return TRUE;
}

void SoOutput::writeHeader() {
    // Set before anything is written, because writeBytes calls back into this method while the
    // flag is false and would recurse without end.
    wroteHeader_ = TRUE;
    if (compact_) return;
    if (binary_) {
        SbString header = !headerString_ ? getDefaultBinaryHeader() : padHeader(headerString_);
        writeBytes(header.getString(), static_cast<size_t>(header.getLength()));
        writeBytes("\n", 1);
    } else {
        SbString header = !headerString_ ? getDefaultASCIIHeader() : headerString_;
        writeBytes(header.getString(), static_cast<size_t>(header.getLength()));
        writeBytes("\n\n", 2);
    }
}

SbBool SoOutput::writeBytes(const void* bytes, size_t count) {
    if (!wroteHeader_) writeHeader();
    if (toBuffer_) {
        // ASCII buffers stay terminated texts after every write.
        size_t terminator = binary_ ? 0 : 1;
        if (!makeRoomInBuf(count + terminator)) {
            writeFailed();
            return FALSE;
        }
        // A null text arrives here with count 0, and memcpy must not be given a null pointer.
        if (count > 0) std::memcpy(buffer_ + bytesInBuf_, bytes, count);
        bytesInBuf_ += count;
        if (!binary_) buffer_[bytesInBuf_] = '\0';
        return TRUE;
    }
    if (count == 0) return TRUE;
    // One output is written by one thread at a time: no stream lock per write.
    if (fp_ == nullptr || fwrite_unlocked(bytes, 1, count, fp_) != count) {
        writeFailed();
        return FALSE;
    }
    return TRUE;
}

void SoOutput::writeText(const char* text, size_t length) { writeBytes(text, length); }

void SoOutput::writeWord(uint32_t word) {
    unsigned char bytes[4];
    toBigEndian(word, bytes);
    writeBytes(bytes, 4);
}

// Without a hook installed, indentation is on.
SbBool SoOutput::isIndenting() {
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    return hooks.isIndentationEnabled == nullptr || hooks.isIndentationEnabled();
}

// Each level is two spaces wide, and four levels become one tab: level 6 gives one tab and four
// spaces.
void SoOutput::indent() {
    if (indentLevel_ <= 0 || !isIndenting()) return;
    std::string text(static_cast<size_t>(indentLevel_ / 4), '\t');
    text.append(static_cast<size_t>(indentLevel_ % 4) * 2, ' ');
    writeText(text.data(), text.size());
}

void SoOutput::write(char c) {
    if (binary_) {
        // The character comes first and zeros fill the word, so 'A' becomes 41 00 00 00, whereas
        // writeWord would put it last.
        unsigned char bytes[4] = {static_cast<unsigned char>(c), 0, 0, 0};
        writeBytes(bytes, 4);
    } else {
        writeText(&c, 1);
    }
}

// Binary form is a length word, the bytes and zero padding to a multiple of four: "abcde" takes 4
// + 5 + 3 = 12 bytes. Null is written as an empty text, and ASCII output gets no quotes.
void SoOutput::write(const char* text) {
    size_t length = text != nullptr ? std::strlen(text) : 0;
    if (binary_) {
        writeWord(static_cast<uint32_t>(length));
        writeBytes(text, length);
        static const unsigned char zeros[3] = {0, 0, 0};
        size_t pad = (4 - length % 4) % 4;
        if (pad > 0) writeBytes(zeros, pad);
    } else {
        writeText(text, length);
    }
}

void SoOutput::write(const SbString& s) {
    if (binary_) {
        write(s.getString());
        return;
    }
    std::string text("\"");
    for (const char* c = s.getString(); *c != '\0'; ++c) {
        // A backslash goes before quotes and backslashes, so a"b is written as "a\"b".
        if (*c == '"' || *c == '\\') text += '\\';
        text += *c;
    }
    text += '"';
    writeText(text.data(), text.size());
}

void SoOutput::write(const SbName& n) {
    if (binary_) {
        write(n.getString());
        return;
    }
    std::string text("\"");
    for (const char* c = n.getString(); *c != '\0'; ++c) {
        if (*c == '"') text += '\\';
        text += *c;
    }
    text += '"';
    writeText(text.data(), text.size());
}

void SoOutput::write(int32_t i) {
    if (binary_) {
        writeWord(static_cast<uint32_t>(i));
        return;
    }
    char text[32];
    int n = snprintf(text, sizeof text, "%d", i);
    writeText(text, static_cast<size_t>(n));
}

void SoOutput::write(uint32_t i) {
    if (binary_) {
        writeWord(i);
        return;
    }
    char text[32];
    // The # flag adds the 0x prefix except for zero: 255 prints as 0xff, 0 as 0.
    int n = snprintf(text, sizeof text, "%#x", i);
    writeText(text, static_cast<size_t>(n));
}

void SoOutput::write(int16_t s) {
    if (binary_) {
        // Widening through int32_t keeps the sign: -2 is written as ff ff ff fe.
        writeWord(static_cast<uint32_t>(static_cast<int32_t>(s)));
        return;
    }
    char text[32];
    int n = snprintf(text, sizeof text, "%ld", static_cast<long>(s));
    writeText(text, static_cast<size_t>(n));
}

void SoOutput::write(uint16_t s) {
    if (binary_) {
        writeWord(static_cast<uint32_t>(s));
        return;
    }
    char text[32];
    int n = snprintf(text, sizeof text, "%#lx", static_cast<unsigned long>(s));
    writeText(text, static_cast<size_t>(n));
}

void SoOutput::write(float f) {
    if (binary_) {
        uint32_t word;
        // Copies the bit pattern instead of converting the value: 1.0f becomes 3f 80 00 00.
        std::memcpy(&word, &f, sizeof word);
        writeWord(word);
        return;
    }
    char text[64];
    int n = snprintf(text, sizeof text, fmtString_, static_cast<double>(f));
    writeText(text, static_cast<size_t>(n));
}

void SoOutput::write(double d) {
    if (binary_) {
        uint64_t word;
        std::memcpy(&word, &d, sizeof word);
        // The high word goes first, so all eight bytes are in big-endian order.
        writeWord(static_cast<uint32_t>(word >> 32));
        writeWord(static_cast<uint32_t>(word));
        return;
    }
    char text[64];
    int n = snprintf(text, sizeof text, "%.16lg", d);
    writeText(text, static_cast<size_t>(n));
}

// Writes the bytes with neither length nor padding; keeping the output aligned to words is up to
// the caller.
void SoOutput::writeBinaryArray(const unsigned char* c, int length) {
    if (length > 0) writeBytes(c, static_cast<size_t>(length));
}

void SoOutput::writeBinaryArray(const int32_t* l, int length) {
    for (int i = 0; i < length; ++i) writeWord(static_cast<uint32_t>(l[i]));
}

void SoOutput::writeBinaryArray(const float* f, int length) {
    for (int i = 0; i < length; ++i) {
        uint32_t word;
        std::memcpy(&word, &f[i], sizeof word);
        writeWord(word);
    }
}

void SoOutput::writeBinaryArray(const double* d, int length) {
    for (int i = 0; i < length; ++i) {
        uint64_t word;
        std::memcpy(&word, &d[i], sizeof word);
        writeWord(static_cast<uint32_t>(word >> 32));
        writeWord(static_cast<uint32_t>(word));
    }
}

void SoOutput::reset() {
    if (toBuffer_ && !binary_) {
        writeBytes("", 0);  // leaves a terminated text (and the header)
    }
    // The end of a write: what is still buffered must reach the file.
    flushFile();
    indentLevel_ = 0;
    // Clears only if this output added references, so a borrowed dictionary filled by another
    // output is left alone.
    if (anyRef_) {
        refDict_->clear();
        anyRef_ = FALSE;
    }
    refIdCount_ = 0;
}

int SoOutput::addReference(const SoBase* base) {
    int id = refIdCount_++;
    // The number itself is stored in the pointer value, nothing is allocated.
    refDict_->enter(SbDict::keyOf(base), reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    anyRef_ = TRUE;
    return id;
}

// Numbers start at 0, so -1 marks an object that has none.
int SoOutput::findReference(const SoBase* base) const {
    void* id;
    if (refDict_->find(SbDict::keyOf(base), id))
        return static_cast<int>(reinterpret_cast<intptr_t>(id));
    return -1;
}

#pragma once
// Writer of the toolkit's scene files, ASCII or binary, to a file pointer or
// a growable memory buffer: header, numbers, strings, indentation, float
// precision, and the ids of objects written more than once (DEF/USE).
// Fields, containers and the write action use it.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <scenecore/SbBasic.h>
#include <scenecore/SbString.h>

class SbDict;
class SbName;
class SoBase;

// Moves a memory block to a new size; null when it cannot.
using SoOutputReallocCB = void*(void* ptr, size_t newSize);

class SoOutput {
public:
    enum Stage { COUNT_REFS = 0, WRITE = 1 };
    enum Annotations { ADDRESSES = 0x1, REF_COUNTS = 0x2 };

    // Writes to the standard output.
    SoOutput();
    // Same, numbering objects in dictOut's reference dictionary.
    explicit SoOutput(SoOutput* dictOut);
    ~SoOutput();
    SoOutput(const SoOutput&) = delete;
    SoOutput& operator=(const SoOutput&) = delete;

    void setFilePointer(FILE* fp);
    FILE* getFilePointer() const { return toBuffer_ ? nullptr : fp_; }
    // A file that cannot be opened leaves the output writing nowhere.
    SbBool openFile(const char* fileName);
    void closeFile();
    // TRUE once a write could not be completed (no file, a write error, a
    // buffer that cannot grow, a file that failed to close), until the
    // output is set up again; the first failure is also reported.
    SbBool hasWriteError() const { return writeError_; }

    // Writes into `buffer` (of `size` bytes), growing it with reallocFunc;
    // an offset above 0 appends after that many bytes.
    void setBuffer(void* buffer, size_t size, SoOutputReallocCB* reallocFunc, int32_t offset = 0);
    SbBool getBuffer(void*& buffer, size_t& size) const;
    size_t getBufferSize() const { return bufSize_; }
    void resetBuffer();
    SbBool isToBuffer() const { return toBuffer_; }

    void setBinary(SbBool flag);
    SbBool isBinary() const { return binary_; }
    void setCompact(SbBool flag) { compact_ = flag; }
    SbBool isCompact() const { return compact_; }
    void setHeaderString(const SbString& text);
    void resetHeaderString();
    static SbString getDefaultASCIIHeader();
    static SbString getDefaultBinaryHeader();
    // Blanks appended until the length plus the line feed is a multiple of 4.
    static SbString padHeader(const SbString& text);
    // 0 to 8 significant digits; anything else restores "%g".
    void setFloatPrecision(int precision);
    void setAnnotation(uint32_t bits) { annotation_ = bits; }
    uint32_t getAnnotation() const { return compact_ || binary_ ? 0 : annotation_; }
    void setStage(Stage stage) { stage_ = stage; }
    Stage getStage() const { return stage_; }

    void incrementIndent(int amount = 1) { indentLevel_ += amount; }
    void decrementIndent(int amount = 1) { indentLevel_ -= amount; }
    int getIndentLevel() const { return indentLevel_; }
    void setIndentLevel(int level) { indentLevel_ = level; }
    void indent();
    // Whether indent writes anything (an application may turn indentation
    // off for VRML97 output); continuation blanks follow it.
    static SbBool isIndenting();

    void write(char c);
    void write(const char* text);
    void write(const SbString& s);
    void write(const SbName& n);
    void write(int32_t i);
    void write(uint32_t i);
    void write(int16_t s);
    void write(uint16_t s);
    void write(float f);
    void write(double d);
    void writeBinaryArray(const unsigned char* c, int length);
    void writeBinaryArray(const int32_t* l, int length);
    void writeBinaryArray(const float* f, int length);
    void writeBinaryArray(const double* d, int length);

    // Restarts indentation and reference numbering.
    void reset();
    int addReference(const SoBase* base);
    int findReference(const SoBase* base) const;

private:
    void writeHeader();
    // Writes raw bytes (after the header); FALSE when a buffer cannot grow.
    SbBool writeBytes(const void* bytes, size_t count);
    SbBool makeRoomInBuf(size_t bytes);
    void writeText(const char* text, size_t length);
    void writeWord(uint32_t word);
    void writeFailed();
    // Hands buffered bytes to the file and notes a failure.
    void flushFile();

    FILE* fp_;
    SbBool toBuffer_ = FALSE;
    char* buffer_ = nullptr;
    size_t bufSize_ = 0;
    size_t bytesInBuf_ = 0;
    SoOutputReallocCB* reallocFunc_ = nullptr;
    SbBool openedHere_ = FALSE;
    SbString fileName_ = "<stdout>";
    SbBool writeError_ = FALSE;
    SbBool binary_ = FALSE;
    SbBool compact_ = FALSE;
    SbBool wroteHeader_ = FALSE;
    int32_t indentLevel_ = 0;
    SbDict* refDict_;
    SbBool borrowedDict_ = FALSE;
    int refIdCount_ = 0;
    SbBool anyRef_ = FALSE;
    uint32_t annotation_ = 0;
    Stage stage_ = COUNT_REFS;
    SbString headerString_;
    char fmtString_[16] = "%g";
};

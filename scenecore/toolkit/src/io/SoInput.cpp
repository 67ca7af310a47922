/*
 * Reads characters, numbers, names, strings and arrays from a stack of files or from a memory
 * buffer, in ASCII or binary. The topmost File is the current one, and pushFile() puts an included
 * file above it. Most read methods begin with skipWhiteSpace(), which checks the header on first
 * use and returns to the including file when an included one has ended. ASCII text comes through
 * get(), which serves put-back text before new data, while binary values come through readWord()
 * and readBinaryBytes(). Object names go into a dictionary per file, one lent by another input, or
 * one supplied by a hook. All live inputs are listed, so that forgetObject() can remove an object
 * from each of them.
 */
#include <scenecore/SoInput.h>

#include <scenecore/SbDict.h>
#include <scenecore/SbPortable.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoVRMLHooks.h>

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// What get() stores at the end of input. A real byte can have the same value, so the end must be
// told by the FALSE result and not by this character.
constexpr char kEOFChar = static_cast<char>(0xFF);
// Longer class names are cut to this length when read, and a first line that reaches it is not
// looked up as a header.
constexpr int kMaxClassNameLength = 255;
constexpr int kMaxIdentifierLength = 1023;
// Longest number word that is kept; the arrays have one more place for the terminator.
constexpr int kNumberWordSize = 32;

// std::isspace may not be given a negative value other than EOF, so negatives are answered here.
bool isSpace(int c) { return c >= 0 && std::isspace(c) != 0; }

// Characters that may end an ASCII number word in a file.
bool endsNumberWord(char c) {
    return isSpace(static_cast<unsigned char>(c)) || c == ',' || c == ']' || c == '}';
}

bool isIntegerChar(char c) {
    // Lets through more than one integer can hold, such as a hex letter after decimal digits.
    // parseInteger() then says how much of the word it used.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == 'x' || c == 'X' || c == '+' ||
           c == '-';
}

// Letters all count, so that a word such as "information" is seen whole and
// not taken for "inf"; scanReal decides how much of the word is a number.
bool isRealChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '+' || c == '-';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the integer at the start of `word`, 0 when none; value through out.
// Values beyond 64 bits saturate, so range checks by the caller refuse them.
int parseInteger(const char* word, SbBool isSigned, int64_t& out) {
    const char* p = word;
    bool negative = false;
    if (isSigned && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    uint64_t value = 0;
    bool overflow = false;
    auto add = [&](unsigned base, int digit) {
        // Tested before multiplying, so value never wraps. In base 10, 1844674407370955161
        // followed by 5 just fits into 64 bits, while followed by 6 it overflows. Later digits are
        // still consumed, so the returned length covers them.
        if (value > (UINT64_MAX - static_cast<unsigned>(digit)) / base)
            overflow = true;
        else
            value = value * base + static_cast<unsigned>(digit);
    };
    const char* digits;
    // The prefix chooses the base: "0x1F" gives 31, "017" gives 15 and "17" gives 17. "09" is read
    // as octal and stops after the 0 with length 1, and so does "0x" without a hex digit behind
    // it.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && hexDigit(p[2]) >= 0) {
        p += 2;
        digits = p;
        while (hexDigit(*p) >= 0) add(16, hexDigit(*p++));
    } else if (p[0] == '0') {
        digits = p;
        ++p;
        while (*p >= '0' && *p <= '7') add(8, *p++ - '0');
    } else {
        digits = p;
        while (isDigit(*p)) add(10, *p++ - '0');
    }
    // Nothing but a sign, or no number at all. out is left untouched.
    if (p == digits) return 0;
    // Limiting to INT64_MAX also keeps the negation below within range.
    if (overflow || value > static_cast<uint64_t>(INT64_MAX))
        value = static_cast<uint64_t>(INT64_MAX);
    out = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return static_cast<int>(p - word);
}

// Length of the real number at the start of `word` (sign, digits, fraction,
// exponent with at least one digit, or a sign and "inf", "infinity" or
// "nan"), 0 when it is not one.
int scanReal(const char* word) {
    const char* p = word;
    if (*p == '+' || *p == '-') ++p;
    // What the writer makes of values that are not finite ("%g"), as a
    // whole word.
    for (const char* special : {"infinity", "inf", "nan"}) {
        size_t n = std::strlen(special);
        if (strncasecmp(p, special, n) == 0 && std::isalnum(static_cast<unsigned char>(p[n])) == 0)
            return static_cast<int>(p + n - word);
    }
    int digits = 0;
    while (isDigit(*p)) {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    // "5." and ".5" pass, but a lone "." or sign has no digit and is not a number.
    if (digits == 0) return 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        // An exponent without digits spoils the whole word: "1e" gives 0, not the length of "1".
        if (!isDigit(*p)) return 0;
        while (isDigit(*p)) ++p;
    }
    return static_cast<int>(p - word);
}

// Whether a binary name could stand in an ASCII file where a class or field
// name is read; the empty name ends a list and passes.
bool isClassNameText(const SbString& text) {
    const char* c = text.getString();
    if (*c == '\0') return true;
    if (!SbName::isIdentStartChar(*c)) return false;
    for (++c; *c != '\0'; ++c)
        if (!SbName::isIdentChar(*c)) return false;
    return true;
}

// Removes every entry of the dictionary whose value is `base`.
void removeValue(SbDict* dict, const SoBase* base) {
    // An object can have several names, so the whole dictionary is searched. Keys and values are
    // copied out first, so that removing entries does not disturb the walk.
    if (dict == nullptr) return;
    SbPList keys, values;
    dict->makePList(keys, values);
    for (int i = 0; i < values.getLength(); ++i)
        if (values.get(i) == base) dict->remove(SbDict::keyOf(keys.get(i)));
}

uint32_t fromBigEndian(const unsigned char* b) {
    // Built by shifts, so the result is the same on hosts of either byte order. The bytes 0, 0, 1,
    // 2 give 258.
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

}  // namespace

// One level of the input stack, reading either from the stream fp or, when fp is null, from
// buffer. Line number, header state and version belong to the level, so they are intact when an
// included file returns to the one below.
struct SoInput::File {
    SbString name;
    SbString fullName;
    FILE* fp = nullptr;
    const unsigned char* buffer = nullptr;
    size_t curPos = 0;
    size_t bufSize = 0;
    int lineNum = 1;
    // Set for streams opened by openFile() and pushFile(). Only these are closed by freeFile();
    // stdin and a caller's own stream stay open.
    bool openedHere = false;
    bool binary = false;
    // Means that the header was looked for, not that one was found.
    bool readHeader = false;
    // Turns false only when a stream lacks a known header. A buffer may do without one.
    bool headerOk = true;
    SbDict* refDict = nullptr;
    // The dictionary belongs to another SoInput and must not be deleted here. It is not counted,
    // so the lender has to keep its file open while this input uses it.
    bool borrowedDict = false;
    float version = 0.0f;
    SbString header;
    SoDBHeaderCB* postReadCB = nullptr;
    void* cbData = nullptr;

    bool isBuffer() const { return fp == nullptr; }
};

namespace {

// Search directories for relative names; each entry is owned.
SbStringList* directories = nullptr;

// Null is only seen before first use, so the list starts with the current directory even if init()
// has not run.
SbStringList& directoryList() {
    if (directories == nullptr) {
        directories = new SbStringList;
        directories->append(new SbString("."));
    }
    return *directories;
}

}  // namespace

void SoInput::init() {
    // Drops whatever was added earlier, so exactly one "." remains.
    clearDirectories();
    directoryList().append(new SbString("."));
}

void SoInput::addDirectoryFirst(const char* dirName) {
    // The list owns a copy of the name. Null and empty names are ignored.
    if (dirName != nullptr && dirName[0] != '\0') directoryList().insert(new SbString(dirName), 0);
}

void SoInput::addDirectoryLast(const char* dirName) {
    if (dirName != nullptr && dirName[0] != '\0') directoryList().append(new SbString(dirName));
}

void SoInput::addEnvDirectoriesFirst(const char* envVarName) {
    const char* value = envVarName != nullptr ? getenv(envVarName) : nullptr;
    if (value == nullptr) return;
    int at = 0;
    for (const char* p = value; *p != '\0';) {
        size_t length = std::strcspn(p, ";: \t");
        // The position advances with each insertion, which keeps the variable's order: "a:b" in
        // front of "." gives a, b, ".". Inserting at 0 each time would reverse it.
        if (length > 0) directoryList().insert(new SbString(std::string(p, length).c_str()), at++);
        p += length;
        // Steps over the separator but not over the terminator, which ends the loop.
        if (*p != '\0') ++p;
    }
}

void SoInput::addEnvDirectoriesLast(const char* envVarName) {
    const char* value = envVarName != nullptr ? getenv(envVarName) : nullptr;
    if (value == nullptr) return;
    for (const char* p = value; *p != '\0';) {
        size_t length = std::strcspn(p, ";: \t");
        if (length > 0) addDirectoryLast(std::string(p, length).c_str());
        p += length;
        if (*p != '\0') ++p;
    }
}

// Removes the first match only. SoDB::readOf() relies on this to take back the entry it put at the
// front and leave an equal one further down.
void SoInput::removeDirectory(const char* dirName) {
    SbStringList& list = directoryList();
    for (int i = 0; i < list.getLength(); ++i) {
        if (dirName != nullptr && *list[i] == dirName) {
            delete list[i];
            list.remove(i);
            return;
        }
    }
}

void SoInput::clearDirectories() {
    SbStringList& list = directoryList();
    for (int i = 0; i < list.getLength(); ++i) delete list[i];
    // After this, files with relative names are not found until a directory is added again.
    list.truncate(0);
}

const SbStringList& SoInput::getDirectories() { return directoryList(); }

// Returns an open stream that the caller must close, or null, in which case fullName keeps its old
// value. Relative names are tried in each directory in turn and the first that opens wins.
FILE* SoInput::findFile(const char* fileName, SbString& fullName) {
    if (fileName == nullptr || fileName[0] == '\0') return nullptr;
    auto open = [&](const std::string& path) -> FILE* {
        FILE* fp = fopen(path.c_str(), "rb");
        if (fp == nullptr) return nullptr;
        struct stat info;
        // fopen can succeed on a directory in read mode, so the opened stream itself is checked.
        if (fstat(fileno(fp), &info) != 0 || S_ISDIR(info.st_mode)) {
            fclose(fp);
            return nullptr;
        }
        fullName = path.c_str();
        return fp;
    };
    if (SbPortable::isAbsolutePath(fileName)) return open(fileName);
    const SbStringList& list = directoryList();
    for (int i = 0; i < list.getLength(); ++i) {
        std::string path(static_cast<const SbString*>(list.get(i))->getString());
        // Directory "models" and file "a.iv" make "models/a.iv". SoDB::readOf() later cuts this
        // full name at its last slash to find files beside it.
        if (!path.empty() && path.back() != '/') path += '/';
        path += fileName;
        if (FILE* fp = open(path)) return fp;
    }
    return nullptr;
}

namespace {

// The inputs alive now, and the objects any of them has named. Never freed:
// objects may still die while the process ends.
std::vector<SoInput*>& liveInputs() {
    static auto* inputs = new std::vector<SoInput*>;
    return *inputs;
}

std::unordered_set<const SoBase*>& namedObjects() {
    static auto* objects = new std::unordered_set<const SoBase*>;
    return *objects;
}

}  // namespace

SoInput::SoInput() {
    auto* file = new File;
    initFile(file);
    files_.append(file);
    liveInputs().push_back(this);
}

SoInput::SoInput(SoInput* dictIn) {
    // Borrows the dictionary of the other input's current file, so names defined there can be used
    // here. It must be set before initFile(), which decides by it whether to create one.
    if (dictIn != nullptr) sharedDict_ = dictIn->curFile()->refDict;
    auto* file = new File;
    initFile(file);
    files_.append(file);
    liveInputs().push_back(this);
}

SoInput::~SoInput() {
    std::vector<SoInput*>& inputs = liveInputs();
    // Taken off the list first, so forgetObject() does not visit an input that is being torn down.
    inputs.erase(std::find(inputs.begin(), inputs.end(), this));
    closeFile();
    // closeFile() leaves a fresh bottom File behind, which still has to be freed.
    freeFile(curFile());
}

// Removes a dying object from every live input, so that no name leads to freed memory. Objects
// that were never named leave at the first line, at the cost of one lookup.
void SoInput::forgetObject(const SoBase* base) {
    if (namedObjects().erase(base) == 0) return;
    for (SoInput* in : liveInputs()) {
        // Included files keep dictionaries of their own.
        for (int i = 0; i < in->files_.getLength(); ++i) {
            SbDict* dict = static_cast<File*>(in->files_.get(i))->refDict;
            removeValue(dict, base);
        }
        // refDict() may give the dictionary supplied by the hook, which is none of those visited
        // in the loop.
        in->removeReferencesTo(base);
    }
}

void SoInput::initFile(File* file) {
    // Until a file or buffer is set, the input reads from standard input.
    file->name = "<stdin>";
    file->fullName = "<stdin>";
    file->fp = stdin;
    if (sharedDict_ != nullptr) {
        file->refDict = sharedDict_;
        file->borrowedDict = true;
    } else {
        file->refDict = new SbDict(251);
    }
}

void SoInput::freeFile(File* file) {
    if (file->openedHere && file->fp != nullptr) fclose(file->fp);
    if (!file->borrowedDict) delete file->refDict;
    delete file;
}

// Leaves the current file and returns TRUE if there was one below it. The bottom file stays in
// place and gives FALSE, which is how skipWhiteSpace() recognises the real end.
SbBool SoInput::popFile() {
    File* file = curFile();
    // Called while the file is still the current one, so the callback can ask this input about it.
    if (file->postReadCB != nullptr) file->postReadCB(file->cbData, this);
    if (files_.getLength() <= 1) return FALSE;
    files_.remove(files_.getLength() - 1);
    freeFile(file);
    return TRUE;
}

// Keeps an object alive until closeFile(), for example when only a name in the dictionary leads to
// it.
void SoInput::holdUntilClosed(SoBase* base) {
    base->ref();
    held_.append(base);
}

void SoInput::closeFile() {
    // Released first, while the dictionaries that name them still stand.
    SbPList held(held_);
    // The list is copied and emptied before the releases, so a change to held_ while objects die
    // does not upset the loop.
    held_.truncate(0);
    for (int i = 0; i < held.getLength(); ++i) static_cast<SoBase*>(held.get(i))->unref();
    // Leaving each file runs its callback, the bottom one's included.
    while (popFile()) {}
    freeFile(curFile());
    files_.truncate(0);
    // The stack is never left empty, so curFile() can be used without a check after closing.
    auto* file = new File;
    initFile(file);
    files_.append(file);
    addedNames_.truncate(0);
    // Put-back text and the look-ahead word came from the old data and must not turn up in front
    // of the next file.
    backBuf_.makeEmpty();
    backBufIndex_ = -1;
    haveLookAhead_ = FALSE;
}

SbBool SoInput::openFile(const char* fileName, SbBool okIfNotFound) {
    SbString fullName;
    FILE* fp = findFile(fileName, fullName);
    // The new file is found before the old one is closed, so a failed open leaves the present
    // input as it was.
    if (fp == nullptr) {
        if (!okIfNotFound)
            SoReadError::post(this, "Can't open file \"%s\" for reading",
                              fileName != nullptr ? fileName : "");
        return FALSE;
    }
    closeFile();
    File* file = curFile();
    file->fp = fp;
    file->openedHere = true;
    file->name = fileName;
    file->fullName = fullName;
    return TRUE;
}

// Puts a file on top of the current one, which goes on where it stopped once the new one ends. The
// header of the new file is checked at the first read from it.
SbBool SoInput::pushFile(const char* fileName) {
    SbString fullName;
    FILE* fp = findFile(fileName, fullName);
    if (fp == nullptr) {
        SoDebugError::post("SoInput::pushFile", "Can't open file \"%s\" for reading",
                           fileName != nullptr ? fileName : "");
        return FALSE;
    }
    auto* file = new File;
    file->fp = fp;
    file->openedHere = true;
    file->name = fileName;
    file->fullName = fullName;
    // An included file gets its own dictionary even if this input borrows one, so its names do not
    // mix with those of the including file.
    file->refDict = new SbDict(251);
    files_.append(file);
    return TRUE;
}

// The stream stays the caller's: openedHere is false, so closing this input does not close it.
void SoInput::setFilePointer(FILE* fp) {
    closeFile();
    File* file = curFile();
    file->fp = fp;
    file->name = "<user-defined file pointer>";
    file->fullName = file->name;
}

void SoInput::setBuffer(const void* buffer, size_t size) {
    closeFile();
    File* file = curFile();
    file->fp = nullptr;
    // The memory is not copied, so it must stay valid and unchanged until reading is done. A null
    // pointer counts as an empty buffer.
    file->buffer = static_cast<const unsigned char*>(buffer);
    file->bufSize = buffer != nullptr ? size : 0;
    file->curPos = 0;
    file->name = "<user-defined buffer in memory>";
    file->fullName = file->name;
}

SbBool SoInput::fromBuffer() const { return curFile()->isBuffer(); }

SbBool SoInput::isValidFile() {
    File* file = curFile();
    // Asking forces the header to be read, which uses up the first line if it begins with '#'.
    if (!file->readHeader) checkHeader();
    return file->headerOk;
}

FILE* SoInput::getCurFile() const { return curFile()->fp; }

const char* SoInput::getCurFileName() const {
    // A buffer has no name. SoDB::readOf() then adds no search directory.
    return fromBuffer() ? nullptr : curFile()->fullName.getString();
}

size_t SoInput::getNumBytesRead() const {
    const File* file = curFile();
    long position = file->isBuffer() ? static_cast<long>(file->curPos) : std::ftell(file->fp);
    // ftell fails on streams that cannot seek, such as pipes, and the count is then reported as 0.
    if (position < 0) return 0;
    // Put-back text was read already but still lies ahead.
    long pending = backBufIndex_ >= 0 ? backBuf_.getLength() - backBufIndex_ : 0;
    // With 10 bytes read and 3 characters put back, the answer is 7. It does not go below 0 when
    // more was put back than was read.
    return position > pending ? static_cast<size_t>(position - pending) : 0;
}

SbBool SoInput::isBinary() {
    File* file = curFile();
    if (!file->readHeader) checkHeader();
    return file->binary;
}

SbString SoInput::getHeader() {
    File* file = curFile();
    if (!file->readHeader) checkHeader();
    return file->header;
}

float SoInput::getOTVersion() const { return curFile()->version; }

// Returns the byte as 0 to 255, or EOF, bypassing put-back text and the header check.
int SoInput::rawGet() {
    File* file = curFile();
    if (file->isBuffer()) return file->curPos < file->bufSize ? file->buffer[file->curPos++] : EOF;
    // One input is read by one thread at a time: no stream lock per character.
    return getc_unlocked(file->fp);
}

void SoInput::rawUnget(int c) {
    // Lets callers hand back the result of rawGet() without testing for the end.
    if (c == EOF) return;
    File* file = curFile();
    if (file->isBuffer()) {
        // A buffer only steps back and does not store c, so c has to be the byte read last.
        if (file->curPos > 0) --file->curPos;
    } else {
        ungetc(c, file->fp);
    }
}

SbBool SoInput::checkHeader() {
    File* file = curFile();
    // Set before anything is read, so a header callback that reads from this input does not start
    // a second check.
    file->readHeader = true;
    int c = rawGet();
    if (c == '#') {
        std::string line("#");
        bool tooLong = false;
        int ch;
        while ((ch = rawGet()) != EOF && ch != '\n' && ch != '\r') {
            // A line that is too long is still consumed to its end, but is not looked up.
            if (line.size() < static_cast<size_t>(kMaxClassNameLength))
                line += static_cast<char>(ch);
            else
                tooLong = true;
        }
        // "\r\n" is a single line end. After a lone "\r" the byte read ahead is returned.
        if (ch == '\r') {
            int next = rawGet();
            if (next != '\n') rawUnget(next);
        }
        if (ch != EOF) ++file->lineNum;
        if (!tooLong && line.size() < static_cast<size_t>(kMaxClassNameLength)) {
            SbBool binary;
            float version;
            SoDBHeaderCB* preCB;
            SoDBHeaderCB* postCB;
            void* data;
            // The last argument allows a header followed by more text on its line.
            if (SoDB::getHeaderData(line.c_str(), binary, version, preCB, postCB, data, TRUE)) {
                file->binary = binary != FALSE;
                file->version = version;
                file->postReadCB = postCB;
                file->cbData = data;
                file->headerOk = true;
                file->header = line.c_str();
                // Called last, when version, encoding and header text are already in place for the
                // callback to query.
                if (preCB != nullptr) preCB(data, this);
                return TRUE;
            }
        }
    } else {
        rawUnget(c);
    }
    // A buffer without a header is read as ASCII with version 0. If its first line began with '#',
    // that line has been used up like a comment.
    if (file->isBuffer()) {
        file->binary = false;
        return TRUE;
    }
    file->headerOk = false;
    SoReadError::post(this, "File does not have a valid header string");
    return FALSE;
}

// Put-back text is served before the header check. When it is used up the index returns to -1, the
// state in which numbers from a buffer can be parsed in place.
SbBool SoInput::get(char& c) {
    if (backBufIndex_ >= 0) {
        if (backBufIndex_ < backBuf_.getLength()) {
            c = backBuf_.getString()[backBufIndex_++];
            return TRUE;
        }
        backBuf_.makeEmpty();
        backBufIndex_ = -1;
    }
    if (!curFile()->readHeader && !checkHeader()) {
        c = kEOFChar;
        return FALSE;
    }
    return getNoHeader(c);
}

SbBool SoInput::getNoHeader(char& c) {
    File* file = curFile();
    if (file->binary) {
        // A binary character takes four bytes, the first of which holds it; the other three are
        // skipped.
        unsigned char bytes[4];
        if (!readBinaryBytes(bytes, 4)) {
            c = kEOFChar;
            return FALSE;
        }
        c = static_cast<char>(bytes[0]);
        return TRUE;
    }
    int r = rawGet();
    if (r == EOF) {
        c = kEOFChar;
        return FALSE;
    }
    c = static_cast<char>(r);
    return TRUE;
}

SbBool SoInput::read(char& c) { return skipWhiteSpace() && get(c); }

void SoInput::putBack(char c) {
    // Callers put back only what they read, so even the byte 0xFF is real.
    if (backBufIndex_ > 0) {
        // The character came from the put-back text, so stepping back is enough. This works for
        // its last character too, because get() clears the text only on the following call.
        --backBufIndex_;
        return;
    }
    // Nothing of the text has been read yet, so the character is placed in front of it.
    if (backBufIndex_ == 0) {
        char text[2] = {c, '\0'};
        putBack(text);
        return;
    }
    if (curFile()->binary) return;
    rawUnget(static_cast<unsigned char>(c));
}

void SoInput::putBack(const char* text) {
    // What is left of an earlier put-back text still follows the new one.
    SbString rest;
    if (backBufIndex_ >= 0 && backBufIndex_ < backBuf_.getLength())
        rest = backBuf_.getString() + backBufIndex_;
    backBuf_ = text;
    backBuf_ += rest;
    backBufIndex_ = 0;
}

SbBool SoInput::eof() const {
    if (backBufIndex_ >= 0 && backBufIndex_ < backBuf_.getLength()) return FALSE;
    const File* file = curFile();
    if (file->isBuffer()) return file->curPos >= file->bufSize;
    // A stream reports its end only after a read has run into it. atEndOfCurFile() looks one byte
    // ahead instead.
    return feof(file->fp) != 0;
}

// Tells whether this many bytes can still come from the current file, counting put-back text. A
// buffer of 100 bytes at position 90 holds 10 more but not 11.
SbBool SoInput::canHold(uint64_t bytes) const {
    const File* file = curFile();
    uint64_t pending =
        backBufIndex_ >= 0 ? static_cast<uint64_t>(backBuf_.getLength() - backBufIndex_) : 0;
    if (file->isBuffer()) return bytes <= pending + (file->bufSize - file->curPos);
    struct stat info;
    // The size of a pipe or terminal is not known beforehand, so the answer is TRUE.
    if (fstat(fileno(file->fp), &info) != 0 || !S_ISREG(info.st_mode)) return TRUE;
    long at = ftell(file->fp);
    if (at < 0 || static_cast<uint64_t>(info.st_size) < static_cast<uint64_t>(at)) return TRUE;
    return bytes <= pending + (static_cast<uint64_t>(info.st_size) - static_cast<uint64_t>(at));
}

SbBool SoInput::atEndOfCurFile() {
    // A look-ahead word has been taken from the data but not yet used, so the file is not
    // finished.
    if ((backBufIndex_ >= 0 && backBufIndex_ < backBuf_.getLength()) || haveLookAhead_)
        return FALSE;
    File* file = curFile();
    if (file->isBuffer()) return file->curPos >= file->bufSize;
    int c = getc_unlocked(file->fp);
    if (c == EOF) return TRUE;
    ungetc(c, file->fp);
    return FALSE;
}

// Skips blanks, commas and comments in ASCII, and counts lines. FALSE means a bad header; at the
// end of the input it still returns TRUE, and the caller's next read fails instead.
SbBool SoInput::skipWhiteSpace() {
    for (;;) {
        // Fetched again in each round, since popFile() changes the current file.
        File* file = curFile();
        if (!file->readHeader && !checkHeader()) return FALSE;
        if (!file->binary) {
            char c;
            while (get(c)) {
                if (c == '\n') {
                    ++file->lineNum;
                } else if (c == '\r') {
                    ++file->lineNum;
                    char next;
                    // The "\n" of "\r\n" is swallowed, so the pair counts as one line.
                    if (get(next) && next != '\n') putBack(next);
                } else if (c == '#') {
                    bool lineEnded = false;
                    while (get(c)) {
                        if (c == '\n' || c == '\r') {
                            lineEnded = true;
                            break;
                        }
                    }
                    if (!lineEnded) {
                        SoReadError::post(this, "EOF reached before end of comment");
                        break;
                    }
                    // The inner loop has consumed the line end, so it is counted here.
                    ++file->lineNum;
                    char next;
                    if (c == '\r' && get(next) && next != '\n') putBack(next);
                } else if (!isSpace(static_cast<unsigned char>(c)) && c != ',') {
                    putBack(c);
                    break;
                }
            }
        }
        // An included file that has ended hands over to the one below.
        if (!atEndOfCurFile() || !popFile()) return TRUE;
    }
}

// ASCII strings are either quoted or run to the next white space; binary ones carry their length.
SbBool SoInput::read(SbString& s) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) return readBinaryString(s);
    char c;
    if (!get(c)) return FALSE;
    if (c == '"') return readQuotedString(s);
    putBack(c);
    return readUnquotedWord(s);
}

// The opening quote has been read already. If the data ends before the closing quote, the result
// is FALSE and s is unchanged.
SbBool SoInput::readQuotedString(SbString& s) {
    std::string text;
    File* file = curFile();
    char c;
    while (get(c)) {
        if (c == '"') {
            s = text.c_str();
            return TRUE;
        }
        if (c == '\\') {
            char next;
            if (!get(next)) break;
            // Only these two escapes lose their backslash. A backslash followed by n stays as two
            // characters.
            if (next == '"' || next == '\\') {
                text += next;
                continue;
            }
            text += c;  // kept as it is
            // The character goes through the code below, so a line end after a backslash is
            // counted as well.
            c = next;
        }
        // The "\n" of "\r\n" is not counted, as the "\r" before it was.
        if (c == '\n' && !(text.size() > 0 && text.back() == '\r'))
            ++file->lineNum;
        else if (c == '\r')
            ++file->lineNum;
        text += c;
    }
    return FALSE;
}

SbBool SoInput::readUnquotedWord(SbString& s) {
    std::string text;
    char c;
    while (get(c)) {
        // Only white space ends the word, so "a,b]" is a single string. The blank is put back,
        // which leaves a line end for skipWhiteSpace() to count.
        if (isSpace(static_cast<unsigned char>(c))) {
            putBack(c);
            break;
        }
        text += c;
    }
    if (text.empty()) return FALSE;
    s = text.c_str();
    return TRUE;
}

// With validIdent the text must be a class or field name; otherwise it is a reference name, which
// allows more characters and may be quoted.
SbBool SoInput::read(SbName& n, SbBool validIdent) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) {
        SbString text;
        if (!readBinaryString(text)) return FALSE;
        if (!validIdent) {
            n = text;
            return TRUE;
        }
        if (!isClassNameText(text)) {
            SoReadError::post(this, "Bad name \"%s\" in binary input", text.getString());
            return FALSE;
        }
        // Kept as an ASCII file keeps it, so both encodings read alike.
        n = SbName(
            std::string(text.getString(), std::min<size_t>(text.getLength(), kMaxClassNameLength))
                .c_str());
        return TRUE;
    }
    if (validIdent) return readClassName(n);
    char c;
    if (!get(c)) return FALSE;
    if (c == '"') {
        SbString text;
        if (!readQuotedString(text)) return FALSE;
        n = text;
        return TRUE;
    }
    putBack(c);
    return readIdentifier(n);
}

SbBool SoInput::readClassName(SbName& name) {
    char c;
    if (!get(c)) return FALSE;
    if (!SbName::isIdentStartChar(c)) {
        // Put back on refusal, so the caller can read the character as something else, such as a
        // closing brace.
        putBack(c);
        return FALSE;
    }
    std::string text(1, c);
    while (get(c)) {
        if (!SbName::isIdentChar(c)) {
            putBack(c);
            break;
        }
        // Characters past the limit are consumed but dropped, so the next read starts after the
        // whole name.
        if (text.size() < static_cast<size_t>(kMaxClassNameLength)) text += c;
    }
    name = text.c_str();
    return TRUE;
}

namespace {

// Characters of an unquoted reference name.
bool isReferenceChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The comparison shuts out control characters, blanks and the terminator, which strchr would
    // otherwise find. Bytes above 127 pass, so UTF-8 names work.
    return u > ' ' && std::strchr("\"#',.[]\\{}", c) == nullptr;
}

// A leading "+" is the instance prefix of a shared unnamed object ("+0"),
// which the writer produces before any VRML97 start-up.
bool isReferenceStartChar(char c) { return isReferenceChar(c) && !isDigit(c) && c != '-'; }

}  // namespace

// Tells whether readIdentifier() would read this text back unchanged. "+0" passes, while "0a" and
// "a.b" do not.
SbBool SoInput::isReferenceName(const char* text) {
    if (text == nullptr || !isReferenceStartChar(text[0])) return FALSE;
    // A longer name would be cut when read.
    if (std::strlen(text) > static_cast<size_t>(kMaxIdentifierLength)) return FALSE;
    for (const char* c = text + 1; *c != '\0'; ++c)
        if (!isReferenceChar(*c)) return FALSE;
    return TRUE;
}

SbBool SoInput::readIdentifier(SbName& name) {
    char c;
    if (!get(c)) return FALSE;
    if (!isReferenceStartChar(c)) {
        putBack(c);
        return FALSE;
    }
    std::string text(1, c);
    while (get(c)) {
        if (!isReferenceChar(c)) {
            putBack(c);
            break;
        }
        if (text.size() < static_cast<size_t>(kMaxIdentifierLength)) text += c;
    }
    name = text.c_str();
    return TRUE;
}

// All or nothing for a buffer: on failure the position has not moved. A stream may have used up
// part of the data.
SbBool SoInput::readBinaryBytes(void* dst, size_t count) {
    File* file = curFile();
    if (file->isBuffer()) {
        // Written as a subtraction because adding count to the position could wrap for a huge
        // count.
        if (count > file->bufSize - file->curPos) return FALSE;
        if (count > 0) std::memcpy(dst, file->buffer + file->curPos, count);
        file->curPos += count;
        return TRUE;
    }
    return fread(dst, 1, count, file->fp) == count;
}

SbBool SoInput::readWord(uint32_t& word) {
    // Takes the word that readBinaryString() gave back when it turned out not to be a length.
    if (haveLookAhead_) {
        haveLookAhead_ = FALSE;
        word = lookAhead_;
        return TRUE;
    }
    unsigned char bytes[4];
    if (!readBinaryBytes(bytes, 4)) return FALSE;
    word = fromBigEndian(bytes);
    return TRUE;
}

SbBool SoInput::readDoubleWord(uint64_t& word) {
    uint32_t high, low;
    if (!readWord(high) || !readWord(low)) return FALSE;
    // The high half comes first in the data: the words 1 and 0 give 4294967296.
    word = (static_cast<uint64_t>(high) << 32) | low;
    return TRUE;
}

// A binary string is a length word, the characters, and padding to a multiple of four. Five
// characters take 4 + 8 = 12 bytes.
SbBool SoInput::readBinaryString(SbString& s) {
    File* file = curFile();
    if (file->isBuffer() && !haveLookAhead_) {
        if (file->bufSize - file->curPos < 4) return FALSE;
        int32_t length = static_cast<int32_t>(fromBigEndian(file->buffer + file->curPos));
        if (length < 0) return FALSE;  // not a string; the word stays for a number read
        // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
        size_t padded = (static_cast<size_t>(length) + 3) & ~static_cast<size_t>(3);
        if (padded > file->bufSize - file->curPos - 4) return FALSE;
        // The position moves only once the whole string is known to be there, so a failed attempt
        // leaves the buffer as it was.
        file->curPos += 4;
        s = std::string(reinterpret_cast<const char*>(file->buffer + file->curPos),
                        static_cast<size_t>(length))
                .c_str();
        file->curPos += padded;
        return TRUE;
    }
    uint32_t word;
    if (!readWord(word)) {
        s.makeEmpty();
        // A stream with no word left gives an empty string and success, which a caller reading
        // names sees as an empty name.
        return !file->isBuffer();
    }
    int32_t length = static_cast<int32_t>(word);
    if (length < 0) {
        // The word is already out of the stream and four bytes cannot safely be pushed back, so it
        // waits here for readWord().
        haveLookAhead_ = TRUE;
        lookAhead_ = word;
        return FALSE;
    }
    // Read in pieces, so a hostile length fails at the end of the data
    // rather than allocating for it.
    std::string text;
    size_t remaining = static_cast<size_t>(length);
    char piece[1024];
    while (remaining > 0) {
        size_t n = remaining < sizeof piece ? remaining : sizeof piece;
        if (!readBinaryBytes(piece, n)) return FALSE;
        text.append(piece, n);
        remaining -= n;
    }
    // Length 5 leaves a remainder of 1 and needs 3 more bytes; length 8 needs none, which the
    // outer remainder turns from 4 into 0.
    size_t pad = (4 - static_cast<size_t>(length) % 4) % 4;
    unsigned char padding[3];
    if (pad > 0 && !readBinaryBytes(padding, pad)) return FALSE;
    s = text.c_str();
    return TRUE;
}

SbBool SoInput::readNumberWord(char* word, int size, SbBool real) {
    // A buffer is parsed in place: the word ends at the first character
    // that cannot belong to a number. A file's word runs to a delimiter.
    bool inPlace = fromBuffer() && backBufIndex_ < 0;
    int length = 0;
    char c;
    while (get(c)) {
        bool belongs = inPlace ? (real ? isRealChar(c) : isIntegerChar(c)) : !endsNumberWord(c);
        if (!belongs) {
            putBack(c);
            break;
        }
        // Past the limit, a file's word is consumed with the excess dropped, while a buffer's word
        // is cut and the rest left unread.
        if (length < size - 1) {
            word[length++] = c;
        } else if (inPlace) {
            putBack(c);
            break;
        }
    }
    word[length] = '\0';
    return length > 0;
}

SbBool SoInput::readInteger(int64_t& value, SbBool isSigned) {
    if (!skipWhiteSpace()) return FALSE;
    // Has to follow skipWhiteSpace(), which can use up put-back text and change files. It is the
    // same test as in readNumberWord(), so both agree on how the word was taken.
    bool inPlace = fromBuffer() && backBufIndex_ < 0;
    size_t start = curFile()->curPos;
    char word[kNumberWordSize + 1];
    if (!readNumberWord(word, sizeof word, FALSE)) return FALSE;
    int used = parseInteger(word, isSigned, value);
    if (used == 0) {
        // A word that is no integer is given back whole, so the caller can try to read it as
        // something else.
        if (inPlace)
            curFile()->curPos = start;
        else
            putBack(word);
        return FALSE;
    }
    // The word may hold more than the number. For "12abc" in a buffer all five characters are
    // collected, two are used, and the position is set to just before "abc".
    if (inPlace) curFile()->curPos = start + static_cast<size_t>(used);
    return TRUE;
}

SbBool SoInput::readReal(double& value) {
    if (!skipWhiteSpace()) return FALSE;
    bool inPlace = fromBuffer() && backBufIndex_ < 0;
    size_t start = curFile()->curPos;
    char word[kNumberWordSize + 1];
    if (!readNumberWord(word, sizeof word, TRUE)) return FALSE;
    int used = scanReal(word);
    if (used > 0) {
        // std::from_chars does not accept a leading plus. It also ignores the locale, so the
        // decimal sign is a point everywhere.
        const char* first = word[0] == '+' ? word + 1 : word;
        auto result = std::from_chars(first, word + used, value);
        // A number too large for a double, such as "1e999", is refused and not read as infinity.
        if (result.ec == std::errc::result_out_of_range) used = 0;
    }
    if (used == 0) {
        if (inPlace)
            curFile()->curPos = start;
        else
            putBack(word);
        return FALSE;
    }
    // The part behind the number stays readable. From a file, "1.5.2" gives 1.5 here and ".2" is
    // put back.
    if (inPlace)
        curFile()->curPos = start + static_cast<size_t>(used);
    else if (word[used] != '\0')
        putBack(word + used);
    return TRUE;
}

SbBool SoInput::read(int32_t& i) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) {
        uint32_t word;
        if (!readWord(word)) return FALSE;
        i = static_cast<int32_t>(word);
        return TRUE;
    }
    int64_t value;
    // Values up to the unsigned maximum are accepted as bit patterns, so 0xFFFFFFFF reads as -1.
    if (!readInteger(value, TRUE) || value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX))
        return FALSE;
    i = static_cast<int32_t>(static_cast<uint32_t>(value));
    return TRUE;
}

SbBool SoInput::read(uint32_t& i) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) return readWord(i);
    int64_t value;
    // A minus sign is not accepted here, so "-1" fails instead of turning into a large number.
    if (!readInteger(value, FALSE) || value > static_cast<int64_t>(UINT32_MAX)) return FALSE;
    i = static_cast<uint32_t>(value);
    return TRUE;
}

SbBool SoInput::read(int16_t& s) {
    int32_t value;
    if (!read(value)) return FALSE;
    // Only the low 16 bits are kept, without a range check: 65535 becomes -1 and 70000 becomes
    // 4464.
    s = static_cast<int16_t>(static_cast<uint16_t>(value & 0xffff));
    return TRUE;
}

SbBool SoInput::read(uint16_t& s) {
    uint32_t value;
    if (!read(value)) return FALSE;
    s = static_cast<uint16_t>(value & 0xffff);
    return TRUE;
}

SbBool SoInput::read(float& f) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) {
        uint32_t word;
        if (!readWord(word)) return FALSE;
        // The word holds the bits of the float, so they are copied and not converted.
        std::memcpy(&f, &word, sizeof f);
        return TRUE;
    }
    double value;
    if (!readReal(value)) return FALSE;
    f = static_cast<float>(value);
    return TRUE;
}

SbBool SoInput::read(double& d) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) {
        uint64_t word;
        if (!readDoubleWord(word)) return FALSE;
        std::memcpy(&d, &word, sizeof d);
        return TRUE;
    }
    return readReal(d);
}

SbBool SoInput::readBinaryArray(unsigned char* c, int length) {
    if (!skipWhiteSpace()) return FALSE;
    if (length < 0) return FALSE;
    return readBinaryBytes(c, static_cast<size_t>(length));
}

// Reads length elements of one or two words each, converting to the host's byte order. If the data
// ends early the result is FALSE, with the elements before that point already written.
SbBool SoInput::readWordArray(void* array, int length, int wordsPerElement) {
    if (!skipWhiteSpace()) return FALSE;
    if (length < 0) return FALSE;
    auto* bytes = static_cast<unsigned char*>(array);
    for (int i = 0; i < length; ++i) {
        // Room for two words, so wordsPerElement must be 1 or 2.
        uint32_t words[2];
        for (int w = 0; w < wordsPerElement; ++w)
            if (!readWord(words[w])) return FALSE;
        // Elements are big-endian in the file, most significant word first.
        uint64_t value =
            wordsPerElement == 2 ? (static_cast<uint64_t>(words[0]) << 32) | words[1] : words[0];
        if (wordsPerElement == 2) {
            std::memcpy(bytes + 8 * static_cast<size_t>(i), &value, 8);
        } else {
            // A 32-bit copy is needed because the first four bytes of the 64-bit value would be
            // its upper half on a big-endian host.
            uint32_t word = words[0];
            std::memcpy(bytes + 4 * static_cast<size_t>(i), &word, 4);
        }
    }
    return TRUE;
}

SbBool SoInput::readBinaryArray(int32_t* l, int length) { return readWordArray(l, length, 1); }

SbBool SoInput::readBinaryArray(float* f, int length) { return readWordArray(f, length, 1); }

// A double takes two words, so three of them use 24 bytes.
SbBool SoInput::readBinaryArray(double* d, int length) { return readWordArray(d, length, 2); }

SbBool SoInput::readHex(uint32_t& value) {
    if (!skipWhiteSpace()) return FALSE;
    if (curFile()->binary) return readWord(value);
    bool inPlace = fromBuffer() && backBufIndex_ < 0;
    size_t start = curFile()->curPos;
    char word[kNumberWordSize + 1];
    int length = 0;
    char c;
    while (get(c)) {
        if (endsNumberWord(c)) {
            putBack(c);
            break;
        }
        if (length < kNumberWordSize) word[length++] = c;
    }
    word[length] = '\0';
    // Plain zero needs its own case, since neither the hex nor the decimal form below accepts it.
    if (length == 1 && word[0] == '0') {
        value = 0;
        return TRUE;
    }
    // Kept wider than a pixel, so that a number beyond 32 bits fails as it
    // does for integer fields instead of wrapping into another colour.
    uint64_t result = 0;
    bool ok = false;
    const auto add = [&result](unsigned base, int digit) {
        // Stops growing once it exceeds 32 bits. The largest value reached is below 2 to the power
        // 37, so it cannot wrap and stays too big for the test below. "0xff8000" gives 16744448.
        if (result <= UINT32_MAX) result = result * base + static_cast<unsigned>(digit);
    };
    if (length >= 3 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        ok = true;
        for (int i = 2; i < length; ++i)
            if (hexDigit(word[i]) >= 0) add(16, hexDigit(word[i]));
    } else if (length >= 3 && word[0] >= '1' && word[0] <= '9') {
        ok = true;
        for (int i = 0; i < length; ++i)
            if (isDigit(word[i])) add(10, word[i] - '0');
    }
    if (!ok || result > UINT32_MAX) {
        if (inPlace)
            curFile()->curPos = start;
        else if (length > 0)
            putBack(word);
        return FALSE;
    }
    value = static_cast<uint32_t>(result);
    return TRUE;
}

void SoInput::getLocationString(SbString& string) const {
    char line[64];
    const File* file = curFile();
    snprintf(line, sizeof line, "\tOccurred at line %3d in ", file->lineNum);
    string = line;
    string += file->fullName;
    // Walks from the innermost including file down to the bottom one, each with the line it had
    // reached.
    for (int i = files_.getLength() - 2; i >= 0; --i) {
        const File* below = static_cast<const File*>(files_.get(i));
        snprintf(line, sizeof line, "\n\tIncluded at line %3d in ", below->lineNum);
        string += line;
        string += below->fullName;
    }
}

SbString SoInput::getLocationString() const {
    SbString string;
    getLocationString(string);
    return string;
}

// The dictionary that all reference methods use: the one from the hook if it supplies one,
// otherwise that of the current file. A name can therefore resolve differently inside an included
// file.
SbDict* SoInput::refDict() const {
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    if (hooks.getReferenceDictionary != nullptr) {
        if (SbDict* dict = hooks.getReferenceDictionary()) return dict;
    }
    return curFile()->refDict;
}

void SoInput::addReference(const SbName& name, SoBase* base, SbBool addToGlobalDict) {
    refDict()->enter(SbDict::keyOf(name.getString()), base);
    // Without this entry forgetObject() would return early and leave the name pointing to a dead
    // object.
    namedObjects().insert(base);
    // The same text pointer as in the key above, so removeReferencesSince() can form the key
    // again.
    addedNames_.append(const_cast<char*>(name.getString()));

    const char* text = name.getString();
    size_t length = std::strlen(text);
    if (length == 0) return;
    // The instance prefix and a number alone name an unnamed object.
    if ((text[0] == '_' || text[0] == '+') && std::strspn(text + 1, "0123456789_") == length - 1)
        return;
    if (!addToGlobalDict) return;

    // The suffixes that tell equal names apart are cut off before naming the object. "Lamp_12" and
    // "Lamp+3" both become "Lamp", while "Lamp12" has no underscore before its digits and stays.
    std::string baseName(text);
    if (isDigit(baseName.back())) {
        size_t runStart = baseName.size();
        while (runStart > 0 && (isDigit(baseName[runStart - 1]) || baseName[runStart - 1] == '_'))
            --runStart;
        size_t underscore = baseName.find('_', runStart);
        if (underscore != std::string::npos) baseName.resize(underscore);
    }
    // Searching from index 1 keeps a leading plus, so the name cannot become empty.
    size_t plus = baseName.find('+', 1);
    if (plus != std::string::npos) baseName.resize(plus);

    // Naming a VRML97 node must not announce a change.
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    bool quiet = hooks.isVRMLNode != nullptr && hooks.isVRMLNode(base) &&
                 base->isOfType(SoFieldContainer::getClassTypeId());
    SbBool wasEnabled = TRUE;
    // The former state is remembered, so a node that had notification off before keeps it off.
    if (quiet) wasEnabled = static_cast<SoFieldContainer*>(base)->enableNotify(FALSE);
    base->setName(SbName(baseName.c_str()));
    if (quiet) static_cast<SoFieldContainer*>(base)->enableNotify(wasEnabled);
}

void SoInput::removeReference(const SbName& name) {
    // Only the dictionary entry goes; the object keeps the name that addReference() gave it.
    refDict()->remove(SbDict::keyOf(name.getString()));
}

SoBase* SoInput::findReference(const SbName& name) const {
    void* base;
    if (refDict()->find(SbDict::keyOf(name.getString()), base)) return static_cast<SoBase*>(base);
    return nullptr;
}

// Takes back the names added after mark, newest first. SoDB::readAll() uses it to undo a failed
// read.
void SoInput::removeReferencesSince(int mark) {
    SbDict* dict = refDict();
    for (int i = addedNames_.getLength() - 1; i >= mark && i >= 0; --i)
        dict->remove(SbDict::keyOf(addedNames_.get(i)));
    if (mark >= 0 && mark < addedNames_.getLength()) addedNames_.truncate(mark);
}

// Covers only the dictionary in use now; forgetObject() goes through those of all files and
// inputs.
void SoInput::removeReferencesTo(const SoBase* base) { removeValue(refDict(), base); }

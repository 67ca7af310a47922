#pragma once
// Reader of the toolkit's scene files, ASCII or binary, from a file, a file
// pointer or a memory buffer: the header, a stack of included files found
// through search directories, white space and comments, characters, strings,
// names, numbers and binary arrays, put-back, DEF names, and the location
// text of read errors. Every reader of scene files uses it.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>

class SbDict;
class SbStringList;
class SoBase;
class SoInput;

using SoDBHeaderCB = void(void* userData, SoInput* in);

class SoInput {
public:
    // Reads the standard input.
    SoInput();
    // Same, but the first file shares the DEF names of dictIn's current file.
    explicit SoInput(SoInput* dictIn);
    ~SoInput();
    SoInput(const SoInput&) = delete;
    SoInput& operator=(const SoInput&) = delete;

    // Search directories for relative file names, "." at start-up.
    static void init();
    static void addDirectoryFirst(const char* dirName);
    static void addDirectoryLast(const char* dirName);
    // Adds the directories listed in an environment variable (separated by
    // ';', ':', blanks or tabs); "First" keeps their order at the front.
    static void addEnvDirectoriesFirst(const char* envVarName);
    static void addEnvDirectoriesLast(const char* envVarName);
    static void removeDirectory(const char* dirName);
    static void clearDirectories();
    static const SbStringList& getDirectories();

    // Reads the named file (found through the search directories) instead
    // of whatever was read; a missing file is a read error unless okIfNotFound.
    SbBool openFile(const char* fileName, SbBool okIfNotFound = FALSE);
    // Reads the named file first; at its end reading goes on below it.
    SbBool pushFile(const char* fileName);
    void setFilePointer(FILE* fp);
    // Reads `size` bytes at `buffer`; the bytes are not copied.
    void setBuffer(const void* buffer, size_t size);
    void closeFile();

    SbBool isValidFile();
    FILE* getCurFile() const;
    const char* getCurFileName() const;
    // Bytes consumed from the current file or buffer (put-back text not counted).
    size_t getNumBytesRead() const;
    SbBool isBinary();
    SbString getHeader();
    float getOTVersion() const;

    // The next character; at the end 0xFF and FALSE.
    SbBool get(char& c);
    // Skips white space, then get().
    SbBool read(char& c);
    SbBool read(SbString& s);
    // validIdent: a class name; otherwise a quoted string or a DEF/USE name.
    SbBool read(SbName& n, SbBool validIdent = FALSE);
    // Whether `text` reads back unquoted as a DEF or USE name; a name that
    // does not is written as a quoted string.
    static SbBool isReferenceName(const char* text);
    SbBool read(int32_t& i);
    SbBool read(uint32_t& i);
    SbBool read(int16_t& s);
    SbBool read(uint16_t& s);
    SbBool read(float& f);
    SbBool read(double& d);
    SbBool readBinaryArray(unsigned char* c, int length);
    SbBool readBinaryArray(int32_t* l, int length);
    SbBool readBinaryArray(float* f, int length);
    SbBool readBinaryArray(double* d, int length);
    // A pixel number: "0x" and hex digits, or decimal digits; at least three
    // characters, else it fails and the word stays for an integer read.
    SbBool readHex(uint32_t& value);
    SbBool eof() const;

    void putBack(char c);
    void putBack(const char* text);

    // "\tOccurred at line %3d in %s", for read errors.
    void getLocationString(SbString& string) const;
    SbString getLocationString() const;

    // DEF names of the current file. addToGlobalDict also names the object.
    void addReference(const SbName& name, SoBase* base, SbBool addToGlobalDict = TRUE);
    void removeReference(const SbName& name);
    SoBase* findReference(const SbName& name) const;
    // Forgets every DEF name of an object that is about to go away.
    void removeReferencesTo(const SoBase* base);
    // Called as any object dies: every input still living forgets its DEF
    // names, so that no later USE finds the freed object (a field read twice
    // may release the only holder of an object the file named).
    static void forgetObject(const SoBase* base);
    // Keeps `base` until the input is closed: a node read only as the source
    // of a field connection has no other holder, and the connection does not
    // hold it. Closed, the input lets go; an object nothing else took dies.
    void holdUntilClosed(SoBase* base);
    // A read that fails drops the objects it made: it forgets the DEF names
    // added since the mark it took first, so later USEs find nothing.
    int getReferenceMark() const { return addedNames_.getLength(); }
    void removeReferencesSince(int mark);

    // Whether `bytes` more bytes may still follow: FALSE only when the input
    // is known to hold fewer. Sizes read from the input are checked with it
    // before anything is allocated for them.
    SbBool canHold(uint64_t bytes) const;

private:
    struct File;

    void initFile(File* file);
    File* curFile() const { return static_cast<File*>(files_.get(files_.getLength() - 1)); }
    SbBool fromBuffer() const;
    void freeFile(File* file);
    // The dictionary DEF names go to: a VRML97 read's, else the current file's.
    SbDict* refDict() const;

    static FILE* findFile(const char* fileName, SbString& fullName);
    // Leaves the current file for the one below; FALSE at the bottom file.
    SbBool popFile();
    SbBool atEndOfCurFile();

    SbBool checkHeader();
    // Also leaves included files that have ended.
    SbBool skipWhiteSpace();
    // Raw character access without put-back text or header check.
    int rawGet();
    void rawUnget(int c);
    SbBool getNoHeader(char& c);

    SbBool readQuotedString(SbString& s);
    SbBool readUnquotedWord(SbString& s);
    SbBool readIdentifier(SbName& name);
    SbBool readClassName(SbName& name);
    SbBool readBinaryString(SbString& s);

    // ASCII number words.
    SbBool readNumberWord(char* word, int size, SbBool real);
    SbBool readInteger(int64_t& value, SbBool isSigned);
    SbBool readReal(double& value);

    // Binary words, big-endian.
    SbBool readBinaryBytes(void* dst, size_t count);
    SbBool readWord(uint32_t& word);
    SbBool readDoubleWord(uint64_t& word);
    // Elements of one or two words each, in the machine's order.
    SbBool readWordArray(void* array, int length, int wordsPerElement);

    SbPList files_;
    // The dictionary of another input shared by every bottom file, or null.
    SbDict* sharedDict_ = nullptr;
    // Keys of the DEF names added, in order.
    SbPList addedNames_;
    // Objects referenced by holdUntilClosed.
    SbPList held_;
    SbString backBuf_;
    int backBufIndex_ = -1;
    // A word read where a binary string was expected, returned by the next number read.
    SbBool haveLookAhead_ = FALSE;
    uint32_t lookAhead_ = 0;
};

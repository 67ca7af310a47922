#pragma once
// The one entry through which a world file on disk becomes a list of VRML97
// top nodes: identifies the kind of file from its first bytes and header,
// decompresses gzip, converts toolkit and VRML 1.0 files, reads VRML97 and
// collects numbered, localized error texts. The publishing core opens
// documents with it; Inline data loads inlined worlds with it.

#include <scenecore/SbBasic.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoNodeList.h>

class SoError;
class SoInput;
class ZvFileContext;

class ZvFileReader {
public:
    // Kind bits: identify answers exactly one kind, with FORMAT_GZIPPED
    // added for a gzip-compressed file.
    enum Format {
        FORMAT_OSTREL = 1,
        FORMAT_VRML1 = 2,
        FORMAT_VRML2 = 4,
        FORMAT_VRML2_DIALECT = 8,
        FORMAT_GZIPPED = 16,
        FORMAT_UNKNOWN = 32,
    };

    // Ids of the localized error texts.
    enum Error {
        ERROR_CANT_OPEN = 60,
        ERROR_NO_TEMP_FILE = 61,
        ERROR_CANT_CONVERT = 62,
        ERROR_BAD_FORMAT = 63,
        ERROR_CANT_DECOMPRESS = 65,
        ERROR_CANT_WRITE_TEMP = 66,
        ERROR_FORMAT_NOT_ACCEPTED = 67,
    };

    ZvFileReader();
    virtual ~ZvFileReader();
    ZvFileReader(const ZvFileReader&) = delete;
    ZvFileReader& operator=(const ZvFileReader&) = delete;

    // Reads the file if its kind is in `mask`; 1 on success, 0 with error
    // texts on failure. The context receives the file's PROTOs; a null base
    // URL resolves relative URLs against the file's own folder.
    int read(ZvFileContext* context, const char* path, unsigned long mask,
             const SbString* baseURL = nullptr);

    // The kind bits of a file, decompressing no more than its start.
    static long identify(const char* path);

    SbBool hasErrors() const { return errors.getLength() > 0; }
    // The texts stay the reader's.
    SbStringList getErrors() const { return errors; }
    void getNodes(SoNodeList& list) const;
    long getFormat() const { return format; }
    int wasGzipped() const { return gzipped; }

    // Gzip data expanding beyond this many bytes is refused (error 65).
    static void setMaxDecompressedSize(int64_t bytes) { maxDecompressedSize = bytes; }
    static int64_t getMaxDecompressedSize() { return maxDecompressedSize; }

protected:
    void reset();
    // Appends the localized text `id` with its first "%s" replaced by `arg`.
    void addError(unsigned long id, const char* arg);
    int getHeader(const char* path, SbString& header);
    static long identifyUnzipped(SoInput* in);
    int readUnzipped(ZvFileContext* context, const char* path, const SbString* baseURL);
    int readVRML2File(ZvFileContext* context, const char* path, const SbString* baseURL);
    int readOtFile(ZvFileContext* context, const char* path, const SbString* baseURL);
    void doError(const SoError* error);
    static void doErrorCB(const SoError* error, void* data);

private:
    // Decompresses the gzip file into the open temporary file; 0 and an
    // error text on failure.
    int unzipInto(const char* path, int fd);

    SbStringList errors;
    SoNodeList nodes;
    long format = FORMAT_UNKNOWN;
    int gzipped = 0;

    static inline int64_t maxDecompressedSize = int64_t(1) << 30;
};

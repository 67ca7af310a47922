#pragma once
// YpDecode turns gzip-compressed bytes into plain bytes, fed in pieces of any
// size so that data can be decoded while it arrives; the decoded bytes
// collect in one growing buffer that the caller takes at the end. The
// authoring build also writes plain bytes into a gzip file. The work is done
// by the gzip stream format of the image-format library, found through the
// format database by the suffix ".gz".

#include <cstdint>
#include <string>

class kvlFile;

class YpDecode {
public:
    YpDecode();
    // Wraps a caller's plain bytes for encodeFile; the buffer stays the caller's.
    YpDecode(unsigned char* data, int32_t length);
    ~YpDecode();

    YpDecode(const YpDecode&) = delete;
    YpDecode& operator=(const YpDecode&) = delete;

    // The buffer, now the caller's: release it with the static freeData.
    unsigned char* getData();
    static void freeData(void* buffer);
    // Frees the buffer (whoever holds it) and empties the decoder.
    void freeData();
    int32_t getLength() const { return length; }
    const char* getFileName() const;

    // 1 when the whole input was consumed. A null input of length 0 ends the
    // stream and collects what the inflater still holds.
    int32_t decodeData(const void* input, int32_t inputLength);
    // 1, 0 when the last step failed, or a negative code of YpResult.
    int32_t decodeFile(const std::string& name);
    // Authoring build; the player build answers 0.
    int32_t encodeData(const void* input, int32_t inputLength);
    int32_t encodeFile(const std::string& name);

    unsigned char* data = nullptr;
    int32_t keepData = 0;  // 1 when the buffer is not the decoder's to free
    int32_t capacity = 0;
    int32_t length = 0;
    kvlFile* stream = nullptr;

private:
    bool callerBuffer_ = false;  // the wrapped buffer of the constructor

    bool openStream();
    void closeStream();
    bool reserve(int64_t room);
    int32_t makeRoom(int64_t want, bool more);
};

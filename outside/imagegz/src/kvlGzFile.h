#pragma once
// The gzip stream format. A file created under the name "_stream.gz" is a
// stream in memory: decompressPage inflates and compressPage deflates gzip
// data piece by piece, keeping their state between calls. A file created
// under any other name ending in ".gz" is written on disk: setPage deflates
// its bytes into it, flush ends the gzip member. Streams hold no image, so
// opening one as an image is refused.

#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>

#include <zlib.h>
#include <vector>

class kvlGzFormat : public kvlFormat {
public:
    kvlGzFormat() : kvlFormat("GZIP") {}

    int32_t typeIsSupported(kvlDataType t) override { return t == kvlUChar; }
    int32_t orderIsSupported(kvlOrder o) override { return o == kvlInterleaved; }
    int32_t orientationIsSupported(kvlOrientation o) override { return o == kvlUpperLeft; }
    int32_t colorModelIsSupported(kvlColorModel m) override { return m == kvlLuminance; }
    int32_t compressionIsSupported(kvlCompression c) override { return c == kvlZIP; }
    // A stream of bytes: no image dimensions.
    int32_t sizeIsSupported(int32_t x, int32_t y, int32_t z, int32_t c, kvlOrientation) override {
        return x == 0 && y == 0 && z == 1 && c == 1;
    }
    int32_t pagingIsSupported() override { return 0; }
    int32_t pageSizeIsSupported(int32_t, int32_t, int32_t, int32_t, int32_t px, int32_t py,
                                int32_t pz, int32_t pc, kvlOrientation) override {
        return px == 0 && py == 0 && pz == 1 && pc == 1;
    }
    int32_t randomAccessReadIsSupported() override { return 0; }
    int32_t randomAccessWriteIsSupported() override { return 0; }
    kvlDataType getPreferredType() override { return kvlUChar; }
    kvlOrder getPreferredOrder() override { return kvlInterleaved; }
    kvlOrientation getPreferredOrientation() override { return kvlUpperLeft; }
    kvlColorModel getPreferredColorModel(int32_t) override { return kvlLuminance; }
    kvlCompression getPreferredCompression() override { return kvlZIP; }
    void getPreferredPageSize(int32_t, int32_t, int32_t, int32_t, int32_t& px, int32_t& py,
                              int32_t& pz, int32_t& pc, kvlOrientation) override {
        px = py = 0;
        pz = pc = 1;
    }
    kvlFile* newfileobj() override;
};

class kvlGzFile : public kvlFile {
public:
    ~kvlGzFile() override;

    kvlStatus flush() override;
    // Writes `length` (the x argument) plain bytes into a file on disk.
    kvlStatus setPage(const void* buffer, int32_t length, int32_t, int32_t, int32_t, int32_t,
                      int32_t, int32_t, int32_t) override;
    // (level, const void* in, int32_t inLength, void* out, int32_t room,
    //  int32_t* consumed, int32_t* produced). A null input ends the stream.
    kvlStatus decompressPage(int32_t level, ...) override;
    // (level, in, inLength, out, room, int32_t* consumed, int32_t* pending):
    // the bytes produced, negative on failure; pending is 1 while output is
    // still held. A null input ends the gzip member.
    kvlStatus compressPage(int32_t level, ...) override;

protected:
    kvlStatus formatOpen() override;
    kvlStatus createFile() override;
    kvlStatus formatClose() override;

private:
    kvlStatus writeOut(int flush);
    void release();

    bool memory_ = false;
    int out_ = -1;
    std::vector<unsigned char> outBuffer_;
    z_stream inflater_{};
    z_stream deflater_{};
    bool inflating_ = false;
    bool deflating_ = false;
    bool inflateEnded_ = false;  // the current member is complete
    bool dirty_ = false;         // a member has started on disk and is not finished
    bool warnedTrailing_ = false;
};

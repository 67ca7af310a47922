#pragma once
// A paged test format "MEM", built into the test program: the file is a
// header ("KVLT" and twelve 32-bit fields) followed by its pages, each laid
// out for the full page size. It counts the page calls the library makes.

#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>

#include <string>
#include <vector>

namespace kvltest {

struct MemHeader {
    int32_t x, y, z, c;
    int32_t type, order;
    int32_t px, py, pz, pc;
    int32_t orientation, model;
};

struct MemStats {
    int getPage = 0, setPage = 0, flush = 0, close = 0;
    std::vector<std::vector<int32_t>> pagesRead;  // origin and extent of each getPage
};
extern MemStats memStats;
// Types the format accepts (a mask); all by default.
extern int32_t memTypes;
// When set, opened files claim an enormous page.
extern bool memClaimHugePage;

class MemFormat : public kvlFormat {
public:
    MemFormat() : kvlFormat("MEM") {}
    int32_t typeIsSupported(kvlDataType t) override;
    int32_t orderIsSupported(kvlOrder o) override { return o == 1 || o == 2 || o == 4; }
    int32_t orientationIsSupported(kvlOrientation o) override { return o >= 1 && o <= 8; }
    int32_t colorModelIsSupported(kvlColorModel m) override { return m >= 1 && m <= 13; }
    int32_t compressionIsSupported(kvlCompression c) override { return c == kvlNoCompression; }
    int32_t sizeIsSupported(int32_t x, int32_t y, int32_t z, int32_t c, kvlOrientation) override {
        return x >= 1 && y >= 1 && z >= 1 && c >= 1;
    }
    int32_t pagingIsSupported() override { return 1; }
    int32_t pageSizeIsSupported(int32_t, int32_t, int32_t, int32_t, int32_t px, int32_t py,
                                int32_t pz, int32_t pc, kvlOrientation) override {
        return px >= 1 && py >= 1 && pz >= 1 && pc >= 1;
    }
    int32_t randomAccessReadIsSupported() override { return 1; }
    int32_t randomAccessWriteIsSupported() override { return 1; }
    kvlDataType getPreferredType() override { return kvlUChar; }
    kvlOrder getPreferredOrder() override { return kvlInterleaved; }
    kvlOrientation getPreferredOrientation() override { return kvlUpperLeft; }
    kvlColorModel getPreferredColorModel(int32_t c) override {
        return c ? kvlColorModelFromChans(c) : kvlRGB;
    }
    kvlCompression getPreferredCompression() override { return kvlNoCompression; }
    void getPreferredPageSize(int32_t x, int32_t y, int32_t z, int32_t c, int32_t& px, int32_t& py,
                              int32_t& pz, int32_t& pc, kvlOrientation) override {
        px = x;
        py = y;
        pz = z;
        pc = c;
    }
    kvlFile* newfileobj() override;
};

// Writes a MEM file whose pages hold `pages` (already in page layout).
void writeMemFile(const std::string& path, const MemHeader& h,
                  const std::vector<unsigned char>& pages);
// Bytes of all pages of a MEM file.
size_t memPagesBytes(const MemHeader& h);

}  // namespace kvltest

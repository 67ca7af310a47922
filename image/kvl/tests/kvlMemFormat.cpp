/*
 * Implements a small paged image format that keeps the whole file in memory, so tests can count
 * and inspect page traffic. Opening reads the header and pages from disk, getPage and setPage copy
 * whole pages to and from that memory, and flush writes everything back if a page was changed. The
 * globals are shared with the tests: the counters record calls, and the two switches alter the
 * supported types and the reported size.
 */
#include "kvlMemFormat.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace kvltest {

MemStats memStats;
int32_t memTypes = kvlAllTypes;
bool memClaimHugePage = false;

namespace {

// Division rounding up, widened first so that the sum cannot overflow: 10 pixels in pages of 4
// give 13 / 4 = 3.
int64_t pagesAlong(int32_t n, int32_t p) { return (int64_t(n) + p - 1) / p; }

int64_t pageBytes(const MemHeader& h) {
    return kvlDataSize(kvlDataType(h.type), int64_t(h.px) * h.py * h.pz * h.pc);
}

class MemFile : public kvlFile {
public:
    // Records the clipped extent it was asked for but copies a full page, so the buffer must hold
    // one even at the image edge.
    kvlStatus getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                      int32_t ny, int32_t nz, int32_t nc) override {
        ++memStats.getPage;
        memStats.pagesRead.push_back({x, y, z, c, nx, ny, nz, nc});
        std::memcpy(buffer, data_.data() + offset(x, y, z, c), size_t(pageBytes(h_)));
        return kvlSuccess;
    }
    kvlStatus setPage(const void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t,
                      int32_t, int32_t, int32_t) override {
        ++memStats.setPage;
        std::memcpy(data_.data() + offset(x, y, z, c), buffer, size_t(pageBytes(h_)));
        // The disk copy is out of date from here until flush.
        dirty_ = true;
        return kvlSuccess;
    }
    kvlStatus flush() override {
        ++memStats.flush;
        if (dirty_) writeMemFile(getFileName(), h_, data_);
        dirty_ = false;
        return kvlSuccess;
    }

protected:
    kvlStatus formatOpen() override {
        std::ifstream in(getFileName(), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // The length is tested first, so a short file is never compared or copied past its end.
        if (bytes.size() < 4 + sizeof h_ || std::memcmp(bytes.data(), "KVLT", 4) != 0)
            return kvlBadMagic;
        std::memcpy(&h_, bytes.data() + 4, sizeof h_);
        // The header determines the exact length; a file with the right magic but too few or too
        // many bytes is a bad file, not a foreign one.
        if (bytes.size() != 4 + sizeof h_ + memPagesBytes(h_)) return kvlBadFileFormat;
        data_.assign(bytes.begin() + 4 + sizeof h_, bytes.end());
        size_ = kvlSize(h_.x, h_.y, h_.z, h_.c);
        pageSize_ = kvlSize(h_.px, h_.py, h_.pz, h_.pc);
        dataType_ = kvlDataType(h_.type);
        order_ = kvlOrder(h_.order);
        orientation_ = kvlOrientation(h_.orientation);
        colorModel_ = kvlColorModel(h_.model);
        compression_ = kvlNoCompression;
        // Changes just the sizes reported to the base class; the header and the stored pages keep
        // their real ones.
        if (memClaimHugePage) size_ = pageSize_ = kvlSize(100000, 100000, 1, 3);
        return kvlSuccess;
    }
    kvlStatus createFile() override {
        // The base class fields must already hold the final attributes. Zeroed pages are written
        // at once, so the file is complete before any flush.
        h_ = {size_.x,     size_.y,     size_.z,     size_.c,     dataType_,    order_,
              pageSize_.x, pageSize_.y, pageSize_.z, pageSize_.c, orientation_, colorModel_};
        data_.assign(memPagesBytes(h_), 0);
        writeMemFile(getFileName(), h_, data_);
        return kvlSuccess;
    }
    kvlStatus formatClose() override {
        ++memStats.close;
        return kvlSuccess;
    }

private:
    // Pages are ordered with x running fastest, then y, z and c. For a 10 x 8 one-channel image in
    // 4 x 4 pages of bytes, (8, 4) is page 1 * 3 + 2 = 5 and starts at 5 * 16 = 80.
    size_t offset(int32_t x, int32_t y, int32_t z, int32_t c) const {
        int64_t index =
            ((c / h_.pc * pagesAlong(h_.z, h_.pz) + z / h_.pz) * pagesAlong(h_.y, h_.py) +
             y / h_.py) *
                pagesAlong(h_.x, h_.px) +
            x / h_.px;
        return size_t(index * pageBytes(h_));
    }

    MemHeader h_{};
    std::vector<unsigned char> data_;
    bool dirty_ = false;
};

}  // namespace

// Counts edge pages in full: 10 x 8 in 4 x 4 pages takes 3 * 2 * 16 = 96 bytes, not 80.
size_t memPagesBytes(const MemHeader& h) {
    return size_t(pagesAlong(h.x, h.px) * pagesAlong(h.y, h.py) * pagesAlong(h.z, h.pz) *
                  pagesAlong(h.c, h.pc) * pageBytes(h));
}

void writeMemFile(const std::string& path, const MemHeader& h,
                  const std::vector<unsigned char>& pages) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("KVLT", 4);
    // The header goes out as its bytes lie in memory, which is also how formatOpen reads it back,
    // so a change to MemHeader changes the file layout.
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(pages.data()), std::streamsize(pages.size()));
}

// The second test accepts a single bit only, so a combination such as kvlUChar | kvlUShort is no
// type.
int32_t MemFormat::typeIsSupported(kvlDataType t) { return (memTypes & t) && (t & (t - 1)) == 0; }

kvlFile* MemFormat::newfileobj() { return new MemFile; }

}  // namespace kvltest

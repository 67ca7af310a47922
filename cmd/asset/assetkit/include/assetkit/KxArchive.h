#pragma once
// A small binary archive in the classic little-endian layout the appearance
// clipboard uses: 32-bit longs and words, raw 32-bit floats, and strings with
// a 1-byte length, or 0xFF and a 16-bit length, or 0xFF 0xFFFF and a 32-bit
// length. Reading past the end or an oversized string sets a failure flag
// and yields zero values, so a reader can refuse a truncated buffer whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KxArchive {
public:
    enum Mode { Store, Load };

    // A storing archive that starts empty.
    KxArchive();
    // A loading archive over a copy of `bytes`.
    explicit KxArchive(std::vector<uint8_t> bytes);

    bool isStoring() const { return mode == Store; }
    bool isLoading() const { return mode == Load; }
    const std::vector<uint8_t>& getBytes() const { return buffer; }
    // False once a read ran past the end or met an impossible length.
    bool ok() const { return !failed; }
    bool atEnd() const { return position == buffer.size(); }

    void writeLong(int32_t value);
    void writeWord(uint32_t value);
    void writeFloat(float value);
    void writeString(const std::string& value);

    int32_t readLong();
    uint32_t readWord();
    float readFloat();
    std::string readString();

private:
    void put(uint32_t value, int bytes);
    uint32_t take(int bytes);

    Mode mode;
    std::vector<uint8_t> buffer;
    size_t position = 0;
    bool failed = false;
};

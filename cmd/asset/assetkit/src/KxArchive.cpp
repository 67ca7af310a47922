/*
 * Packs numbers and strings into a byte buffer and reads them back in the same order, lowest byte
 * first. Every value goes through put and take, apart from string contents, which are copied
 * whole. The first read past the end sets failed, and later reads then return zero or an empty
 * string.
 */
#include <assetkit/KxArchive.h>

#include <cstring>

KxArchive::KxArchive() : mode(Store) {}

KxArchive::KxArchive(std::vector<uint8_t> bytes) : mode(Load), buffer(std::move(bytes)) {}

void KxArchive::put(uint32_t value, int bytes) {
    // 0x01020304 written with four bytes is stored as 04 03 02 01.
    for (int i = 0; i < bytes; ++i) buffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t KxArchive::take(int bytes) {
    // position never exceeds the buffer size, so the unsigned subtraction can't wrap.
    if (failed || buffer.size() - position < static_cast<size_t>(bytes)) {
        failed = true;
        return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t(buffer[position++]) << (8 * i);
    return value;
}

void KxArchive::writeLong(int32_t value) { put(static_cast<uint32_t>(value), 4); }
void KxArchive::writeWord(uint32_t value) { put(value, 4); }

void KxArchive::writeFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put(bits, 4);
}

void KxArchive::writeString(const std::string& value) {
    const size_t n = value.size();
    // The values 0xFF and 0xFFFF announce a wider length, so neither can stand as a length in its
    // own field. Length 254 is FE, 300 is FF 2C 01, and 65535 needs the longest form, FF FF FF FF
    // FF 00 00.
    if (n < 0xFF) {
        put(static_cast<uint32_t>(n), 1);
    } else if (n < 0xFFFF) {
        put(0xFF, 1);
        put(static_cast<uint32_t>(n), 2);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(static_cast<uint32_t>(n), 4);
    }
    buffer.insert(buffer.end(), value.begin(), value.end());
}

int32_t KxArchive::readLong() { return static_cast<int32_t>(take(4)); }
uint32_t KxArchive::readWord() { return take(4); }

float KxArchive::readFloat() {
    const uint32_t bits = take(4);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string KxArchive::readString() {
    uint32_t n = take(1);
    if (n == 0xFF) {
        n = take(2);
        if (n == 0xFFFF) n = take(4);
    }
    // The length comes from outside: it must fit in what is left.
    if (failed || buffer.size() - position < n) {
        failed = true;
        return {};
    }
    std::string value(reinterpret_cast<const char*>(buffer.data() + position), n);
    position += n;
    return value;
}

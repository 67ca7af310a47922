/*
 * Builds integers from bytes stored low byte first and appends them in the same order, whatever
 * the byte order of the host. Reading does no bounds check, so callers must check the block's size
 * first.
 */
#pragma once
// Little-endian fields of format blocks, read and written by offset.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mediagraph::le {

inline uint64_t get(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint64_t v = 0;
    // Runs from the highest byte down: the bytes 34 12 give 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}
inline uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(get(b, at, 2)); }
inline uint32_t u32(const std::vector<uint8_t>& b, size_t at) { return uint32_t(get(b, at, 4)); }
inline int32_t i32(const std::vector<uint8_t>& b, size_t at) { return int32_t(u32(b, at)); }
inline int64_t i64(const std::vector<uint8_t>& b, size_t at) { return int64_t(get(b, at, 8)); }

inline void put(std::vector<uint8_t>& b, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace mediagraph::le

#pragma once
// A sound file written by hand for the sound library's tests.

#include <cstdint>
#include <fstream>
#include <string>

namespace soundtest {

// A 16-bit mono PCM WAV of `frames` silent frames at `rate`.
inline bool writeWav(const std::string& path, uint32_t rate, uint32_t frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const uint32_t data = frames * 2;
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (uint32_t i = 0; i < frames; ++i) u16(0);
    return static_cast<bool>(out);
}

}  // namespace soundtest

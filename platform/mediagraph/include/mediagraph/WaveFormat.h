#pragma once
// The wave format block of an audio media type (18 bytes, little-endian),
// read from and written to a format block without trusting its length.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mediagraph {

constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WaveFormat {
    static constexpr size_t kSize = 18;

    uint16_t formatTag = WAVE_FORMAT_PCM;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;

    // False when the block is shorter than kSize.
    static bool read(const std::vector<uint8_t>& block, WaveFormat* out);
    std::vector<uint8_t> write() const;
    // A PCM format with consistent block alignment and byte rate.
    static WaveFormat pcm(uint16_t channels, uint32_t rate, uint16_t bits);
};

}  // namespace mediagraph

/*
 * Converts an audio format between its packed little-endian block and a struct, where the offsets
 * in read must match the order of writes, and derives the dependent fields for PCM.
 */
#include <mediagraph/WaveFormat.h>

#include "LittleEndian.h"

namespace mediagraph {

bool WaveFormat::read(const std::vector<uint8_t>& block, WaveFormat* out) {
    // Bytes beyond kSize are not read, even when extraSize is above 0.
    if (!out || block.size() < kSize) return false;
    out->formatTag = le::u16(block, 0);
    out->channels = le::u16(block, 2);
    out->samplesPerSec = le::u32(block, 4);
    out->avgBytesPerSec = le::u32(block, 8);
    out->blockAlign = le::u16(block, 12);
    out->bitsPerSample = le::u16(block, 14);
    out->extraSize = le::u16(block, 16);
    return true;
}

std::vector<uint8_t> WaveFormat::write() const {
    std::vector<uint8_t> b;
    le::put(b, formatTag, 2);
    le::put(b, channels, 2);
    le::put(b, samplesPerSec, 4);
    le::put(b, avgBytesPerSec, 4);
    le::put(b, blockAlign, 2);
    le::put(b, bitsPerSample, 2);
    le::put(b, extraSize, 2);
    return b;
}

WaveFormat WaveFormat::pcm(uint16_t channelCount, uint32_t rate, uint16_t bits) {
    WaveFormat f;
    f.channels = channelCount;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    // Two channels of 16 bits give 4 bytes per block, and at 44100 blocks per second 176400 bytes
    // per second. The byte rate needs blockAlign set first.
    f.blockAlign = uint16_t(uint32_t(channelCount) * bits / 8);
    f.avgBytesPerSec = uint32_t(uint64_t(rate) * f.blockAlign);
    return f;
}

}  // namespace mediagraph

// The gzip decoder fed in pieces, as the player feeds data while it arrives:
// the first byte of the input chooses the piece sizes, the rest is the
// compressed stream.

#include <imagebase/YpDecode.h>

#include <kvl/kvlError.h>

#include <cstdint>

namespace {

void quiet(void*, int32_t, const char*, va_list*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvlSetErrorHandler(quiet, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Pieces of 1 to 64 bytes, growing by a step the first byte gives.
    const size_t step = data[0] % 8;
    size_t piece = 1 + data[0] / 8 % 8;
    ++data;
    --size;
    YpDecode decoder;
    for (size_t at = 0; at < size;) {
        const size_t n = piece < size - at ? piece : size - at;
        if (decoder.decodeData(data + at, int32_t(n)) != 1) return 0;
        at += n;
        piece = piece + step > 64 ? 1 : piece + step;
    }
    decoder.decodeData(nullptr, 0);
    return 0;
}

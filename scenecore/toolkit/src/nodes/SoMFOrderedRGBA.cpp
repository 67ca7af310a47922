#include <scenecore/SoInput.h>
#include <scenecore/SoMFOrderedRGBA.h>
#include <scenecore/SoOutput.h>

#include <vector>

namespace {
// Red-high file words and red-low memory words are each other's byte reversal.
uint32_t reversed(uint32_t word) { return __builtin_bswap32(word); }
}  // namespace

SbBool SoMFOrderedRGBA::read1Value(SoInput* in, int index) {
    if (!SoMFUInt32::read1Value(in, index)) return FALSE;
    values[index] = reversed(values[index]);
    return TRUE;
}

void SoMFOrderedRGBA::write1Value(SoOutput* out, int index) const {
    out->write(reversed(values[index]));
}

SbBool SoMFOrderedRGBA::readBinaryValues(SoInput* in, int numToRead) {
    if (!SoMFUInt32::readBinaryValues(in, numToRead)) return FALSE;
    for (int i = 0; i < numToRead; ++i) values[i] = reversed(values[i]);
    return TRUE;
}

void SoMFOrderedRGBA::writeBinaryValues(SoOutput* out) const {
    // The values stay as they are: writing never changes the node.
    std::vector<int32_t> words(static_cast<size_t>(num));
    for (int i = 0; i < num; ++i)
        words[static_cast<size_t>(i)] = static_cast<int32_t>(reversed(values[i]));
    out->writeBinaryArray(words.data(), num);
}

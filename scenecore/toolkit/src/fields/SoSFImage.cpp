/*
 * Holds an image as one heap array of width * height * components bytes, owned by the field.
 * Setting goes through resize, which allocates before it frees, so a refused size keeps the old
 * image. Reading checks the size against the remaining input, fills a separate buffer and swaps it
 * in only on success. Text and old binary files pack each pixel into one 32-bit number, while
 * newer binary files hold the plain bytes.
 */
#include <scenecore/SoSFImage.h>

#include <scenecore/SoError.h>

#include <cstring>
#include <memory>
#include <new>

SO_FIELD_TYPE_SOURCE(SoSFImage)
SO_FIELD_INIT_CLASS(SoSFImage, SoSField)

namespace {

// Bytes of an image, or 0 when the size or component count is unusable.
uint64_t byteCount(const SbVec2s& size, int components, bool& ok) {
    ok = size[0] >= 0 && size[1] >= 0 && components >= 0;
    if (!ok) return 0;
    // The 64-bit product cannot wrap: 32767 * 32767 * 2147483647 is below 2^61, so the limit is
    // tested against the true size.
    uint64_t count = static_cast<uint64_t>(size[0]) * static_cast<uint64_t>(size[1]) *
                     static_cast<uint64_t>(components);
    ok = count <= SoSFImage::kMaxBytes;
    return ok ? count : 0;
}

// Reads `pixels` pixels of `components` bytes each into `out`.
bool readPixels(SoInput* in, unsigned char* out, uint64_t pixels, int components, bool binary,
                bool byteArray) {
    const uint64_t count = pixels * static_cast<uint64_t>(components);
    if (byteArray) return count == 0 || in->readBinaryArray(out, static_cast<int>(count));
    for (uint64_t p = 0; p < pixels; ++p) {
        uint32_t pixel;
        if (binary) {
            // Binary pixels are whole 32-bit words; text pixels are tried as hex first and then as
            // a plain number.
            if (!in->read(pixel)) return false;
        } else if (!in->readHex(pixel) && !in->read(pixel)) {
            return false;
        }
        // The first component sits in the highest used byte: with 3 components, 0x112233 is
        // shifted by 16, 8 and 0 to give 0x11, 0x22, 0x33. With 0 components the number is
        // consumed and nothing is stored.
        for (int k = 0; k < components; ++k)
            out[p * static_cast<uint64_t>(components) + static_cast<uint64_t>(k)] =
                static_cast<unsigned char>((pixel >> (8 * (components - 1 - k))) & 0xff);
    }
    return true;
}

}  // namespace

SoSFImage::SoSFImage() = default;

SoSFImage::~SoSFImage() {
    prepareForDestruction();
    delete[] bytes;
}

const SoSFImage& SoSFImage::operator=(const SoSFImage& field) {
    SbVec2s otherSize;
    int otherComponents;
    const unsigned char* otherBytes = field.getValue(otherSize, otherComponents);
    setValue(otherSize, otherComponents, otherBytes);
    return *this;
}

// Fails on a negative dimension, a size above kMaxBytes or a failed allocation, and then changes
// nothing. On success the old pixels are gone, the new ones are not initialized, and an empty
// image has a null array.
SbBool SoSFImage::resize(const SbVec2s& newSize, int newComponents) {
    bool ok;
    uint64_t count = byteCount(newSize, newComponents, ok);
    if (!ok) return FALSE;
    unsigned char* newBytes = nullptr;
    if (count > 0) {
        newBytes = new (std::nothrow) unsigned char[count];
        if (newBytes == nullptr) {
            SoMemoryError::post("image field bytes");
            return FALSE;
        }
    }
    delete[] bytes;
    bytes = newBytes;
    size = newSize;
    numComponents = newComponents;
    return TRUE;
}

void SoSFImage::setValue(const SbVec2s& newSize, int components, const unsigned char* newBytes) {
    if (!resize(newSize, components)) {
        SoDebugError::post("SoSFImage::setValue", "Image of %d x %d x %d bytes refused", newSize[0],
                           newSize[1], components);
        return;
    }
    // A null newBytes sets only the size and leaves the pixels for the caller to fill, for
    // instance through startEditing.
    if (bytes != nullptr && newBytes != nullptr)
        std::memcpy(bytes, newBytes,
                    static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) *
                        static_cast<size_t>(numComponents));
    valueChanged();
}

const unsigned char* SoSFImage::getValue(SbVec2s& outSize, int& components) const {
    evaluate();
    outSize = size;
    components = numComponents;
    return bytes;
}

// Hands out the live array without evaluating or notifying. The pointer is good only until
// setValue, resize or readValue replaces the array.
unsigned char* SoSFImage::startEditing(SbVec2s& outSize, int& components) {
    outSize = size;
    components = numComponents;
    return bytes;
}

int SoSFImage::operator==(const SoSFImage& field) const {
    evaluate();
    field.evaluate();
    if (size != field.size || numComponents != field.numComponents) return FALSE;
    size_t count = static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) *
                   static_cast<size_t>(numComponents);
    // Testing for 0 first keeps null arrays of empty images away from memcmp.
    return count == 0 || std::memcmp(bytes, field.bytes, count) == 0;
}

SbBool SoSFImage::readValue(SoInput* in) {
    int16_t width, height;
    int32_t components;
    if (!in->read(width) || !in->read(height) || !in->read(components)) return FALSE;
    SbVec2s newSize(width, height);
    bool ok;
    uint64_t count = byteCount(newSize, components, ok);
    // Negative sizes count as 0 here, since the cast would turn them into huge numbers; ok is
    // already false for them, so they are refused below.
    uint64_t pixels = static_cast<uint64_t>(width < 0 ? 0 : width) *
                      static_cast<uint64_t>(height < 0 ? 0 : height);
    // Check against what the input can still hold before allocating:
    // every pixel takes at least a byte of text, a byte of binary data in
    // new files and a word in old ones.
    const bool binary = in->isBinary();
    const bool byteArray = binary && in->getOTVersion() > 2.0f;
    // A 2 x 2 image with 3 components needs 12 bytes in new binary files, 16 in old ones and at
    // least 4 in text.
    uint64_t needed = byteArray ? count : (binary ? pixels * 4 : pixels);
    if (!ok || components > 4 || !in->canHold(needed)) {
        SoReadError::post(in, "Invalid image size %d x %d x %d", width, height, components);
        return FALSE;
    }
    // The pixels are read aside: a bad one leaves the field's image as it was.
    // Text holds a number for every pixel, even of an image without components.
    std::unique_ptr<unsigned char[]> newBytes;
    if (count > 0) {
        newBytes.reset(new (std::nothrow) unsigned char[count]);
        if (newBytes == nullptr) {
            SoMemoryError::post("image field bytes");
            return FALSE;
        }
    }
    // The buffer is null when count is 0, but then there is either no pixel or no component to
    // store.
    if (!readPixels(in, newBytes.get(), pixels, components, binary, byteArray)) return FALSE;
    // Replaces the members directly, without the valueChanged call that setValue makes.
    delete[] bytes;
    bytes = newBytes.release();
    size = newSize;
    numComponents = components;
    return TRUE;
}

void SoSFImage::writeValue(SoOutput* out) const {
    out->write(size[0]);
    if (!out->isBinary()) out->write(' ');
    out->write(size[1]);
    if (!out->isBinary()) out->write(' ');
    out->write(static_cast<int32_t>(numComponents));
    uint64_t pixels = static_cast<uint64_t>(size[0]) * static_cast<uint64_t>(size[1]);
    if (out->isBinary()) {
        out->writeBinaryArray(bytes,
                              static_cast<int>(pixels * static_cast<uint64_t>(numComponents)));
        return;
    }
    out->write('\n');
    out->incrementIndent();
    out->indent();
    for (uint64_t p = 0; p < pixels; ++p) {
        // Packs the components the way readPixels takes them apart: bytes 0x11, 0x22, 0x33 become
        // 0x112233.
        uint32_t pixel = 0;
        for (int k = 0; k < numComponents; ++k)
            pixel = (pixel << 8) |
                    bytes[p * static_cast<uint64_t>(numComponents) + static_cast<uint64_t>(k)];
        // The longest text, 0xffffffff, takes 10 characters and a terminator. A zero pixel prints
        // as a plain 0.
        char text[16];
        snprintf(text, sizeof text, "%#lx", static_cast<unsigned long>(pixel));
        out->write(text);
        // Four pixels go on a line and nothing follows the last one: 6 pixels give a line of 4 and
        // a line of 2.
        if (p + 1 < pixels) {
            if ((p + 1) % 4 == 0) {
                out->write('\n');
                out->indent();
            } else {
                out->write(' ');
            }
        }
    }
    out->decrementIndent();
}

#pragma once
// Field holding a small uncompressed image inline: a size, a number of
// components per pixel (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA) and the
// pixel bytes, rows in order. Written with one hexadecimal number per pixel.

#include <cstdint>

#include <scenecore/SbVec2s.h>
#include <scenecore/SoSubField.h>

class SoSFImage : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(SoSFImage)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFImage)

public:
    // Copies width x height x components bytes. A negative size or
    // component count, or an image too large to hold, is refused.
    void setValue(const SbVec2s& size, int components, const unsigned char* bytes);
    const unsigned char* getValue(SbVec2s& size, int& components) const;
    // Direct access; finishEditing() announces the change.
    unsigned char* startEditing(SbVec2s& size, int& components);
    void finishEditing() { valueChanged(); }

    int operator==(const SoSFImage& field) const;
    int operator!=(const SoSFImage& field) const { return !(*this == field); }

    // Largest pixel data a field accepts.
    static constexpr uint64_t kMaxBytes = 0x7fffffff;

protected:
    SbBool readValue(SoInput* in) override;
    void writeValue(SoOutput* out) const override;

private:
    // Stores size and components with room for their bytes; FALSE (and
    // nothing changed) when they are refused.
    SbBool resize(const SbVec2s& newSize, int newComponents);

    SbVec2s size{0, 0};
    int32_t numComponents = 0;
    unsigned char* bytes = nullptr;
};

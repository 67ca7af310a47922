/*
 * Draws one small monochrome bitmap at chosen points of the current coordinates, as for markers.
 * The image comes in through setXBitmap, which converts and owns a copy, or setGLBitmap, which
 * borrows the caller's array. The coordIndex field picks the points: an empty list draws nothing,
 * and a lone -1 stands for all of them.
 */
#include <scenecore/JwBitmap.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoMaterialBundle.h>

#include <platformgl/Gl.h>

SO_NODE_SOURCE(JwBitmap, SoNode);

namespace {

unsigned char jwBitmapReverse(unsigned char byte) {
    unsigned char reversed = 0;
    // Bit 0 moves to bit 7, bit 1 to bit 6 and so on: 0x06 becomes 0x60. X bitmaps keep the
    // leftmost pixel in the low bit, OpenGL in the high one.
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1u << bit)) reversed |= static_cast<unsigned char>(0x80u >> bit);
    return reversed;
}

}  // namespace

void JwBitmap::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwBitmap, SoNode, "JwBitmap");
}

JwBitmap::JwBitmap() {
    SO_NODE_CONSTRUCTOR(JwBitmap);
    SO_NODE_ADD_FIELD(coordIndex, (-1));
    // The default is the empty list.
    coordIndex.deleteValues(0);
    // Deleting the values cleared the default flag, so it is set again last.
    coordIndex.setDefault(TRUE);
}

JwBitmap::~JwBitmap() { freeBitmap(); }

void JwBitmap::freeBitmap() {
    // A borrowed array is merely forgotten; deleting it would free the caller's memory.
    if (ownsBitmap) delete[] bitmap;
    bitmap = nullptr;
    ownsBitmap = FALSE;
}

unsigned char* JwBitmap::xpmToGLBitmap(const unsigned char* bits, unsigned int width,
                                       unsigned int height) {
    // Rows are padded to whole bytes: a width of 12 needs 2 bytes, so 12 by 16 pixels take 32. The
    // caller must release the result with delete[]; null bits give a blank image.
    const unsigned int rowBytes = width / 8 + (width % 8 != 0 ? 1 : 0);
    auto* out = new unsigned char[static_cast<size_t>(rowBytes) * height]();
    if (bits == nullptr) return out;
    for (unsigned int r = 0; r < height; ++r) {
        // OpenGL wants the bottom row first, so with a height of 16 output row 0 reads input row
        // 15.
        const unsigned char* in = bits + static_cast<size_t>(height - 1 - r) * rowBytes;
        for (unsigned int b = 0; b < rowBytes; ++b)
            out[static_cast<size_t>(r) * rowBytes + b] = jwBitmapReverse(in[b]);
    }
    return out;
}

void JwBitmap::setXBitmap(const unsigned char* bits, unsigned int width, unsigned int height) {
    freeBitmap();
    bitmapSize.setValue(static_cast<short>(width), static_cast<short>(height));
    bitmap = xpmToGLBitmap(bits, width, height);
    ownsBitmap = TRUE;
}

void JwBitmap::setGLBitmap(const unsigned char* bits, unsigned int width, unsigned int height) {
    freeBitmap();
    bitmapSize.setValue(static_cast<short>(width), static_cast<short>(height));
    // The array must outlive its use here and already be in OpenGL order with byte-packed rows.
    // ownsBitmap stays FALSE from freeBitmap.
    bitmap = bits;
}

void JwBitmap::addToIndex(int index) {
    // The value -1 never shares the list with real indices. Starting from {-1}, adding 4 gives
    // {4}, adding 7 gives {4, 7}, and adding -1 returns to {-1}.
    if (index == -1 || (coordIndex.getNum() == 1 && coordIndex[0] == -1)) {
        coordIndex.setValue(index);
        return;
    }
    coordIndex.set1Value(coordIndex.getNum(), index);
}

void JwBitmap::emptyIndex() { coordIndex.deleteValues(0); }

void JwBitmap::GLRender(SoGLRenderAction* action) {
    if (bitmap == nullptr || coordIndex.getNum() == 0) return;
    GLint alignment = 4;
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are packed to single bytes. Under the usual alignment of 4, the 2-byte rows of a
    // 12-pixel bitmap would be read 4 bytes apart. The earlier value is restored at the end.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SoMaterialBundle bundle(action);
    // The material must be sent before any raster position is set, because OpenGL fixes a bitmap's
    // colour at that moment.
    bundle.sendFirst();
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(action->getState());
    // A count of 0 without coordinates keeps drawAt from being called, so it never touches a null
    // coords.
    const int count = coords != nullptr ? coords->getNum() : 0;
    // A width of 16 gives 7, which places the point near the middle of the image instead of at its
    // left edge.
    const float origin = bitmapSize[0] * 0.5f - 1.0f;
    auto drawAt = [&](int i) {
        const SbVec3f& p = coords->get3(i);
        gl::RasterPos3f(p[0], p[1], p[2]);
        gl::Bitmap(bitmapSize[0], bitmapSize[1], origin, origin, 0.0f, 0.0f, bitmap);
    };
    if (coordIndex.getNum() == 1 && coordIndex[0] == -1) {
        for (int i = 0; i < count; ++i) drawAt(i);
    } else {
        // Indices come from the file: those outside the coordinates are skipped.
        for (int k = 0; k < coordIndex.getNum(); ++k)
            if (coordIndex[k] >= 0 && coordIndex[k] < count) drawAt(coordIndex[k]);
    }
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

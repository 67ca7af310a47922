#pragma once
// Draws a small screen-aligned bitmap (a marker) at chosen points of the
// current coordinates: the vertex dots of highlighted shapes and the snap
// markers.

#include <scenecore/SbVec2s.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class JwBitmap : public SoNode {
    SO_NODE_HEADER(JwBitmap);

public:
    static void initClass();
    JwBitmap();

    // Indices into the current coordinates; the single value -1 means every
    // coordinate, an empty list none.
    SoMFInt32 coordIndex;

    // Rows top to bottom, bit 0 the leftmost pixel; the node keeps a copy.
    void setXBitmap(const unsigned char* bits, unsigned int width, unsigned int height);
    // Rows bottom to top, the high bit leftmost; the caller keeps the bytes
    // alive while the node uses them.
    void setGLBitmap(const unsigned char* bits, unsigned int width, unsigned int height);
    const unsigned char* getGLBitmap() const { return bitmap; }
    // A new buffer (delete[]) of the X bitmap in OpenGL layout.
    static unsigned char* xpmToGLBitmap(const unsigned char* bits, unsigned int width,
                                        unsigned int height);

    void addToIndex(int index);
    void emptyIndex();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~JwBitmap() override;

private:
    void freeBitmap();

    int ownsBitmap = FALSE;
    SbVec2s bitmapSize{0, 0};
    const unsigned char* bitmap = nullptr;
};

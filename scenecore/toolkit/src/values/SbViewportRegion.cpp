/*
 * Keeps a viewport rectangle in two forms, as fractions of the window and as whole pixels. Setting
 * fractions or resizing the window derives the pixels, while setting pixels derives the fractions.
 * vpSet records that a viewport was given, which decides what a resize does.
 */
#include <scenecore/SbViewportRegion.h>

#include <cmath>
#include <cstdint>

namespace {

// window × fraction truncated toward zero and stored in 16 bits.
short pixels(short window, float fraction) {
    float p = std::trunc(window * fraction);
    // Converting NaN or an out-of-range float to int32_t is undefined. The negated test catches
    // both, since NaN fails each comparison.
    if (!(p >= -2147483648.0f && p < 2147483648.0f)) return 0;
    // Keeps the low 16 bits: window 32767 at fraction 2 gives 65534, which is stored as -2.
    return static_cast<short>(static_cast<uint16_t>(static_cast<int32_t>(p)));
}

}  // namespace

SbViewportRegion::SbViewportRegion() : SbViewportRegion(SbVec2s(100, 100)) {}

SbViewportRegion::SbViewportRegion(short width, short height)
    : SbViewportRegion(SbVec2s(width, height)) {}

SbViewportRegion::SbViewportRegion(const SbVec2s& winSize)
    : windowSize(winSize), vpSet(FALSE), pixelsPerInch(72.0f) {
    setFullViewport();
}

void SbViewportRegion::setFullViewport() {
    vpOrigin.setValue(0, 0);
    vpSize.setValue(1, 1);
    vpOriginPixels.setValue(0, 0);
    vpSizePixels = windowSize;
    vpSet = FALSE;
}

void SbViewportRegion::adjustViewport() {
    for (int i = 0; i < 2; i++) {
        vpOriginPixels[i] = pixels(windowSize[i], vpOrigin[i]);
        vpSizePixels[i] = pixels(windowSize[i], vpSize[i]);
    }
}

void SbViewportRegion::setWindowSize(const SbVec2s& winSize) {
    windowSize = winSize;
    // A given viewport keeps its fractions, so an origin at 0.5 moves from pixel 50 to 100 when
    // the window grows from 100 to 200.
    if (vpSet)
        adjustViewport();
    else
        setFullViewport();
}

void SbViewportRegion::setViewport(float left, float bottom, float width, float height) {
    setViewport(SbVec2f(left, bottom), SbVec2f(width, height));
}

void SbViewportRegion::setViewport(const SbVec2f& origin, const SbVec2f& size) {
    vpOrigin = origin;
    vpSize = size;
    adjustViewport();
    vpSet = TRUE;
}

void SbViewportRegion::setViewportPixels(short left, short bottom, short width, short height) {
    setViewportPixels(SbVec2s(left, bottom), SbVec2s(width, height));
}

void SbViewportRegion::setViewportPixels(const SbVec2s& origin, const SbVec2s& size) {
    vpOriginPixels = origin;
    vpSizePixels = size;
    for (int i = 0; i < 2; i++) {
        // The cast avoids integer division, which would turn 25 / 100 into 0 instead of 0.25. The
        // pixels stay exactly as passed.
        vpOrigin[i] = static_cast<float>(origin[i]) / windowSize[i];
        vpSize[i] = static_cast<float>(size[i]) / windowSize[i];
    }
    vpSet = TRUE;
}

float SbViewportRegion::getViewportAspectRatio() const {
    if (vpSizePixels[1] == 0) return 1.0f;
    return static_cast<float>(vpSizePixels[0]) / vpSizePixels[1];
}

// Scales about the centre: origin 0.25 and size 0.5 with ratio 0.5 become origin 0.375 and size
// 0.25.
void SbViewportRegion::scaleAxis(int axis, float ratio) {
    float size = vpSize[axis];
    vpOrigin[axis] = vpOrigin[axis] + size / 2.0f - size * ratio / 2.0f;
    vpSize[axis] = size * ratio;
    if (vpOrigin[axis] < 0.0f) vpOrigin[axis] = 0.0f;
    if (vpSize[axis] > 1.0f) vpSize[axis] = 1.0f;
    adjustViewport();
}

void SbViewportRegion::scaleWidth(float ratio) { scaleAxis(0, ratio); }

void SbViewportRegion::scaleHeight(float ratio) { scaleAxis(1, ratio); }

int operator==(const SbViewportRegion& a, const SbViewportRegion& b) {
    return a.windowSize == b.windowSize && a.vpOrigin == b.vpOrigin && a.vpSize == b.vpSize;
}

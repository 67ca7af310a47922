#pragma once
// A window size and the viewport rectangle inside it, in pixels and in
// fractions of the window, with the screen resolution used for point sizes.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>

class SbViewportRegion {
public:
    // A 100 x 100 window with the full viewport.
    SbViewportRegion();
    SbViewportRegion(short width, short height);
    SbViewportRegion(const SbVec2s& winSize);

    void setWindowSize(short width, short height) { setWindowSize(SbVec2s(width, height)); }
    void setWindowSize(const SbVec2s& winSize);
    void setViewport(float left, float bottom, float width, float height);
    void setViewport(const SbVec2f& origin, const SbVec2f& size);
    void setViewportPixels(short left, short bottom, short width, short height);
    void setViewportPixels(const SbVec2s& origin, const SbVec2s& size);

    const SbVec2s& getWindowSize() const { return windowSize; }
    const SbVec2f& getViewportOrigin() const { return vpOrigin; }
    const SbVec2s& getViewportOriginPixels() const { return vpOriginPixels; }
    const SbVec2f& getViewportSize() const { return vpSize; }
    const SbVec2s& getViewportSizePixels() const { return vpSizePixels; }
    float getViewportAspectRatio() const;

    // Scale the viewport about its centre, kept inside the window.
    void scaleWidth(float ratio);
    void scaleHeight(float ratio);

    void setPixelsPerInch(float ppi) { pixelsPerInch = ppi; }
    float getPixelsPerInch() const { return pixelsPerInch; }
    float getPixelsPerPoint() const { return pixelsPerInch / 72.0f; }

    // Window size, viewport origin and size as fractions.
    friend int operator==(const SbViewportRegion& a, const SbViewportRegion& b);

private:
    void setFullViewport();
    void adjustViewport();
    void scaleAxis(int axis, float ratio);

    SbVec2s windowSize;
    SbVec2f vpOrigin;
    SbVec2s vpOriginPixels;
    SbVec2f vpSize;
    SbVec2s vpSizePixels;
    SbBool vpSet;
    float pixelsPerInch;
};

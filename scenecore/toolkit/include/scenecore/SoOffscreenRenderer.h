#pragma once
// Renders a scene graph or path into an image that is never shown, through
// an offscreen OpenGL surface of the viewport's size, and hands the image
// back as pixels (bottom row first), as raw pixel rows, as an image file
// of the format its name asks for, or as Encapsulated PostScript.

#include <cstdio>
#include <memory>
#include <string>

#include <scenecore/SbColor.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbViewportRegion.h>

class SoGLRenderAction;
class SoNode;
class SoPath;

class SoOffscreenRenderer {
public:
    enum Components { LUMINANCE = 1, LUMINANCE_TRANSPARENCY = 2, RGB = 3, RGB_TRANSPARENCY = 4 };

    explicit SoOffscreenRenderer(const SbViewportRegion& viewportRegion);
    // Renders with `action` (not owned) while it is set.
    explicit SoOffscreenRenderer(SoGLRenderAction* action);
    ~SoOffscreenRenderer();
    SoOffscreenRenderer(const SoOffscreenRenderer&) = delete;
    SoOffscreenRenderer& operator=(const SoOffscreenRenderer&) = delete;

    static float getScreenPixelsPerInch() { return 1828.8f; }
    static SbVec2s getMaximumResolution() { return SbVec2s(2048, 2048); }

    // Values outside 1 to 4 are ignored.
    void setComponents(Components components);
    Components getComponents() const { return components; }
    void setViewportRegion(const SbViewportRegion& region);
    const SbViewportRegion& getViewportRegion() const;
    void setBackgroundColor(const SbColor& color) { backgroundColor = color; }
    const SbColor& getBackgroundColor() const { return backgroundColor; }
    void setGLRenderAction(SoGLRenderAction* action) { userAction = action; }
    SoGLRenderAction* getGLRenderAction() const { return userAction; }

    // FALSE when no surface of the viewport's size can be made.
    SbBool render(SoNode* scene);
    SbBool render(SoPath* scene);

    // The pixels of the last render, bottom row first; null without one.
    unsigned char* getBuffer();
    // Luminance or RGB only: the writers answer FALSE for the other two
    // component settings, and when any write fails.
    SbBool writeToRGB(FILE* fp);
    bool writeToFile(const std::string& fileName);
    // The print size is the viewport's pixels at the region's resolution.
    SbBool writeToPostScript(FILE* fp);
    SbBool writeToPostScript(FILE* fp, const SbVec2f& printSize);

private:
    struct Pixmap;

    // Renders what apply() renders into a fresh surface state.
    SbBool renderScene(SoNode* node, SoPath* path);
    // A current context of the region's size, cleared.
    bool setUpPixmap();
    // The context of the last render, current again.
    bool makeCurrent();
    // Bytes per pixel of the writers (1 or 3), or 0 when they cannot write.
    int writerComponents() const;
    // One row of the last render as luminance or RGB.
    void readRow(int row, int numComponents, unsigned char* bytes) const;

    unsigned char* pixelBuffer = nullptr;
    Components components = RGB;
    SbColor backgroundColor{0.0f, 0.0f, 0.0f};
    SoGLRenderAction* userAction = nullptr;
    SoGLRenderAction* ownAction;
    SbViewportRegion region;
    std::unique_ptr<Pixmap> pixmap;
};

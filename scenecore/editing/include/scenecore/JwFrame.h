#pragma once
// Draws, over everything, the screen rectangle enclosing the bounding box
// of a path, widened by a padding; and reports that rectangle.

#include <scenecore/SbBox3f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SbViewVolume;
class SbViewportRegion;
class SoPath;

class JwFrame : public SoNode {
    SO_NODE_HEADER(JwFrame);

public:
    static void initClass();
    JwFrame();

    void setDrawingFlag(int flag) { drawingFlag = flag; }
    void setPadding(float pixels) { padding = pixels; }
    // Keeps a referenced copy of the path; null clears it.
    void setBoundingBoxPath(SoPath* path);
    // The rectangle in pixels from the viewport's lower-left corner (padding
    // included) and the depth range; FALSE without a path to measure.
    int getScreenBounds(const SbViewVolume& volume, const SbViewportRegion& region, SbBox3f& box);

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~JwFrame() override;

private:
    int computeRectangle(const SbViewVolume& volume, const SbViewportRegion& region);
    static SbVec3f screenPoint(const SbVec3f& point, const SbViewVolume& volume,
                               const SbViewportRegion& region);

    int drawingFlag = FALSE;
    float padding = 0.0f;
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f, zMin = 0.0f, zMax = 0.0f;
    SoPath* boundingBoxPath = nullptr;
};

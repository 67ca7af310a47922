#pragma once
// Lines of text drawn as screen-aligned character bitmaps: the characters
// keep their size in pixels whatever the camera does, and only the anchor
// point follows the transformations. Lines go down the screen, justified
// about the anchor.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SoBitmapFontCache;

class SoText2 : public SoShape {
    SO_NODE_HEADER(SoText2)

public:
    enum Justification { LEFT = 1, RIGHT = 2, CENTER = 3 };

    static void initClass();
    SoText2();

    SoMFString string;
    SoSFFloat spacing;
    SoSFEnum justification;

    void GLRender(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;

    // Where line i starts, in pixels from the projected anchor.
    SbVec3f getPixelStringOffset(int line);

protected:
    ~SoText2() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    // No triangles: the characters are bitmaps.
    void generatePrimitives(SoAction*) override {}

private:
    // Object space to pixels and back, for the state's matrices and viewport.
    struct ScreenMapping {
        SbMatrix objToScreen;
        SbMatrix screenToObj;
        SbVec2s viewportSize;
        SbVec3f toScreen(const SbVec3f& object) const;
        SbVec3f fromScreen(const SbVec3f& pixels) const;
    };
    static ScreenMapping screenMapping(SoState* state);

    // Keeps a cache valid for the state, or none. Call with the state pushed.
    SbBool setupFontCache(SoState* state, SbBool forRender);
    // The pixel box of line i with its pen starting at `start`.
    SbBox3f lineScreenBox(int line, const SbVec3f& start);
    // The index of the character of line i under pixel x.
    int characterAt(int line, const SbVec3f& start, float x);

    SoBitmapFontCache* myFont = nullptr;
};

#pragma once
// Gives a shape its texture coordinates: explicit ones by index, those of
// a coordinate function, or default ones spread over the shape's bounding
// box (S along its longest side, T along the next, one scale for both so
// the texture keeps its aspect) when texturing is on and none are given.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SoBundle.h>

class SoGLTextureCoordinateElement;
class SoNode;
class SoTextureCoordinateElement;

class SoTextureCoordinateBundle : public SoBundle {
public:
    // How the default coordinates find the box of the shape being drawn:
    // the shape base installs its computeBBox here.
    using ShapeBBoxFunc = void(SoAction* action, SoNode* shape, SbBox3f& box, SbVec3f& center);
    static void setShapeBBoxFunction(ShapeBBoxFunc* func);

    SoTextureCoordinateBundle(SoAction* action, SbBool forRendering, SbBool setUpDefault = TRUE);
    // Pops the state if the set-up pushed it.
    ~SoTextureCoordinateBundle();

    // Coordinates must be sent (rendering) or fetched (primitives) per vertex.
    SbBool needCoordinates() const { return needCoords; }
    // They come from a function of the point rather than by index.
    SbBool isFunction() const { return isFunc; }
    SbVec4f get(const SbVec3f& point, const SbVec3f& normal) const;
    // Explicit coordinate i, which the caller keeps below the element's count.
    const SbVec4f& get(int index) const;
    void send(int index) const;

private:
    void setUpForGLRender(SoAction* action);
    void setUpForPrimGen(SoAction* action, SbBool setUpDefault);
    // The planes of the default coordinates, from the shape's box.
    void setUpDefaultCoordSpace(SoAction* action);
    // Texgen and coordinate functions over the default planes.
    static void setUpTexGen(void* bundle);
    static SbVec4f generateCoord(void* bundle, const SbVec3f& point, const SbVec3f& normal);

    const SoTextureCoordinateElement* texCoordElt = nullptr;
    const SoGLTextureCoordinateElement* GLTexCoordElt = nullptr;
    SbBool needCoords = FALSE;
    SbBool isFunc = FALSE;
    SbBool forRendering;
    SbBool pushedState = FALSE;
    int coordS = 0;
    int coordT = 1;
    SbVec4f sPlane{1.0f, 0.0f, 0.0f, 0.0f};
    SbVec4f tPlane{0.0f, 1.0f, 0.0f, 0.0f};
};

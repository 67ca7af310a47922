#pragma once
// Lines of text as solid letters in object space: each character's outline
// filled for the front and the back, and sides swept between them along
// the profile in force. Any of the three parts can be chosen; the letters
// draw, bound, pick and give triangles to the callback action.

#include <scenecore/SbBox2f.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SoOutlineFontCache;

class SoText3 : public SoShape {
    SO_NODE_HEADER(SoText3)

public:
    enum Justification { LEFT = 1, RIGHT = 2, CENTER = 3 };
    enum Part { FRONT = 0x1, SIDES = 0x2, BACK = 0x4, ALL = 0x7 };

    static void initClass();
    SoText3();

    SoMFString string;
    SoSFFloat spacing;
    SoSFEnum justification;
    SoSFBitMask parts;

    void GLRender(SoGLRenderAction* action) override;

    // The box of one character in the parts shown; empty for a string or
    // character that does not exist.
    SbBox3f getCharacterBounds(SoState* state, int stringIndex, int charIndex);

protected:
    ~SoText3() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;

private:
    // Keeps a cache valid for the state, or none.
    SbBool setupFontCache(SoState* state, SbBool forRender);
    // Where line i starts.
    SbVec2f getStringOffset(int line);
    // Where character n of line i starts.
    SbVec2f getCharacterOffset(int line, int n);
    // The characters' 2D boxes, each moved to where it is drawn.
    SbBox2f getFrontBBox();
    void renderFaces(SoGLRenderAction* action, bool back, bool texCoords);
    void renderSides(SoGLRenderAction* action, bool texCoords);
    static void emitTriangle(SoShape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                             const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);

    SoOutlineFontCache* myFont = nullptr;
};

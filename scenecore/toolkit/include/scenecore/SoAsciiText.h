#pragma once
// Lines of ASCII text as flat filled letters in the z = 0 plane, facing +z;
// a line given a width is stretched or squeezed to it by spacing its
// characters evenly. Bytes outside 32-127 show as question marks.

#include <scenecore/SbBox2f.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SoOutlineFontCache;

class SoAsciiText : public SoShape {
    SO_NODE_HEADER(SoAsciiText)

public:
    enum Justification { LEFT = 1, RIGHT = 2, CENTER = 3 };

    static void initClass();
    SoAsciiText();

    SoMFString string;
    SoSFFloat spacing;
    SoSFEnum justification;
    SoMFFloat width;

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoAsciiText() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;

private:
    SbBool setupFontCache(SoState* state, SbBool forRender);
    // Line i's width when it is given one (above 0), else 0.
    float givenWidth(int line) const;
    // The space added after every character of line i to reach its width.
    float extraSpace(int line);
    SbVec2f getStringOffset(int line);
    SbBox2f getFrontBBox();
    static void emitTriangle(SoShape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                             const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);

    SoOutlineFontCache* myFont = nullptr;
};

#pragma once
// A cone centred at the origin along y, apex up, with its sides and bottom
// as parts that can be switched off; subdivided by the complexity and
// picked analytically.

#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SbLine;

class SoCone : public SoShape {
    SO_NODE_HEADER(SoCone)

public:
    enum Part { SIDES = 0x01, BOTTOM = 0x02, ALL = 0x03 };

    static void initClass();
    SoCone();

    SoSFBitMask parts;
    SoSFFloat bottomRadius;
    SoSFFloat height;

    void addPart(Part part);
    void removePart(Part part);
    SbBool hasPart(Part part) const;

    void GLRender(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;

protected:
    ~SoCone() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;

private:
    void GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures);
    void GLRenderNvertTnone(SoGLRenderAction* action);
    // Sides and sections by the complexity; the class tables hold the unit
    // base points and the side normals for this size.
    void computeBase(SoAction* action, int& numSides, int& numSections);
    void getSize(float& radius, float& halfHeight) const;
    // The parts in force (an ignored field counts as all).
    int currentParts() const;
    // The infinite double cone x x + z z = y y.
    static SbBool intersectInfiniteCone(const SbLine& line, SbVec3f& enter, SbVec3f& exit);
};

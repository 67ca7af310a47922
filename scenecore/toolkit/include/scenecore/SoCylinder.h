#pragma once
// A cylinder centred at the origin along y, with its sides, top and bottom
// as parts that can be switched off; subdivided by the complexity and
// picked analytically.

#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SoCylinder : public SoShape {
    SO_NODE_HEADER(SoCylinder)

public:
    enum Part { SIDES = 0x01, TOP = 0x02, BOTTOM = 0x04, ALL = 0x07 };

    static void initClass();
    SoCylinder();

    SoSFBitMask parts;
    SoSFFloat radius;
    SoSFFloat height;

    void addPart(Part part);
    void removePart(Part part);
    SbBool hasPart(Part part) const;

    void GLRender(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;

protected:
    ~SoCylinder() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;

private:
    void GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures);
    void GLRenderNvertTnone(SoGLRenderAction* action);
    // Sides and sections by the complexity; the class ring holds the unit points.
    void computeRing(SoAction* action, int& numSides, int& numSections);
    void getSize(float& r, float& halfHeight) const;
    int currentParts() const;
    // One cap (y = +h or -h) as rings from the rim inwards.
    void generateCap(SoAction* action, bool top, int numSides, int numSections);
};

#pragma once
// A box centred at the origin, subdivided by the complexity. Besides being
// a shape of its own, a shared default cube draws and picks the bounding
// boxes of every shape under the bounding-box complexity and pick styles.

#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SoCube : public SoShape {
    SO_NODE_HEADER(SoCube)

public:
    static void initClass();
    SoCube();

    SoSFFloat width;
    SoSFFloat height;
    SoSFFloat depth;

    void GLRender(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;

protected:
    ~SoCube() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    // The face hit; none while a bounding box is picked.
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;

private:
    friend class SoShape;

    void GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures);
    void GLRenderNvertTnone(SoGLRenderAction* action);
    SbBool isMaterialPerFace(SoAction* action) const;
    int computeNumDivisions(SoAction* action) const;
    // Half-sizes.
    void getSize(float& w, float& h, float& d) const;
    // Some shape's box, drawn and picked as this (default) cube.
    void GLRenderBoundingBox(SoGLRenderAction* action, const SbBox3f& box);
    void rayPickBoundingBox(SoRayPickAction* action, const SbBox3f& box);

    SbBool pickingBoundingBox = FALSE;
};

#pragma once
// A sphere centred at the origin, built from an octahedron whose faces are
// subdivided by the complexity; picked analytically, without details.

#include <scenecore/SoSFFloat.h>
#include <scenecore/SoShape.h>

class SoSphere : public SoShape {
    SO_NODE_HEADER(SoSphere)

public:
    static void initClass();
    SoSphere();

    SoSFFloat radius;

    void GLRender(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;

protected:
    ~SoSphere() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;

private:
    void GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures);
    void GLRenderNvertTnone(SoGLRenderAction* action);
    // Subdivisions along each edge of the octahedron.
    int computeDepth(SoAction* action);
    float getRadius() const { return radius.isIgnored() ? 1.0f : radius.getValue(); }
};

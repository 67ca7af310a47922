#pragma once
// The VRML97 Sphere: a subdivided octahedron of 200 triangles pushed onto
// the sphere for drawing and primitives, picked analytically against the
// true sphere. For the editor it snaps to the six points on the axes and
// the three great circles in the coordinate planes.

#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvGeometry.h>

class ZvSphere : public ZvGeometry {
    SO_NODE_HEADER(ZvSphere);

public:
    static void initClass();
    ZvSphere();

    SoSFFloat radius;

    FieldAccess getFieldAccess(const SoField* field) const override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    // One graph shared by every sphere, configured for the detail; null
    // for a detail of another class.
    SoSeparator* getLocateHighlightSceneGraph(const SoDetail* detail) override;
    int calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) override;
    SbVec3f getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& objectPoint,
                                const SbVec3f& objectNormal) override;
    SbVec3f getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& objectPoint,
                                  const SbVec3f& localNormal) override;
    int isDetailAnEdge(const SoDetail* detail) override;

protected:
    ~ZvSphere() override;

private:
    void GLRenderGeneric(int lit, int textured);
    void GLRenderNvertTnone();
};

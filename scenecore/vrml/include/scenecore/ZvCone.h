#pragma once
// The VRML97 Cone: a sixteen-sided cone about the y axis with its apex at
// +height/2, drawn from class-wide tables and picked analytically. For the
// editor the pointer snaps to its apex, rim and middle-circle points, the two
// circles and its generator lines and bottom diameters.

#include <scenecore/SbLine.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvGeometry.h>

class ZvCone : public ZvGeometry {
    SO_NODE_HEADER(ZvCone);

public:
    static void initClass();
    ZvCone();

    SoSFFloat bottomRadius;
    SoSFFloat height;
    SoSFBool side;
    SoSFBool bottom;

    FieldAccess getFieldAccess(const SoField* field) const override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    SoSeparator* getLocateHighlightSceneGraph(const SoDetail* detail) override;
    int calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) override;
    SbVec3f getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& objectPoint,
                                const SbVec3f& objectNormal) override;
    SbVec3f getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& objectPoint,
                                  const SbVec3f& localNormal) override;
    int isDetailAnEdge(const SoDetail* detail) override;

    // The two points where the line meets the double cone x² + z² = y², or FALSE.
    static int intersectInfiniteCone(const SbLine& ray, SbVec3f& first, SbVec3f& second);

protected:
    ~ZvCone() override;
};

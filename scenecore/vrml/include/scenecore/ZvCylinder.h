#pragma once
// The VRML97 Cylinder: a sixteen-sided cylinder about the y axis with
// optional side, top and bottom, drawn from class-wide tables and picked
// analytically. For the editor the pointer snaps to the points, circles and
// lines of the picked part: top, side or bottom.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvGeometry.h>

class ZvCylinder : public ZvGeometry {
    SO_NODE_HEADER(ZvCylinder);

public:
    static void initClass();
    ZvCylinder();

    SoSFFloat radius;
    SoSFFloat height;
    SoSFBool side;
    SoSFBool top;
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

protected:
    ~ZvCylinder() override;
};

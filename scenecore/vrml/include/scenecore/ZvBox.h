#pragma once
// The VRML97 Box: an axis-aligned box about the origin. Besides drawing and
// picking itself it draws and picks the bounding boxes of every geometry in
// the bounding-box complexity and pick modes. For the editor the pointer
// snaps to the picked face's centre, corners, edge midpoints, edges and
// centre lines, shown by one highlight graph shared by every box.

#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGeometry.h>

class ZvBox : public ZvGeometry {
    SO_NODE_HEADER(ZvBox);

public:
    static void initClass();
    ZvBox();

    SoSFVec3f size;

    FieldAccess getFieldAccess(const SoField* field) const override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    // Null while the box picks another geometry's bounding box.
    SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                   const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                   SoPickedPoint* pp) override;
    SoSeparator* getLocateHighlightSceneGraph(const SoDetail* detail) override;
    int calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) override;
    SbVec3f getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& objectPoint,
                                const SbVec3f& objectNormal) override;
    SbVec3f getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& objectPoint,
                                  const SbVec3f& localNormal) override;
    int isDetailAnEdge(const SoDetail* detail) override;

    // Draw and pick `box` (of any geometry) as a box, picked points carrying no detail.
    void GLRenderBoundingBox(SoGLRenderAction* action, const SbBox3f& box);
    void rayPickBoundingBox(SoRayPickAction* action, const SbBox3f& box);

protected:
    ~ZvBox() override;

private:
    int pickingBoundingBox = 0;
};

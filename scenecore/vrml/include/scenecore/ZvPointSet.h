#pragma once
// The VRML97 PointSet: unlit points of a Coordinate node, optionally one
// colour each. A point set without coordinates is valid and draws nothing.

#include <cstdint>

#include <scenecore/SbString.h>
#include <scenecore/ZvVertexShape.h>

class ZvPointSet : public ZvVertexShape {
    SO_NODE_HEADER(ZvPointSet);

public:
    static void initClass();
    ZvPointSet();

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    void countChildren(ZvCountAction* action) override;
    // Box and mean of the points; left as given without points.
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    SoDetail* createPointDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                SoPickedPoint* pp) override;

protected:
    ~ZvPointSet() override;

private:
    void setUp();
    bool isSetUp() {
        if (setUpState == 0) setUp();
        return setUpState == 1;
    }

    int setUpState = 0;
    SbString* errorMessage = nullptr;
    int numPoints = 0;
    int numColors = 0;
    const SbVec3f* points = nullptr;
    const uint32_t* packedColors = nullptr;
};

#pragma once
// Abstract profile: an outline, made of profile coordinates, that extruded
// text bevels its edges along. Profiles add themselves to the state for the
// text nodes after them.

#include <scenecore/SbVec2f.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoState;

class SoProfile : public SoNode {
    SO_NODE_ABSTRACT_HEADER(SoProfile)

public:
    // How the profile joins those before it.
    enum Profile { START_FIRST = 0, START_NEW = 1, ADD_TO_CURRENT = 2 };

    // The profile coordinates used, in order; a final -1 adds all after the last.
    SoMFInt32 index;
    SoSFEnum linkage;

    static void initClass();

    // The curve as floatsPerVec floats per point in a new array the caller
    // frees with delete[] (null when empty); no knots for linear profiles.
    virtual void getTrimCurve(SoState* state, int32_t& numPoints, float*& points, int& floatsPerVec,
                              int32_t& numKnots, float*& knotVector) = 0;
    // The profile's 2D points in a new array the caller frees with delete[]
    // (null when empty).
    virtual void getVertices(SoState* state, int32_t& numVertices, SbVec2f*& vertices) = 0;

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    SoProfile();
    ~SoProfile() override;
};

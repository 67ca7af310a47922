#pragma once
// The VRML97 Fog: when bound, the scene manager has it set up OpenGL fog
// at the start of every render, its range scaled by the node's transform.

#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvBindingNode.h>

class ZvFog : public ZvBindingNode {
    SO_NODE_HEADER(ZvFog);

public:
    enum State { NOT_SET_UP = 0, INVALID_TYPE = 1, OFF = 2, LINEAR = 3, EXPONENTIAL = 4 };

    static void initClass();
    ZvFog();

    SoSFColor color;
    SoSFString fogType;
    SoSFFloat visibilityRange;

    // The mean scale of the matrix along its axes.
    static float computeScalingFactor(const SbMatrix& matrix);
    int getState();

    void globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) override;
    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvFog() override;

private:
    void setUp();
    int state_ = NOT_SET_UP;
};

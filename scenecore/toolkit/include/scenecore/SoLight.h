#pragma once
// Abstract light: switches on an OpenGL light for the shapes after it in
// the render traversal, up to the end of the enclosing separator. Other
// actions pass lights by.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSubNode.h>

class SoLight : public SoNode {
    SO_NODE_ABSTRACT_HEADER(SoLight)

public:
    SoSFBool on;
    SoSFFloat intensity;
    SoSFColor color;

    static void initClass();

protected:
    SoLight();
    ~SoLight() override;

    // Takes the next OpenGL light and gives it the colour; -1 when the light
    // is off or OpenGL has no light left.
    int beginGLLight(SoGLRenderAction* action);
    // Where the light stands (w 1) or comes from (w 0), and its cone.
    static void sendPlacement(int light, const SbVec3f& where, float w, float exponent,
                              float cutOff);
    // The attenuation the environment asked for, on point and spot lights.
    static void sendAttenuation(SoGLRenderAction* action, int light);
};

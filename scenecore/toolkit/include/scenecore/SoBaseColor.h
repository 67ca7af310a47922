#pragma once
// Diffuse colours alone, with no other material components, for the
// shapes that follow.

#include <scenecore/SoMFColor.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoColorPacker;

class SoBaseColor : public SoNode {
    SO_NODE_HEADER(SoBaseColor)

public:
    SoMFColor rgb;

    SoBaseColor();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;

protected:
    ~SoBaseColor() override;

private:
    SoColorPacker* colorPacker;
};

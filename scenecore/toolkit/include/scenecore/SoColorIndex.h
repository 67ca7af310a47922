#pragma once
// Colour indices for the shapes that follow, in colour-index windows.

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoColorIndex : public SoNode {
    SO_NODE_HEADER(SoColorIndex)

public:
    SoMFInt32 index;

    SoColorIndex();
    static void initClass();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoColorIndex() override;
};

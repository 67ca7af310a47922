#pragma once
// Separator drawn after the rest of the scene with the depth test off, so
// that what it holds (labels, handles) is never hidden.

#include <scenecore/SoSeparator.h>

class SoAnnotation : public SoSeparator {
    SO_NODE_HEADER(SoAnnotation)

public:
    SoAnnotation();
    static void initClass();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoAnnotation() override;
};

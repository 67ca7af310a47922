#pragma once
// A separator whose children are drawn in front of everything: depth test
// always passes and depth values stay in the nearest ten-thousandth of the
// range, so later geometry at ordinary depths does not cover them.

#include <scenecore/SoSeparator.h>
#include <scenecore/SoSubNode.h>

class JwProscenium : public SoSeparator {
    SO_NODE_HEADER(JwProscenium);

public:
    static void initClass();
    JwProscenium();

    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void GLRenderInPath(SoGLRenderAction* action) override;
    void GLRenderOffPath(SoGLRenderAction* action) override;

protected:
    ~JwProscenium() override;
};

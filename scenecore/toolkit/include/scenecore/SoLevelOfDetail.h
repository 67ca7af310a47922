#pragma once
// Group that visits one child, chosen by how many pixels its box covers on
// the screen and by the complexity: larger areas give earlier children.

#include <scenecore/SoGroup.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSubNode.h>

class SoLevelOfDetail : public SoGroup {
    SO_NODE_HEADER(SoLevelOfDetail)

public:
    // Areas in square pixels, largest first: child i is drawn from screenArea[i] up.
    SoMFFloat screenArea;

    SoLevelOfDetail();
    explicit SoLevelOfDetail(int numChildren);
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void rayPick(SoRayPickAction* action) override;

protected:
    ~SoLevelOfDetail() override;

private:
    void init();
    // The child the projected area chooses, or -1.
    int whichChild(SoAction* action);
};

#pragma once
// Group that visits one child, chosen by how far a centre point stands
// from the eye: nearer than range[i] gives child i.

#include <scenecore/SoGroup.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoSubNode.h>

class SoLOD : public SoGroup {
    SO_NODE_HEADER(SoLOD)

public:
    SoSFVec3f center;
    SoMFFloat range;

    SoLOD();
    explicit SoLOD(int numChildren);
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void GLRenderInPath(SoGLRenderAction* action) override;
    void GLRenderOffPath(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;

protected:
    ~SoLOD() override;

    // The child to visit for the eye in the state, or -1.
    virtual int whichToTraverse(SoAction* action);

private:
    void init();
};

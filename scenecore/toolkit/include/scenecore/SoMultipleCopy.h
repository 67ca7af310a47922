#pragma once
// Group that visits its children once per matrix of a list, each time
// transformed by it; the switch element numbers the copies.

#include <scenecore/SoGroup.h>
#include <scenecore/SoMFMatrix.h>
#include <scenecore/SoSubNode.h>

class SoMultipleCopy : public SoGroup {
    SO_NODE_HEADER(SoMultipleCopy)

public:
    SoMFMatrix matrix;

    SoMultipleCopy();
    static void initClass();

    bool affectsState() const override { return false; }
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;

protected:
    ~SoMultipleCopy() override;
};

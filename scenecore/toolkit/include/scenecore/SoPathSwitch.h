#pragma once
// Group that visits its children only when the path by which it is reached
// ends with a given path, so a node shared in several places can show
// something in one of them only.

#include <scenecore/SoGroup.h>
#include <scenecore/SoSFPath.h>
#include <scenecore/SoSubNode.h>

class SoPathSwitch : public SoGroup {
    SO_NODE_HEADER(SoPathSwitch)

public:
    SoSFPath path;

    SoPathSwitch();
    explicit SoPathSwitch(int numChildren);
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;

protected:
    ~SoPathSwitch() override;

private:
    void init();
    // Whether `path` ends the current path just above this node.
    bool matchesPath(SoAction* action) const;
};

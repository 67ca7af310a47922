#pragma once
// Group that visits one of its children, none, all, or the child an
// enclosing switch chose.

#include <scenecore/SoGroup.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSubNode.h>

class SoSwitch : public SoGroup {
    SO_NODE_HEADER(SoSwitch)

public:
    // A child's index; -1 none, -2 the choice of an enclosing switch, -3 all.
    SoSFInt32 whichChild;

    SoSwitch();
    explicit SoSwitch(int numChildren);
    static void initClass();

    bool affectsState() const override;
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;
    // Every child, whichever is chosen.
    void write(SoWriteAction* action) override;

protected:
    ~SoSwitch() override;

private:
    void init();
    // Visits the chosen children; a limit stops at that child (-1: none).
    void traverseChildren(SoAction* action, int limit);
};

#pragma once
// A switch whose chosen child is the current viewport index: one scene
// graph drawn in several viewports shows each its own child. Written like a
// group, with every child.

#include <scenecore/SoGroup.h>
#include <scenecore/SoSubNode.h>

class JwViewportSwitch : public SoGroup {
    SO_NODE_HEADER(JwViewportSwitch);

public:
    static void initClass();
    JwViewportSwitch();
    explicit JwViewportSwitch(int numChildren);

    bool affectsState() const override;
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void search(SoSearchAction* action) override;
    void write(SoWriteAction* action) override;

protected:
    ~JwViewportSwitch() override;

private:
    // Traverses the current viewport's child when `index` is -1 or names it.
    void traverseChild(SoAction* action, int index);
};

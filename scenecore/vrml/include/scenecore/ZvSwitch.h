#pragma once
// The VRML97 Switch node: shows the child that `whichChoice` names, or
// none for any other value.

#include <scenecore/SoSFInt32.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvMFNode.h>

class ZvSwitch : public ZvBaseGroup {
    SO_NODE_HEADER(ZvSwitch);

public:
    static void initClass();
    ZvSwitch();

    SoSFInt32 whichChoice;
    ZvMFNode choice;

    void GLRenderChildren(SoGLRenderAction* action) override;
    void handleEventChildren(SoHandleEventAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void callbackChildren(SoCallbackAction* action) override;
    void searchChildren(SoSearchAction* action) override;

    static int setTraversingAllForCallback(int flag);
    static int isTraversingAllForCallback() { return traverseAllForCallback; }

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvSwitch() override;

private:
    // As ZvLOD::doLOD, with `whichChoice` as the level.
    int doSwitch(SoAction* action, int traverseAll);
    static inline int traverseAllForCallback = FALSE;
};

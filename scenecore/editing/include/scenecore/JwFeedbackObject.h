#pragma once
// An object that draws extra toolkit geometry over its node, such as the
// shape object's locate highlight. Drawn in front, it pushes the node's
// own faces back so that the feedback wins the depth test on the surface.

#include <scenecore/JwObject.h>
#include <scenecore/ZvSFNode.h>

class SoCallback;
class SoSeparator;

class JwFeedbackObject : public JwObject {
    SO_NODE_HEADER(JwFeedbackObject);

public:
    // What the object draws.
    ZvSFNode myOstrelGeomToDraw;

    static void initClass();
    JwFeedbackObject();

    void addOstrelGeometry(SoSeparator* geometry);
    void removeOstrelGeometry(SoSeparator* geometry);
    void setDrawInFrontOfNode(int flag);
    int isDrawInFrontOfNode() const { return drawInFront; }
    SoSeparator* getRoot() const { return root; }

    int isSelectable() override { return FALSE; }
    void callback(SoCallbackAction*) override {}
    void getBoundingBox(SoGetBoundingBoxAction*) override {}
    void getMatrix(SoGetMatrixAction*) override {}
    void handleEvent(SoHandleEventAction*) override {}
    void rayPick(SoRayPickAction*) override {}
    void search(SoSearchAction*) override {}
    void write(SoWriteAction*) override {}
    void count(ZvCountAction*) override {}
    void GLRenderChildren(SoGLRenderAction* action) override;

protected:
    ~JwFeedbackObject() override;

private:
    static void flushGLStateCB(void* data, SoAction* action);

    SoSeparator* root = nullptr;
    SoCallback* resetNode = nullptr;
    int drawInFront = FALSE;
};

#pragma once
// Calls an application function whenever an action reaches it, so that an
// application can do its own drawing or bookkeeping at a place in the scene.

#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

using SoCallbackCB = void(void* userData, SoAction* action);

class SoCallback : public SoNode {
    SO_NODE_HEADER(SoCallback)

public:
    SoCallback();
    static void initClass();

    void setCallback(SoCallbackCB* function, void* userData = nullptr) {
        callbackFunc_ = function;
        callbackData_ = userData;
    }

    void doAction(SoAction* action) override;
    // Asks enclosing separators to cache what it draws.
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;
    // The function sees both stages of a write.
    void write(SoWriteAction* action) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~SoCallback() override;

private:
    SoCallbackCB* callbackFunc_ = nullptr;
    void* callbackData_ = nullptr;
};

#pragma once
// A world-editing dragger whose drags run motion commands through the
// command manager. Here it reaches the managers of the manager set; the
// command hooks are empty until the motion commands exist.

#include <scenecore/JwDragger.h>

class JwMotionManager;
class JwSceneManager;
class JwSnapManager;
class JwViewManager;

class JwQuolmDragger : public JwDragger {
    SO_KIT_HEADER(JwQuolmDragger);

public:
    static void initClass();
    JwQuolmDragger();

    void setMotionViaCommandManager(int flag) { motionViaCommandManager = flag; }
    int isMotionViaCommandManager() const { return motionViaCommandManager; }

    static JwMotionManager* getMotionManager();
    static JwSceneManager* getSceneManager();
    static JwSnapManager* getSnapManager();
    static JwViewManager* getViewManager();

protected:
    ~JwQuolmDragger() override;
    virtual void endMotionCommand() {}

private:
    int motionViaCommandManager = TRUE;
};

#pragma once
// The user navigator's link to a running scene: the navigation controller of
// the scene manager, its view's dashboard and the render action's picks.
// Pointer events met on the Transaction Manager thread (where the input
// arrives) are carried through the world at once by a pointer action of
// the bridge; the controller's own path would wait for that thread.

#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpNavigatorServices.h>

#include <memory>

class YpNavController;
class YpSceneManager;
class YpScenePointerAction;
class YpControlPanel;

class YpNavigatorBridge : public YpNavigatorServices, public YpNavigatorDashboard {
public:
    explicit YpNavigatorBridge(YpSceneManager* manager);
    ~YpNavigatorBridge() override;

    // ---- the navigation controller
    int handlePointerEvent(int type, int x, int y) override;
    int getPointerState() override { return pointerState_; }
    void setWindowSize(int width, int height) override;
    bool gravityEnabled() override;
    bool modeSwitchEnabled() override;
    bool anyAllowed() override;
    float getSpeed() override;
    int getHeadlight() override;
    void setHeadlight(int on) override;
    int getCollisionDetection() override;
    void setCollisionDetection(int on) override;
    void toggleFrameRateDisplay() override;
    void toggleFrameTimeDisplay() override;
    void setJustSwitchedToWalk() override;
    void doVpSwitch(int next) override;
    void rebindCurrentViewpoint() override;
    void gotoViewpoint(int index) override;
    void gotoHomeViewpoint() override;
    void getViewpointList(std::vector<std::string>& names) override;
    void getLastCamera(KqrVec3f& position, KqrRotation& orientation) override;
    YpNode* getBoundViewpoint() override;
    bool pickAtWindowPoint(int x, int y, YpNavigatorPick& pick) override;
    KqrVec3f getWorldBoxCenter() override;
    bool findGround(const KqrVec3f& point, KqrVec3f& ground) override;
    float getAvatarHeight() override;
    void getFrustumFactors(float& width, float& height) override;

    // ---- the dashboard of the scene's view
    YpPrefs* getPrefs() override;
    void setStraightenEnabled(int on) override;
    void setUndoEnabled(int on) override;
    void setRedoEnabled(int on) override;
    void setGravityState(int on) override;
    void setNavMode(int major, int minor) override;
    void setCursor(int code) override;
    void setSeekMode(int state) override;
    void showConsole(int on) override;
    void setModifierState(int on) override;

private:
    YpNavController* controller() const;
    YpControlPanel* panel() const;

    YpSceneManager* manager_;
    std::unique_ptr<YpScenePointerAction> pointer_;
    int pointerState_ = 0;
};

#pragma once
// Base of the bindable nodes (Background, Fog, Viewpoint, CameraLocus,
// AvatarLocus, NavigationInfo, FrontToBackGroup): at most one of each kind
// is in effect, the one on top of its stack in the scene's YpBindStacks.
// Handles set_bind, liveness, the bind notices and the isBound output.

#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <vector>

class YpBindStacks;
class YpNodeClass;

class YpBindableNode : public YpNode {
public:
    enum { kSetBind, kIsBound, kNumBindableFields };

    static const YpNodeClass& nodeClass();

    YpBindableNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpBindableNode() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void collectBindables(YpBindStacks* stacks) override;
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }

    // The kind's index in the bind stacks (fixed by each class).
    int bindType() const { return bindType_; }
    // The node went on top (reason of YpBindStacks); 1 when it took the
    // binding (it must be live).
    virtual int onBound(int reason);
    virtual void onUnbound(int reason);

    bool isBoundNow() const { return bound_; }
    int getBindReason() const { return reason_; }
    // The isBound value as routes last saw it.
    bool getIsBound() const;

protected:
    // Sets the class's kind and registers it with the scene's stacks (the
    // first node of a kind in a scene makes its default node).
    void registerBindType(int bindType, const char* typeName);
    // isBound goes out after the cascade (later for releases and the
    // initial binding).
    void scheduleNotification();
    void sendIsBound(bool value);
    // Schedules the post-cascade work at a level (once per cascade).
    YpResult schedulePostCascade(int level);
    // The work after the cascade; subclasses add theirs.
    virtual YpResult runPostCascade();
    bool setBindArrived() const { return eventFlags_ & 1; }
    bool isNotificationScheduled() const { return scheduled_; }
    YpBindStacks* getStacks() const { return stacks_; }
    void resetReason() { reason_ = 0; }

private:
    YpResult postCascadeWork() { return runPostCascade(); }

    YpBindStacks* stacks_ = nullptr;
    int bindType_ = -1;
    uint32_t eventFlags_ = 0;
    bool scheduled_ = false;
    int liveCount_ = 0;
    int reason_ = 0;
    bool bound_ = false;
    YpPostCascadeMember<YpBindableNode> postCascade_{this, &YpBindableNode::postCascadeWork};
};

#pragma once
// The VRML97 Viewpoint: a bindable camera placement. The node keeps its
// fields, its bind state and its world transform up to date and tells the
// navigation (YpNavigationListener), which moves the camera.

#include <playercore/YpBindableNode.h>

class YpViewpoint : public YpBindableNode {
public:
    enum {
        kFieldOfView = kNumBindableFields,
        kJump,
        kOrientation,
        kPosition,
        kDescription,
        kBindTime
    };
    // Content flag of the bound, live Viewpoint.
    static constexpr uint32_t kBoundFlag = 4;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpViewpoint(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    uint32_t getContentFlags() override { return contentFlags_; }
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void setLive(int flag) override;
    int onBound(int reason) override;
    void onUnbound(int reason) override;

    // The user's offset from the viewpoint, kept for the navigation.
    const float* getPositionOffset() const { return positionOffset_; }
    const float* getOrientationOffset() const { return orientationOffset_; }
    void setUserOffset(const float position[3], const float orientation[4]);

protected:
    YpResult runPostCascade() override;

private:
    void sendBindTime();
    class YpNavigationListener* listener() const;

    uint32_t contentFlags_ = 0;
    bool reportTransform_ = false;
    bool bindTimePending_ = false;
    float positionOffset_[3] = {0, 0, 0};
    float orientationOffset_[4] = {0, 0, 0.1f, 0};
};

extern "C" YpNode* createYpViewpoint(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);

#pragma once
// The VRML97 VisibilitySensor: visible while its box is not wholly outside
// the view volume in a frame's flagged traversal (no occlusion test). It
// reports itself to the scene manager in every frame that finds it visible;
// the scene manager compares frames and calls enter or exit.

#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

class YpNodeClass;

class YpVisibilitySensor : public YpNode {
public:
    enum { kCenter, kEnabled, kSize, kEnterTime, kExitTime, kIsActive };
    // Content flag of an enabled visibility sensor.
    static constexpr uint32_t kContentFlag = 128;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpVisibilitySensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override { return box_; }
    uint32_t getContentFlags() override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }

    // The scene manager's frame pass.
    void setUnseen(bool unseen) { unseen_ = unseen; }
    bool isUnseen() const { return unseen_; }
    void enter(const YpTime& t);
    void exit(const YpTime& t);

private:
    void computeBox();
    YpResult exitAfterCascade();

    YpBox3f box_;
    bool unseen_ = false;
    int liveCount_ = 0;
    YpPostCascadeMember<YpVisibilitySensor> exitCall_{this, &YpVisibilitySensor::exitAfterCascade};
};

extern "C" YpNode* createYpVisibilitySensor(YpNodeFields* block, YpNodeType* type,
                                            YpExecutionContext* scene);

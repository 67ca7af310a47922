#pragma once
// The VRML97 Switch: of its choices only the one whichChoice names is
// traversed and live. A new whichChoice moves liveness at once; a new choice
// list takes effect for liveness after the event cascade.

#include <playercore/YpGroupingNode.h>
#include <playercore/YpMFields.h>
#include <playercore/YpPostCascadeCall.h>

#include <memory>

class YpSwitch : public YpGroupingNode {
public:
    enum { kChoice, kWhichChoice };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpSwitch(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpSwitch() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void eventInPending(int fieldIndex) override;
    YpNode* const* getChildren(int& count) override;
    void render(YpRenderAction* action) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    uint32_t getContentFlags() override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    int hasActiveSensorBelow() override;
    int hasEnabledSensorBelow() override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;

    // The chosen index, -1 (or the negative whichChoice) for none.
    int getCurrent() const { return current_; }

private:
    YpNode* chosen();
    void updateChoice();
    YpResult finishChoiceChange();

    int current_ = -1;
    std::unique_ptr<YpMFNode> heldChoices_;
    bool held_ = false;  // heldChoices_ is the list from before this cascade
    YpPostCascadeMember<YpSwitch> postCascade_{this, &YpSwitch::finishChoiceChange};
};

extern "C" YpNode* createYpSwitch(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

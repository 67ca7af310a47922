#pragma once
// The VRML97 LOD: of its levels only the current one is rendered, picked,
// given pointer events and live. Every traversal chooses the level again
// from the viewer's distance to center, with a small hysteresis at the range
// boundaries; without ranges the choice follows the scene's detail figure.
// Collision always uses the first level.

#include <playercore/YpBoundedGroup.h>
#include <playercore/YpMFields.h>
#include <playercore/YpPostCascadeCall.h>

#include <memory>

class YpCamera;

class YpLOD : public YpBoundedGroup {
public:
    enum { kLevel, kCenter, kRange };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpLOD(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpLOD() override;

    const YpGuid& getTypeGuid() const override;
    void render(YpRenderAction* action) override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void eventInPending(int fieldIndex) override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    YpNode* const* getChildren(int& count) override;

    // Chooses the level for a viewer seen through the camera, with the
    // node's local-to-world matrix; moves liveness to it. -1 for none.
    virtual int selectLevel(YpCamera* camera, const KqrMatrix& localToWorld);
    int getCurrentLevel() const { return current_; }

private:
    int selectByRange(float distance2, int n);
    int selectByDetail(YpCamera* camera, const KqrMatrix& worldToLocal, float distance2, int n);
    YpResult finishLevelChange();

    float detailPosition_ = 0;
    int detailChoice_ = 0;
    int current_ = -1;
    std::unique_ptr<YpMFNode> oldLevels_;
    bool held_ = false;
    YpPostCascadeMember<YpLOD> postCascade_{this, &YpLOD::finishLevelChange};
};

extern "C" YpNode* createYpLOD(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

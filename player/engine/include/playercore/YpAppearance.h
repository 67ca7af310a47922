#pragma once
// The VRML97 Appearance: collects a Material, a texture and a
// TextureTransform for a Shape in the appearance state it owns, refreshed as
// far as its inputs changed. It passes the Shape's liveness on to its
// texture; a texture replaced during an event cascade changes liveness after
// the cascade.

#include <playercore/YpAppearanceState.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <memory>

class YpNodeClass;

class YpAppearance : public YpNode {
public:
    enum { kMaterial, kTexture, kTextureTransform };
    // Change mask bits of the three inputs.
    static constexpr uint32_t kMaterialChanged = 1;
    static constexpr uint32_t kTextureChanged = 2;
    static constexpr uint32_t kTransformChanged = 4;
    static constexpr uint32_t kNoLongerLive = 0x800;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpAppearance(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpAppearance() override;

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    void eventInPending(int fieldIndex) override;
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }
    // Frees the state; holders hear all three inputs changed.
    void invalidateCache() override;
    void childChanged(uint32_t mask, YpNode* child) override;

    // The state for the action's renderer, refreshed from what changed.
    YpAppearanceState* getAppearanceState(YpRenderAction* action);
    // The state as it is (null before the first use).
    YpAppearanceState* getCurrentState() const { return state_.get(); }

private:
    YpResult swapTexture();
    // The texture liveness follows: the one being replaced, if any.
    YpNode* liveTexture() const;

    uint32_t changeMask_ = kMaterialChanged | kTextureChanged | kTransformChanged;
    int liveCount_ = 0;
    std::unique_ptr<YpAppearanceState> state_;
    bool texturePending_ = false;
    std::unique_ptr<AuditedSFNode> previousTexture_;
    // Last, so a pending swap is aborted before anything else goes.
    YpPostCascadeMember<YpAppearance> postCascade_;
};

extern "C" YpNode* createYpAppearance(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene);

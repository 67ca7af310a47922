#pragma once
// A bindable avatar placement of the player (not in VRML97): bound only by
// the initial binding or as the default node; reports content flag 4 while
// bound so that flagged traversals find it. Nothing draws it.

#include <playercore/YpBindableNode.h>

class YpAvatarLocus : public YpBindableNode {
public:
    enum { kPosition = kNumBindableFields, kOrientation };
    static constexpr uint32_t kBoundFlag = 4;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpAvatarLocus(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // set_bind neither binds nor unbinds it; its fields travel on.
    int eventInChanged(int fieldIndex) override;
    uint32_t getContentFlags() override;
    void traverseFlagged(YpRenderAction*, uint32_t) override {}

protected:
    YpResult runPostCascade() override;
};

extern "C" YpNode* createYpAvatarLocus(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene);

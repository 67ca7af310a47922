#pragma once
// The VRML97 NavigationInfo: bindable; the bound one is handed to the
// navigation whenever it becomes bound. It counts as live whether or not the
// scene graph holds it, so it can always be bound.

#include <playercore/YpBindableNode.h>

class YpNavigationInfo : public YpBindableNode {
public:
    enum { kAvatarSize = kNumBindableFields, kHeadlight, kSpeed, kType, kVisibilityLimit };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpNavigationInfo(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    int isLive() override { return 1; }
    int onBound(int reason) override;

protected:
    YpResult runPostCascade() override;

private:
    void checkVisibilityLimit();
    void tellNavigation();
};

extern "C" YpNode* createYpNavigationInfo(YpNodeFields* block, YpNodeType* type,
                                          YpExecutionContext* scene);

#pragma once
// A bindable camera placement of the player (not in VRML97): while it is
// bound, events into position, orientation and fieldOfView are copied into
// the scene's camera. Binding it does not copy them by itself.

#include <playercore/YpBindableNode.h>

class YpCameraLocus : public YpBindableNode {
public:
    enum { kPosition = kNumBindableFields, kOrientation, kFieldOfView };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpCameraLocus(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;

    // Copy the field into the scene's camera (the navigation calls them too).
    void applyPosition();
    void applyOrientation();
    void applyFieldOfView();
};

extern "C" YpNode* createYpCameraLocus(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene);

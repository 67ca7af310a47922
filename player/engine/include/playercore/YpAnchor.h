#pragma once
// The VRML97 Anchor: a Group whose geometry is a link. While the pointer is
// over its children the host shows the description; a click (press and
// release over them) asks the scene to load the url with its parameters.
// Sensors among the children still hear the pointer.

#include <playercore/YpGroup.h>

class YpAnchor : public YpGroup {
public:
    enum { kDescription = kNumGroupFields, kParameter, kUrl };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpAnchor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int isSensorActive() override { return active_; }
    int hasActiveSensorBelow() override;
    // The anchor counts as an enabled sensor for the pointer and the cursor.
    int hasEnabledSensorBelow() override { return 1; }
    void processPointer(YpPointerAction* action) override;

    bool isOver() const { return over_; }

private:
    void activate();

    int active_ = 0;
    int over_ = 0;
    int baseUrlIndex_ = -1;
};

extern "C" YpNode* createYpAnchor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

#pragma once
// The scissors: a click cuts an open path in two (the new path hidden at
// page load) or opens a closed path at the clicked point or segment place.

#include <pathedittool/KxPathEditTool.h>

class KxScissorsTool : public KxPathEditTool {
    SO_NODE_HEADER(KxScissorsTool);

public:
    static void initClass();
    KxScissorsTool();
    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~KxScissorsTool() override;

private:
    void press(SoHandleEventAction* action);
    void cutOpenPath(KxPathAsset* path);
    void cutClosedPath(KxPathAsset* path);

    SbVec2s pressPosition{0, 0};
    SbVec3f cutPoint{0, 0, 0};
    unsigned long cutIndex = 0;
    bool atAnchor = false;
    bool pressFound = false;
};

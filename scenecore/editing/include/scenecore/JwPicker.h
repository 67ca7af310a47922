#pragma once
// The group above the editable world. After its children had the event, a
// left click (press and release on the same picked path) below it becomes
// a pick command for the clicked object; a click on nothing, one with no
// path.

#include <scenecore/ZvGroup.h>

class SoPath;

class JwPicker : public ZvGroup {
    SO_NODE_HEADER(JwPicker);

public:
    static void initClass();
    JwPicker();

    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~JwPicker() override;

private:
    // The path below this node picked by the last left press, or null.
    SoPath* pressPath = nullptr;
};

#pragma once
// The editor's marker of a target: three axes and three rings in the xy
// plane, under a switch so that it hides with its asset. It lives in the
// target's PROTO instance and is never written to a file.

#include <scenecore/ZvTransform.h>

class ZvSwitch;

class KxTargetIcon : public ZvTransform {
    SO_NODE_HEADER(KxTargetIcon);

public:
    static void initClass();
    KxTargetIcon();

    void show();
    void hide();
    bool isShown() const;
    ZvSwitch* getSwitch() const { return iconSwitch; }

protected:
    ~KxTargetIcon() override;

private:
    ZvSwitch* iconSwitch = nullptr;
};

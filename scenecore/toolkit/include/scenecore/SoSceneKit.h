#pragma once
// A whole scene as a kit: a list of camera kits of which one is shown, a
// list of light kits and a list of child kits.

#include <scenecore/SoSubKit.h>

class SoSceneKit : public SoBaseKit {
    SO_KIT_HEADER(SoSceneKit)

public:
    SoSFNode topSeparator;
    SoSFNode cameraList;
    SoSFNode lightList;
    SoSFNode childList;

    // A new scene kit holds one perspective camera kit, shown.
    SoSceneKit();
    static void initClass();

    // The shown camera kit's index, or -1.
    int getCameraNumber();
    // -1 shows none; an index past the camera kits changes nothing.
    void setCameraNumber(int camNum);

    bool affectsState() const override { return false; }

protected:
    ~SoSceneKit() override = default;
};

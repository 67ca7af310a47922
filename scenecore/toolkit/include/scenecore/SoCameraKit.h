#pragma once
// A kit carrying a camera with its own transform, both under a transform
// separator so that they move the camera only.

#include <scenecore/SoSubKit.h>

class SoCameraKit : public SoBaseKit {
    SO_KIT_HEADER(SoCameraKit)

public:
    SoSFNode transformGroup;
    SoSFNode transform;
    SoSFNode camera;

    SoCameraKit();
    static void initClass();

protected:
    ~SoCameraKit() override = default;
};

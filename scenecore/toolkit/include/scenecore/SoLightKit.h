#pragma once
// A kit carrying a light with its own transform and an optional icon that
// shows where the light stands, all under a transform separator.

#include <scenecore/SoSubKit.h>

class SoLightKit : public SoBaseKit {
    SO_KIT_HEADER(SoLightKit)

public:
    SoSFNode transformGroup;
    SoSFNode transform;
    SoSFNode light;
    SoSFNode iconSeparator;
    SoSFNode icon;

    SoLightKit();
    static void initClass();

protected:
    ~SoLightKit() override = default;
};

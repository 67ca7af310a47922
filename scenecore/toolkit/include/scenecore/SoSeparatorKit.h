#pragma once
// A kit under its own separator, with a pick style, an appearance kit,
// units, transforms and a list of child kits, so that kits nest into a
// hierarchy; its four caching and culling fields drive the separator.

#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubKit.h>

class SoFieldSensor;
class SoSensor;
class SoSeparator;

class SoSeparatorKit : public SoBaseKit {
    SO_KIT_HEADER(SoSeparatorKit)

public:
    enum CacheEnabled { OFF = 0, ON = 1, AUTO = 2 };

    SoSFNode topSeparator;
    SoSFNode pickStyle;
    SoSFNode appearance;
    SoSFNode units;
    SoSFNode transform;
    SoSFNode texture2Transform;
    SoSFNode childList;

    SoSFEnum renderCaching;
    SoSFEnum boundingBoxCaching;
    SoSFEnum renderCulling;
    SoSFEnum pickCulling;

    SoSeparatorKit();
    static void initClass();

    // Its parts lie below a separator.
    bool affectsState() const override { return false; }

protected:
    ~SoSeparatorKit() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;
    // Makes the separator's four fields follow the kit's (or lets them go).
    void connectSeparatorFields(SoSeparator* separator, SbBool onOff);
    // Follows a new top separator.
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* fieldSensor;
    SoSeparator* oldTopSep = nullptr;
};

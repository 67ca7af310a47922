#pragma once
// A separator kit with a local transform and a separator of any contents,
// for wrapping plain scene graphs into a hierarchy of kits.

#include <scenecore/SoSeparatorKit.h>

class SoWrapperKit : public SoSeparatorKit {
    SO_KIT_HEADER(SoWrapperKit)

public:
    SoSFNode localTransform;
    SoSFNode contents;

    SoWrapperKit();
    static void initClass();

protected:
    ~SoWrapperKit() override = default;
};

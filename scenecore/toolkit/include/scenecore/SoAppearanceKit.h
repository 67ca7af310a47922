#pragma once
// A kit of the property nodes that give shapes their look: light model,
// environment, draw style, material, complexity, texture and font. A
// separator kit holds one as its appearance part.

#include <scenecore/SoSubKit.h>

class SoAppearanceKit : public SoBaseKit {
    SO_KIT_HEADER(SoAppearanceKit)

public:
    SoSFNode lightModel;
    SoSFNode environment;
    SoSFNode drawStyle;
    SoSFNode material;
    SoSFNode complexity;
    SoSFNode texture2;
    SoSFNode font;

    SoAppearanceKit();
    static void initClass();

protected:
    ~SoAppearanceKit() override = default;
};

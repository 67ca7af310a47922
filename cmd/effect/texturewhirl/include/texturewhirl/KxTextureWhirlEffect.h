#pragma once
// The texture whirl: it keeps its asset's texture turning about the
// texture centre, placed with the push pin, in the direction chosen on the
// page.

#include <textureshake/KxTextureEffects.h>
#include <textureshake/KxTextureMotionPage.h>

#include <array>

KX_MOTION_SUBEFFECT_OF(KxTextureWhirlSubEffect, KxTextureCentreSubEffect);

class KxTextureWhirlGenPropPage : public KxTextureDirectionPage {
public:
    static constexpr unsigned int templateId = 960;
    static constexpr plat::ui::ControlId kFirstButton = 1380;
    explicit KxTextureWhirlGenPropPage(const QbString& module)
        : KxTextureDirectionPage(module, templateId, kFirstButton, {1380, 1381}, "clockwise") {}
    void OnRotationDirectionRadio() { OnDirectionRadio(); }
};

class KxTextureWhirlEffect : public KxTexturePinEffect<KxTextureTimedEffect<KxTextureWhirlEffect>> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "texturewhirl";
    static constexpr std::array<int, 1> kModifyAttributes{12};
    using SubEffect = KxTextureWhirlSubEffect;
    using GenPage = KxTextureWhirlGenPropPage;

    explicit KxTextureWhirlEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateTextureWhirlCmd, KxTextureWhirlEffect);

void RegisterKxTextureWhirlDll();

#pragma once
// The texture sway: it swings its asset's texture smoothly back and forth,
// turning it about the texture centre (placed with the push pin) and
// shifting it, each motion with its own check on the page.

#include <textureshake/KxTextureEffects.h>
#include <textureshake/KxTextureMotionPage.h>

#include <array>

KX_MOTION_SUBEFFECT_OF(KxTextureSwaySubEffect, KxTextureCentreSubEffect);

class KxTextureSwayGenPropPage : public KxTextureMotionPage<KxTexturePlainPage> {
public:
    static constexpr unsigned int templateId = 1120;
    static constexpr KxTextureMotionIds kIds{1562, 1560, 1564, 1561, 1565, 1570, 0.0f, 10000.0f};
    explicit KxTextureSwayGenPropPage(const QbString& module)
        : KxTextureMotionPage(kIds, module, templateId) {}
};

class KxTextureSwayEffect
    : public KxTexturePinEffect<KxOscillationEffect<KxTextureSwayEffect, false>> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "texturesway";
    static constexpr std::array<int, 3> kModifyAttributes{11, 12, 13};
    using SubEffect = KxTextureSwaySubEffect;
    using GenPage = KxTextureSwayGenPropPage;

    explicit KxTextureSwayEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateTextureSwayCmd, KxTextureSwayEffect);

void RegisterKxTextureSwayDll();

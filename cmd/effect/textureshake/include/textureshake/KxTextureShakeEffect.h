#pragma once
// The texture shake: it turns and shifts its asset's texture at random
// about the texture centre, which the push pin places on the asset. The
// rotation, offsets, their checks and the smoothness are set on the page.

#include <effectframe/KxShakePropPage.h>
#include <textureshake/KxTextureEffects.h>
#include <textureshake/KxTextureMotionPage.h>

#include <array>

KX_MOTION_SUBEFFECT_OF(KxTextureShakeSubEffect, KxTextureCentreSubEffect);

class KxTextureShakeGenPropPage : public KxTextureMotionPage<KxShakePropPage> {
public:
    static constexpr unsigned int templateId = 660;
    static constexpr plat::ui::ControlId kSmoothness = 1067;
    static constexpr KxTextureMotionIds kIds{1062, 1071, 1072, 1064, 1061, 1060, 1.0f, 100.0f};
    explicit KxTextureShakeGenPropPage(const QbString& module)
        : KxTextureMotionPage(kIds, module, templateId, kSmoothness, 38, 39) {}
};

class KxTextureShakeEffect
    : public KxTexturePinEffect<KxOscillationEffect<KxTextureShakeEffect, true>> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "textureshake";
    static constexpr std::array<int, 3> kModifyAttributes{11, 12, 13};
    using SubEffect = KxTextureShakeSubEffect;
    using GenPage = KxTextureShakeGenPropPage;

    explicit KxTextureShakeEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    void setupDraggersPostAttach() override {}

protected:
    // Also when a file is read: a stored shake always cycles in 2 s.
    void addInternalRoutes() override;
};

KX_PLUGIN_CREATE_CMD(KxCreateTextureShakeCmd, KxTextureShakeEffect);

void RegisterKxTextureShakeDll();

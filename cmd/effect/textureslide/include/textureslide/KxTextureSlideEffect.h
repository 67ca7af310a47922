/*
 * Declares the slide's sub-effect, property page, effect and create command. The effect passes
 * itself to KxTextureTimedEffect as the template argument, and its static constants and type
 * aliases describe its module, sub-effect and page at compile time.
 */
#pragma once
// The texture slide: it keeps its asset's texture moving across the asset
// in one of four directions, chosen on the page.

#include <textureshake/KxTextureEffects.h>
#include <textureshake/KxTextureMotionPage.h>

#include <array>

KX_MOTION_SUBEFFECT(KxTextureSlideSubEffect);

class KxTextureSlideGenPropPage : public KxTextureDirectionPage {
public:
    static constexpr unsigned int templateId = 900;
    static constexpr plat::ui::ControlId kFirstButton = 1321;
    // The first button is 1321, not the lowest id: 1321, 1322 and 1323 give directions 0, 1 and 2,
    // and 1320 wraps round to 3.
    explicit KxTextureSlideGenPropPage(const QbString& module)
        : KxTextureDirectionPage(module, templateId, kFirstButton, {1320, 1321, 1322, 1323},
                                 "direction") {}
};

class KxTextureSlideEffect : public KxTextureTimedEffect<KxTextureSlideEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "textureslide";
    // The slide lists attribute 12 alone, where the shake reports 11 to 13.
    static constexpr std::array<int, 1> kModifyAttributes{12};
    using SubEffect = KxTextureSlideSubEffect;
    using GenPage = KxTextureSlideGenPropPage;

    explicit KxTextureSlideEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
};

KX_PLUGIN_CREATE_CMD(KxCreateTextureSlideCmd, KxTextureSlideEffect);

void RegisterKxTextureSlideDll();

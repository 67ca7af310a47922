#pragma once
// The page of a shape asset: only the appearance button.

#include <assetkit/KxAppearanceButtonPage.h>

class KxShapePropPage : public KxAppearanceButtonPage {
public:
    static constexpr unsigned int templateId = 321;
    static constexpr plat::ui::ControlId kAppearanceButton = 293;

    explicit KxShapePropPage(const QbString& module)
        : KxAppearanceButtonPage(module, templateId, kAppearanceButton) {}
};

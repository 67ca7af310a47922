#pragma once
// The page of a colour background: only the appearance button, since the
// colours and the gradient direction are edited in the appearance inspector.

#include <assetkit/KxAppearanceButtonPage.h>

class KxColorBackgroundPropPage : public KxAppearanceButtonPage {
public:
    static constexpr unsigned int templateId = 141;
    static constexpr plat::ui::ControlId kAppearanceButton = 273;

    explicit KxColorBackgroundPropPage(const QbString& module)
        : KxAppearanceButtonPage(module, templateId, kAppearanceButton) {}
};

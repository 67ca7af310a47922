#pragma once
// An asset page whose only control is the appearance button: the colours
// and texture of such assets are edited in the appearance inspector. No
// inspector reaches the plug-ins yet, so the button stays off rather than
// promising one.

#include <managers/KxCPropertyPage.h>

class KxAppearanceButtonPage : public KxCPropertyPage {
public:
    KxAppearanceButtonPage(const QbString& module, unsigned int templateId,
                           plat::ui::ControlId appearanceButton);

    void setAsset(KxAsset* shown) override { asset = shown; }
    KxAsset* getAsset() const { return asset; }
    plat::ui::ControlId getAppearanceButton() const { return button; }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;

private:
    plat::ui::ControlId button;
    KxAsset* asset = nullptr;
};

/*
 * A property page with one push button that starts disabled: the constructor keeps the button's
 * id, and exchange prepares that control after the base page has done its own exchange.
 */
#include <assetkit/KxAppearanceButtonPage.h>
#include <platformui/Controls.h>

KxAppearanceButtonPage::KxAppearanceButtonPage(const QbString& module, unsigned int templateId,
                                               plat::ui::ControlId appearanceButton)
    : KxCPropertyPage(module, templateId, 0), button(appearanceButton) {}

bool KxAppearanceButtonPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    control<plat::ui::PushButton>(button).enable(false);
    return true;
}

void KxAppearanceButtonPage::exchange(plat::ui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(button);
}

#include <assetkit/KxAITestDialog.h>

#include <assetkit/KxAppearance.h>

#include <cstdlib>

KxAITestDialog::KxAITestDialog() : KxCDialog(QbString("assetkit"), nullptr) {}

KxAITestDialog::~KxAITestDialog() = default;

uint32_t KxAITestDialog::setAppearance(KxMetaMgr*, const KxAppearance& appearance) {
    if (std::getenv("TARNEL_AI_CUSTOM2") == nullptr) return 0;
    return appearance.getValidFlags();
}

void KxAITestDialog::setChangedCallback(ChangedCB*, void*) {}

// Nothing to draw: the paint only validates the window.
void KxAITestDialog::onPaint(plat::ui::Canvas&) {}

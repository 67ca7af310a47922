/*
 * Shows an effect's "smoothness" on a reversed slider and writes it back when the user lets go.
 * The effect and the window may arrive in either order: setEffect stores the pointer and refreshes
 * only an open page, and onInitDialog refreshes once the controls exist. On release the slider
 * position is turned back into a smoothness and passed to KxFieldChanges, which makes no command
 * for an unchanged value.
 */
#include <effectframe/KxPlugInFrame.h>
#include <effectframe/KxShakePropPage.h>

#include <framework/KxEffect.h>
#include <framework/KxPropertyTable.h>
#include <platformui/Controls.h>

namespace plui = plat::ui;

KxShakePropPage::KxShakePropPage(const QbString& module, unsigned int templateId,
                                 plui::ControlId sliderId, unsigned int smoothNameId,
                                 unsigned int smoothTipId)
    : KxCPropertyPage(module, templateId, 0),
      slider(sliderId),
      nameId(smoothNameId),
      tipId(smoothTipId) {}

int KxShakePropPage::smoothnessOf(const KxEffect& effect) {
    int value = kSmoothnessMin;
    effect.getPropertyTable().getValue(QbString("smoothness"), value);
    return value;
}

bool KxShakePropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    // The range is set before showEffect places the thumb, so the position is applied within 4 to
    // 64.
    control<plui::Slider>(slider).setRange(kSmoothnessMin, kSmoothnessMax);
    showEffect();
    return result;
}

void KxShakePropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (hasWindow()) showEffect();
}

void KxShakePropPage::showEffect() {
    if (effect == nullptr || !hasWindow()) return;
    control<plui::Slider>(slider).setPosition(sliderPositionOf(smoothnessOf(*effect)));
}

void KxShakePropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(slider);
}

void KxShakePropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos, plui::Window* bar) {
    // A drag ends with the thumb's position and the end of the scroll; the
    // second finds the value already set.
    if (how == plui::Scroll::ThumbPosition || how == plui::Scroll::EndScroll)
        OnSmoothnessReleased();
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

void KxShakePropPage::OnSmoothnessReleased() {
    if (effect == nullptr || !hasWindow()) return;
    // Read from the slider, not from the scroll message, so both closing messages see the same
    // value. Position 60 gives 68 - 60 = 8.
    const int smoothness = smoothnessOfPosition(control<plui::Slider>(slider).position());
    if (smoothness < kSmoothnessMin || smoothness > kSmoothnessMax) return;
    KxFieldChanges changes(*effect);
    changes.setNames(getDLLName(), nameId, tipId);
    changes.setInt("smoothness", smoothness);
    changes.run();
}

/*
 * Shows an effect's place on its trail as a slider and turns slider moves into parameter changes.
 * The slider runs from 0 to 1000 for parameters 0 to 1: setEffect() writes it from the effect,
 * onScroll() hands its position to drag. A drag may hold a command chain open, so a change of
 * effect, deactivation and destruction close it.
 */
#include <trailmove/KxTrailMovePropPage.h>

#include <platformui/Controls.h>
#include <trailmove/KxTrailEffectFrame.h>

namespace plui = plat::ui;

KxTrailMovePropPage::KxTrailMovePropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {}

KxTrailMovePropPage::~KxTrailMovePropPage() { drag.close(); }

bool KxTrailMovePropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    control<plui::Slider>(kPositionSlider).setRange(0, 1000);
    // setEffect() below gets the effect already held and so would not end a drag itself.
    drag.close();
    setEffect(effect);
    return result;
}

void KxTrailMovePropPage::setEffect(KxEffect* shown) {
    // Another effect: the drag of the one before ends here.
    if (shown != effect) drag.close();
    // An effect of another kind becomes null here, and the slider then goes to 0. The pointer is
    // kept even without a window, for onInitDialog() to show later.
    effect = dynamic_cast<KxTrailEffectFrame*>(shown);
    if (!hasWindow()) return;
    const float param = effect != nullptr ? effect->getCurrentParam() : 0;
    control<plui::Slider>(kPositionSlider).setPosition(static_cast<int>(param * 1000));
    updateData(false);
}

void KxTrailMovePropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(kPositionSlider);
    dx.prepare(kNoPathNotice);
    control<plui::Window>(kNoPathNotice)
        .show(effect != nullptr && effect->getPathAsset() == nullptr);
}

void KxTrailMovePropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                   plui::Window* bar) {
    // Only the end of a scroll is told apart; the other kinds share one code.
    const int code = how == plui::Scroll::EndScroll ? KxTrailParamDrag::kEndScroll : 5;
    drag.scroll(getMetaMgr(), effect, code, control<plui::Slider>(kPositionSlider).position());
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

bool KxTrailMovePropPage::onKillActive() {
    drag.close();
    return KxCPropertyPage::onKillActive();
}

void KxTrailMovePropPage::onActivate(bool active) {
    if (!active) drag.close();
    KxCPropertyPage::onActivate(active);
}

void KxTrailMovePropPage::onDestroy() {
    drag.close();
    KxCPropertyPage::onDestroy();
}

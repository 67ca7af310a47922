/*
 * Places a hidden popup next to an anchor window and shows it on request. Both Create overloads
 * end in createAt, which stores the anchor's rectangle relative to a position window;
 * ShowInspector turns it back into screen coordinates, so the popup still fits after that window
 * has moved. HideInspector closes it, also when activation is lost.
 */
#include <managers/KxInstantPanel.h>
#include <platformui/Backend.h>
#include <platformui/Controls.h>

plat::ui::Rect kxScreenRect(const plat::ui::Window& window) {
    plat::ui::Rect r = window.rect();
    // Each rectangle is relative to its parent, so every ancestor's origin is added: left 10
    // inside a parent at 100 gives 110.
    for (const plat::ui::Window* p = window.parent(); p; p = p->parent()) {
        const plat::ui::Rect o = p->rect();
        r = {r.left + o.left, r.top + o.top, r.right + o.left, r.bottom + o.top};
    }
    return r;
}

KxInstantInspector::KxInstantInspector(const QbString& module, unsigned int templateId)
    : KxCDialog(module, nullptr), templateId_(templateId) {}

bool KxInstantInspector::Create(plat::ui::Window* owner, plat::ui::PushButton* button,
                                plat::ui::Window* positionWindow) {
    button_ = button;
    return createAt(owner, button, positionWindow);
}

bool KxInstantInspector::Create(plat::ui::Window* owner, const plat::ui::Window* anchor,
                                plat::ui::Window* positionWindow) {
    button_ = nullptr;
    return createAt(owner, anchor, positionWindow);
}

bool KxInstantInspector::createAt(plat::ui::Window* owner, const plat::ui::Window* anchor,
                                  plat::ui::Window* positionWindow) {
    if (!owner || !owner->live() || !anchor || !anchor->live()) return false;
    setPopup(true);
    if (!KxCDialog::Create(templateId_, owner)) return false;
    show(false);
    position_ = positionWindow ? positionWindow : owner;
    const plat::ui::Rect a = kxScreenRect(*anchor), p = kxScreenRect(*position_);
    anchor_ = {a.left - p.left, a.top - p.top, a.right - p.left, a.bottom - p.top};
    return true;
}

bool KxInstantInspector::ShowInspector() {
    if (!live() || !position_) return false;
    const plat::ui::Rect p = kxScreenRect(*position_), own = rect();
    const int w = own.width(), h = own.height();
    const int x = p.left + (p.width() - w) / 2;
    int y = p.top + anchor_.bottom;
    const int screenHeight = plat::ui::Backend::current().screen().size().height;
    // A popup that would pass the bottom edge goes above the anchor: with p.top 500, anchor_ from
    // 20 to 40, h 300 and a screen of 768, y is 540, then 220.
    if (y + h > screenHeight) y = p.top + anchor_.top - h;
    setRect(plat::ui::Rect::xywh(x, y, w, h));
    const bool result = OnShowInspector();
    show(true);
    return result;
}

void KxInstantInspector::HideInspector() {
    // A popup that is already hidden stops here, so closed_ runs once for each showing.
    if (!live() || !visible()) return;
    show(false);
    if (button_ && autoButtonUp_) button_->setPushed(false);
    if (closed_) closed_(closedData_);
}

void KxInstantInspector::onActivate(bool active) {
    KxCDialog::onActivate(active);
    if (!active && autoHide_) HideInspector();
}

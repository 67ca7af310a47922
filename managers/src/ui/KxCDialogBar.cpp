/*
 * A dockable bar that wraps a dialog built from a template and adds a gripper and a close button
 * when docked. A pure function computes the geometry from the dock state and saved sizes;
 * layoutDecorations applies the result to the windows and keeps it in layout_, from which onPaint
 * draws the gripper. Create must succeed before an item can be hosted or a layout takes effect.
 */
#include <managers/KxCBitmapButton.h>
#include <managers/KxCDialogBar.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>
#include <platformui/Canvas.h>
#include <platformui/Controls.h>

namespace {
constexpr int kDecoration = 13, kGripperMargin = 19;
}

KxDialogBarLayout kxDialogBarLayout(bool floating, bool horizontal, plat::ui::Size current,
                                    bool hosted, plat::ui::Size savedBar,
                                    plat::ui::Rect savedItem) {
    KxDialogBarLayout out;
    // Without a hosted item the bar keeps its current size and just the decorations are placed.
    out.bar = current;
    if (floating) {
        // Floating needs no decorations, so a hosted item and the bar return to their saved
        // geometry.
        if (hosted) {
            out.bar = savedBar;
            out.item = savedItem;
            out.moveItem = true;
        }
        return out;
    }
    if (hosted) {
        // The room for decorations is added to the saved sizes and not to the current ones, so
        // repeated layouts don't make the bar grow. Docked horizontally, a saved bar of 200 by 30
        // becomes 213 by 30 and an item at x = 5 moves to 18.
        const int dx = horizontal ? kDecoration : 0, dy = horizontal ? 0 : kDecoration;
        out.bar = {savedBar.width + dx, savedBar.height + dy};
        out.item = {savedItem.left + dx, savedItem.top + dy, savedItem.right + dx,
                    savedItem.bottom + dy};
        out.moveItem = true;
    }
    out.closeShown = true;
    if (horizontal) {
        out.marginY = kGripperMargin;
        // The gripper runs down the left end, below the top of the close button. A bar 40 high
        // gets a strip from y = 21 to y = 34.
        out.gripper = {6, 21, 13, out.bar.height - 6};
        out.close = {3, 3};
    } else {
        out.marginX = kGripperMargin;
        // Here the gripper runs along the top and the close button sits at its right. A bar 100
        // wide gets a strip from x = 8 to x = 82 and the button at x = 84.
        out.gripper = {8, 6, out.bar.width - 18, 13};
        out.close = {out.bar.width - 16, 3};
    }
    return out;
}

// The control id is the low 16 bits of the template id, so templates that differ just above those
// bits share an id.
KxCDialogBar::KxCDialogBar(const QbString& module, unsigned int templateId, unsigned int titleId)
    : DockPane(plat::ui::ControlId(templateId & 0xFFFFu)),
      module_(module),
      templateId_(templateId),
      titleId_(titleId) {}

KxCDialogBar::~KxCDialogBar() {
    // The content is owned by content_ but is also a child window, so it is detached before the
    // member is destroyed. The bar then leaves its own parent.
    if (content_) detachChild(*content_);
    if (parent()) parent()->detachChild(*this);
}

bool KxCDialogBar::Create(plat::ui::Window* parent) {
    if (created_ || !parent || !parent->live()) return false;
    // The bar joins its parent first so that the content's windows come
    // up inside it.
    parent->attachChild(*this);
    setChildStyle(true);
    setLive(true);
    auto content = std::make_unique<KxCDialog>(module_, nullptr);
    attachChild(*content);
    content->setChildStyle(true);
    // On failure the steps above are undone in reverse order. created_ is still false, so Create
    // may be called again.
    if (!content->Create(templateId_, this)) {
        detachChild(*content);
        setLive(false);
        parent->detachChild(*this);
        return false;
    }
    content_ = std::move(content);
    const plat::ui::Rect r = content_->rect();
    // The content moves to the bar's origin and the bar takes over its size, keeping its own
    // position.
    content_->setRect(plat::ui::Rect::xywh(0, 0, r.width(), r.height()));
    setRect(plat::ui::Rect::xywh(rect().left, rect().top, r.width(), r.height()));
    created_ = true;
    QbString title;
    if (titleId_ != 0 && KxResourceMgr::loadString(module_, titleId_, title))
        setText(kxUtf8(title));
    // The close button's images live in the asset kit's resources.
    auto close = std::make_unique<KxCBitmapButton>(QbString("assetkit"), kCloseButton);
    close->setText("X");
    // The result is not needed: if the images can't be loaded, the button draws a plain face
    // instead.
    close->loadSchemeBitmaps(399, 411);
    close->setRect(plat::ui::Rect::xywh(0, 0, kCloseSize, kCloseSize));
    addChild(std::move(close));
    // Comes last because it does nothing until created_ is set and finds the close button through
    // its id.
    layoutDecorations();
    return true;
}

bool KxCDialogBar::SetDlgItem(plat::ui::Window* item) {
    if (!created_ || !item || !item->live()) return false;
    // The bar keeps a plain pointer that later layouts use without a test, so the item has to
    // outlive them.
    item_ = item;
    // Both rectangles are recorded before the layout moves anything; they are the base for docked
    // geometry and what floating returns to.
    savedItem_ = item->rect();
    savedBar_ = {rect().width(), rect().height()};
    barSaved_ = true;
    layoutDecorations();
    return true;
}

void KxCDialogBar::showDialogBar() { show(true); }

void KxCDialogBar::hideDialogBar() { show(false); }

bool KxCDialogBar::onCommand(plat::ui::ControlId id, int code) {
    // Closing just hides the bar. Its content stays alive and showDialogBar brings it back.
    if (id == kCloseButton && code == plat::ui::code::Clicked) {
        hideDialogBar();
        return true;
    }
    return DockPane::onCommand(id, code);
}

void KxCDialogBar::layoutDecorations() {
    // The flag stops a nested call, should moving the windows below lead back here.
    if (inLayout_ || !created_) return;
    inLayout_ = true;
    if (!barSaved_) {
        savedBar_ = {rect().width(), rect().height()};
        barSaved_ = true;
    }
    const plat::ui::Rect r = rect();
    layout_ = kxDialogBarLayout(floating(), horizontal(), {r.width(), r.height()}, item_ != nullptr,
                                savedBar_, savedItem_);
    if (layout_.moveItem) {
        item_->setRect(layout_.item);
        setRect(plat::ui::Rect::xywh(r.left, r.top, layout_.bar.width, layout_.bar.height));
    }
    if (plat::ui::Window* close = child(kCloseButton)) {
        close->setRect(
            plat::ui::Rect::xywh(layout_.close.x, layout_.close.y, kCloseSize, kCloseSize));
        close->show(layout_.closeShown);
    }
    inLayout_ = false;
}

void KxCDialogBar::onPaint(plat::ui::Canvas& canvas) {
    if (!visible()) return;
    const plat::ui::Screen& screen = plat::ui::Backend::current().screen();
    const plat::ui::Rect r = rect();
    canvas.fillRect(plat::ui::Rect::xywh(0, 0, r.width(), r.height()),
                    screen.systemColour(plat::ui::sys::BtnFace));
    const plat::ui::Rect g = layout_.gripper;
    // An empty gripper means there is nothing beyond the background to draw.
    if (g.empty()) return;
    const plat::ui::Colour light = screen.systemColour(plat::ui::sys::BtnHighlight),
                           dark = screen.systemColour(plat::ui::sys::BtnShadow);
    // Two raised bars along the gripper, 3 pixels each.
    if (horizontal()) {
        // The horizontal layout's gripper is 7 pixels wide, from 6 to 13, so the bars cover 6 to 9
        // and 10 to 13 with one pixel between them.
        canvas.bevel({g.left, g.top, g.left + 3, g.bottom}, light, dark);
        canvas.bevel({g.right - 3, g.top, g.right, g.bottom}, light, dark);
    } else {
        canvas.bevel({g.left, g.top, g.right, g.top + 3}, light, dark);
        canvas.bevel({g.left, g.bottom - 3, g.right, g.bottom}, light, dark);
    }
}

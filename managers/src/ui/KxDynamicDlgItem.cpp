/*
 * A host window that takes the place of a placeholder control in a dialog and shows one of several
 * child dialogs there. SetDlgItem puts the host in position, then pages are added, each created
 * hidden, and SetActivePage swaps the visible one. active_ is an index into pages_, or -1 for
 * none, and has to follow each insertion and removal.
 */
#include <managers/KxCDialog.h>
#include <managers/KxDynamicDlgItem.h>

#include <cstdlib>

namespace {
// Read once: with it set the placeholder itself stays in place under the host.
bool keepPlaceholderItem() {
    static const bool keep = std::getenv("TARNEL_AI_CUSTOM1") != nullptr;
    return keep;
}
}  // namespace

KxDynamicDlgItem::KxDynamicDlgItem() { setControlParent(true); }

KxDynamicDlgItem::~KxDynamicDlgItem() {
    // Pages are detached and not deleted: the host holds plain pointers and their lifetime is the
    // caller's business.
    for (KxCDialog* page : pages_) detachChild(*page);
    if (parent()) parent()->detachChild(*this);
}

bool KxDynamicDlgItem::SetDlgItem(plat::ui::Window* dialog, plat::ui::ControlId itemId) {
    if (!dialog || !dialog->live()) return false;
    plat::ui::Window* item = dialog->child(itemId);
    if (!item) return false;
    // The host takes over the placeholder's rectangle, so the dialog template decides where the
    // pages appear.
    setRect(item->rect());
    dialog->attachChild(*this);
    setChildStyle(true);
    if (!keepPlaceholderItem()) item->show(false);
    return true;
}

bool KxDynamicDlgItem::adopt(KxCDialog* page, unsigned int templateId) {
    if (!page) return false;
    // The page is attached first so that it is created inside the host; a failed Create takes it
    // out again.
    attachChild(*page);
    page->setChildStyle(true);
    if (!page->Create(templateId, this)) {
        detachChild(*page);
        return false;
    }
    page->show(false);
    if (centre_) {
        const plat::ui::Rect r = page->rect(), host = rect();
        // A host 200 wide and a page 120 wide give a left edge of 40. A page larger than the host
        // starts at a negative position.
        page->setRect(plat::ui::Rect::xywh((host.width() - r.width()) / 2,
                                           (host.height() - r.height()) / 2, r.width(),
                                           r.height()));
    }
    return true;
}

int KxDynamicDlgItem::AddPage(KxCDialog* page, unsigned int templateId) {
    if (!adopt(page, templateId)) return -1;
    pages_.push_back(page);
    // The first page added becomes visible at once; later ones stay hidden until chosen.
    if (active_ < 0) SetActivePage(int(pages_.size()) - 1);
    return int(pages_.size()) - 1;
}

int KxDynamicDlgItem::InsertPage(int index, KxCDialog* page, unsigned int templateId) {
    if (index < 0) return -1;
    // An index at or past the end appends, so the returned index can be smaller than the one asked
    // for.
    if (index >= int(pages_.size())) return AddPage(page, templateId);
    if (!adopt(page, templateId)) return -1;
    pages_.insert(pages_.begin() + index, page);
    // The shown page stays the active one.
    if (active_ >= index) ++active_;
    return index;
}

bool KxDynamicDlgItem::SetActivePage(int index) {
    if (index == active_) return true;
    if (index < 0 || index >= int(pages_.size())) return false;
    // The old page must be hidden before active_ changes, because GetActivePage looks it up
    // through that index.
    if (KxCDialog* old = GetActivePage()) old->show(false);
    active_ = index;
    pages_[size_t(index)]->show(true);
    return true;
}

bool KxDynamicDlgItem::SetActivePage(KxCDialog* page) {
    const int index = indexOf(page);
    return index >= 0 && SetActivePage(index);
}

bool KxDynamicDlgItem::RemovePage(int index) {
    if (index < 0 || index >= int(pages_.size())) return false;
    KxCDialog* page = pages_[size_t(index)];
    // The shown page is hidden whichever page is removed, since the first remaining page is shown
    // afterwards.
    if (KxCDialog* shown = GetActivePage()) shown->show(false);
    detachChild(*page);
    pages_.erase(pages_.begin() + index);
    // Without this reset, SetActivePage(0) would return early when index 0 was already active and
    // leave the new first page hidden.
    active_ = -1;
    if (!pages_.empty()) SetActivePage(0);
    return true;
}

// An unknown page gives index -1, which the other overload refuses.
bool KxDynamicDlgItem::RemovePage(KxCDialog* page) { return RemovePage(indexOf(page)); }

KxCDialog* KxDynamicDlgItem::GetActivePage() const {
    return active_ >= 0 && active_ < int(pages_.size()) ? pages_[size_t(active_)] : nullptr;
}

int KxDynamicDlgItem::indexOf(const KxCDialog* page) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == page) return int(i);
    return -1;
}

/*
 * Runs a tabbed dialog whose pages are built on first activation and share one row of buttons.
 * Opening the sheet makes the buttons, sizes everything for the largest page template and goes
 * live; setActive then switches pages, asking the old one to let go first. OK and Apply both go
 * through saveAndApply, which checks the active page before applying the live ones. The sheet
 * holds plain pointers to pages it doesn't own.
 */
#include <platformui/Backend.h>
#include <platformui/PageSheet.h>

#include <algorithm>

namespace plat::ui {

namespace {
// Pixel layout of the sheet around its pages.
constexpr int kMargin = 7, kTabHeight = 21, kButtonWidth = 75, kButtonHeight = 23;
}  // namespace

// ---- page ----

void Page::setModified(bool on) {
    // Clearing the mark leaves the Apply button alone; pressApply disables it after the live pages
    // have applied.
    modified_ = on;
    if (on && sheet_) sheet_->pageModified();
}

bool Page::onInitDialog() {
    firstActive_ = true;
    return Dialog::onInitDialog();
}

bool Page::onSetActive() {
    if (firstActive_)
        firstActive_ = false;
    else
        updateData(false);
    return true;
}

bool Page::onKillActive() { return updateData(true); }

bool Page::onApply() {
    onOk();
    setModified(false);
    return true;
}

void Page::onReset() { onCancel(); }

// ---- sheet ----

PageSheet::PageSheet(std::string caption, SheetFlags flags) : Window(0), flags_(flags) {
    setText(std::move(caption));
    setControlParent(true);
}

PageSheet::~PageSheet() {
    // The pages are not deleted here, only closed and unlinked, so a page still in the list must
    // be alive when the sheet goes.
    for (Page* p : pages_) {
        if (p->live()) p->destroy();
        detachChild(*p);
        p->sheet_ = nullptr;
    }
    setLive(false);
}

void PageSheet::addPage(Page* page) {
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    pages_.push_back(page);
    page->sheet_ = this;
    if (live()) {
        layoutPages();
        changed(Change::Items);
    }
}

void PageSheet::removePage(int index) {
    Page* p = page(index);
    if (!p) return;
    if (p->live()) p->destroy();
    detachChild(*p);
    p->sheet_ = nullptr;
    pages_.erase(pages_.begin() + index);
    // active_ is cleared first, or setActive would ask the page that moved into this index to give
    // up activation. With three pages and index 2 removed, min(2, 1) activates page 1. Removing an
    // earlier page only shifts the number.
    if (active_ == index) {
        active_ = -1;
        if (live() && !pages_.empty()) setActive(std::min(index, pageCount() - 1));
    } else if (active_ > index) {
        --active_;
    }
    changed(Change::Items);
}

Page* PageSheet::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[size_t(index)] : nullptr;
}

Rect PageSheet::tabRect() const {
    return {kMargin, kMargin, kMargin + pageSize_.width, kMargin + kTabHeight + pageSize_.height};
}

void PageSheet::layoutPages() {
    Size size;
    for (Page* p : pages_) {
        // The user's language wins if it has this template, otherwise ENU is used; a page with
        // neither adds nothing to the size.
        auto module = ResourceStore::instance().load(p->layout().module, "ENU");
        auto lang =
            ResourceStore::instance().load(p->layout().module, ResourceStore::userLanguage());
        auto t = lang && lang->dialog(p->layout().name) ? lang->dialog(p->layout().name)
                 : module                               ? module->dialog(p->layout().name)
                                                        : nullptr;
        if (!t) continue;
        // In the page's own units: its font, not the sheet's, sizes it.
        FontDesc font;
        if (!t->fontFace.empty()) font = {t->fontFace, t->fontSize};
        const Size base = Backend::current().screen().dialogBaseUnits(font);
        // Dialog units are quarters of the base width and eighths of the base height: with a base
        // of 8 by 16, 200 by 100 units at the origin become 400 by 200 pixels.
        const Rect r{t->dlu.left * base.width / 4, t->dlu.top * base.height / 8,
                     t->dlu.right * base.width / 4, t->dlu.bottom * base.height / 8};
        size.width = std::max(size.width, r.width());
        size.height = std::max(size.height, r.height());
    }
    pageSize_ = size;
    Rect tabs = tabRect();
    int buttonsTop = tabs.bottom + kMargin;
    // Narrow pages still leave room for the row of buttons.
    int buttons = 0;
    for (ControlId id : {kHelp, kApply, kCancel, kOk}) buttons += child(id) != nullptr;
    // Each button takes 75 pixels and a gap of 6, less the last gap: four need 2 * 7 + 4 * 81 - 6
    // = 332.
    int width = std::max(tabs.right + kMargin, 2 * kMargin + buttons * (kButtonWidth + 6) - 6);
    setRect(Rect::xywh(rect().left, rect().top, width, buttonsTop + kButtonHeight + kMargin));
    // Placing runs from the right edge leftwards, so OK, last in the list, ends up leftmost.
    int x = width - kMargin;
    for (ControlId id : {kHelp, kApply, kCancel, kOk}) {
        Window* b = child(id);
        if (!b) continue;
        x -= kButtonWidth;
        b->setRect(Rect::xywh(x, buttonsTop, kButtonWidth, kButtonHeight));
        x -= 6;
    }
}

bool PageSheet::open(Window*) {
    if (pages_.empty()) return false;
    auto button = [this](ControlId id, const char* text, bool isDefault) {
        auto b = std::make_unique<PushButton>(id);
        b->setText(text);
        b->setTabStop(true);
        b->setDefault(isDefault);
        addChild(std::move(b));
    };
    // runModal destroys the buttons when it ends, so they are made again on the next opening;
    // otherwise the existing ones are kept.
    if (!child(kOk)) {
        button(kOk, "OK", true);
        button(kCancel, "Cancel", false);
        if (!flags_.noApply) {
            button(kApply, "&Apply", false);
            child(kApply)->enable(false);
        }
        if (flags_.help) button(kHelp, "Help", false);
    }
    layoutPages();
    setLive(true);
    return true;
}

int PageSheet::runModal(int start) {
    modal_ = true;
    result_ = IDCANCEL;
    // open fails on a sheet without pages, which keeps clamp from getting an upper bound of -1.
    // Any failure here leaves the result at IDCANCEL.
    if (open(nullptr) && setActive(std::clamp(start, 0, pageCount() - 1)))
        result_ = Backend::current().runModal(*this);
    // Pages leave the sheet's children, so showing it again creates them
    // again instead of waking their empty windows.
    for (Page* p : pages_) {
        if (p->live()) p->destroy();
        detachChild(*p);
    }
    active_ = -1;
    setLive(false);
    destroyChildren();
    modal_ = false;
    return result_;
}

bool PageSheet::createChild(Window* parent, Rect area) {
    if (parent) parent->attachChild(*this);
    setChildStyle(true);
    setRect(area);
    return open(parent) && setActive(0);
}

bool PageSheet::createModeless(Window* owner) { return open(owner) && setActive(0); }

bool PageSheet::setActive(int index) {
    Page* next = page(index);
    if (!next) return false;
    if (index == active_ && next->live()) return true;
    if (Page* old = activePage()) {
        // A page that refuses stops the switch before active_ changes, so it stays shown and
        // active.
        if (old->live() && !old->killActive()) return false;
        old->show(false);
    }
    active_ = index;
    if (!next->live()) {
        attachChild(*next);
        next->setChildStyle(true);
        if (!next->build()) return false;
        Rect tabs = tabRect();
        next->setRect(
            Rect::xywh(tabs.left, tabs.top + kTabHeight, pageSize_.width, pageSize_.height));
        next->show(true);
        next->start();
    } else {
        next->show(true);
    }
    next->setActive();
    changed(Change::Selection);
    return true;
}

bool PageSheet::saveAndApply() {
    Page* active = activePage();
    // Only the active page is asked here, as pages left earlier had to pass killActive in
    // setActive.
    if (active && active->live() && !active->killActive()) return false;
    // Pages not yet shown aren't live and are skipped. The first refusal ends the loop, though
    // pages before it have already applied.
    for (Page* p : pages_)
        if (p->live() && !p->apply()) return false;
    return true;
}

bool PageSheet::pressOk() {
    if (!saveAndApply()) return false;
    end(IDOK);
    return true;
}

bool PageSheet::pressApply() {
    if (!saveAndApply()) return false;
    if (Window* apply = child(kApply)) apply->enable(false);
    return true;
}

void PageSheet::pressCancel() {
    for (Page* p : pages_)
        if (p->live()) p->cancel();
    end(IDCANCEL);
}

void PageSheet::pageModified() {
    if (Window* apply = child(kApply)) apply->enable(true);
}

void PageSheet::end(int result) {
    result_ = result;
    // A modeless sheet is only hidden and keeps its pages and buttons; a modal one is taken apart
    // in runModal.
    if (modal_)
        Backend::current().endModal(*this, result);
    else
        show(false);
}

bool PageSheet::onCommand(ControlId id, int code) {
    if (code != code::Clicked) return false;
    switch (id) {
        case kOk: pressOk(); return true;
        case kCancel: pressCancel(); return true;
        case kApply: pressApply(); return true;
        case kHelp:
            if (Page* p = activePage()) callHelp(p->helpId(), HELP_CONTEXT);
            return true;
        default: return false;
    }
}

bool PageSheet::userKey(const KeyEvent& event) {
    Window* f = focus();
    // The focused control sees the key first. The sheet itself is excluded because the call would
    // recurse without end, and a focus in another top-level window is left out.
    if (f && f != this && f->topLevel() == topLevel() && f->userKey(event)) return true;
    if (event.kind != KeyEvent::Down) return false;
    switch (event.key) {
        case Key::Tab: {
            Window* next = nextTabStop(f, event.mods.shift);
            if (next && next != f) next->setFocus();
            return true;
        }
        case Key::Return: pressOk(); return true;
        case Key::Escape: pressCancel(); return true;
        default: return false;
    }
}

}  // namespace plat::ui

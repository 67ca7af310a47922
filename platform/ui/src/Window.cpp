/*
 * Implements the base of the window tree: links, live state, focus, tab order and messages to the
 * parent. State is kept here, and changes to a live window are passed on to the backend. Children
 * come in through addChild, which takes ownership, or attachChild, which only links them; setLive
 * then carries creation and destruction down the tree. The focused window is one pointer for the
 * whole process, so a window that dies must clear it.
 */
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <platformui/Window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat::ui {

namespace {
Window* focusedWindow = nullptr;
}

void hardError(const std::string& message) {
    std::fprintf(stderr, "plat::ui: %s\n", message.c_str());
    std::abort();
}

// post keeps a weak pointer to this flag, so a queued call can tell that its window is gone.
Window::Window(ControlId id) : id_(id), alive_(std::make_shared<bool>(true)) {}

Window::~Window() {
    *alive_ = false;
    if (focusedWindow == this) focusedWindow = nullptr;
    Backend::current().destroyed(*this);
    // Children go first, while the parent is still whole.
    while (!owned_.empty()) owned_.pop_back();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Window* Window::child(ControlId id) const {
    for (Window* c : children_)
        if (c->id_ == id) return c;
    return nullptr;
}

Window& Window::addChild(std::unique_ptr<Window> c) {
    Window& w = *c;
    w.parent_ = this;
    children_.push_back(&w);
    owned_.push_back(std::move(c));
    // A window built before it joins a live parent comes with its children.
    if (live_) w.setLive(true);
    return w;
}

void Window::attachChild(Window& c) {
    if (c.parent_ == this) return;
    c.parent_ = this;
    children_.push_back(&c);
}

void Window::detachChild(Window& c) {
    if (c.parent_ != this) return;
    children_.erase(std::remove(children_.begin(), children_.end(), &c), children_.end());
    c.parent_ = nullptr;
}

void Window::destroyChildren() {
    // All owned children leave the live state before the first is deleted, so each onDestroy still
    // finds its siblings. Attached windows are not touched.
    for (auto& c : owned_) c->setLive(false);
    while (!owned_.empty()) owned_.pop_back();
}

void Window::destroyChild(Window& c) {
    auto it =
        std::find_if(owned_.begin(), owned_.end(), [&](const auto& o) { return o.get() == &c; });
    // A window that was only attached isn't found here and is left alone.
    if (it == owned_.end()) return;
    c.setLive(false);
    owned_.erase(it);
}

Window* Window::topLevel() {
    Window* w = this;
    while (w->parent_) w = w->parent_;
    return w;
}

void Window::setLive(bool on) {
    if (live_ == on) return;
    // onCreate runs after the children are live, and onDestroy before they stop being so; both can
    // therefore work with live children.
    if (on) {
        live_ = true;
        Backend::current().created(*this);
        for (Window* c : children_) c->setLive(true);
        onCreate();
    } else {
        onDestroy();
        for (Window* c : children_) c->setLive(false);
        if (focusedWindow == this) focusedWindow = nullptr;
        live_ = false;
        Backend::current().destroyed(*this);
    }
}

void Window::changed(Change what) {
    if (live_) Backend::current().changed(*this, what);
}

void Window::setRect(Rect r) {
    if (r == rect_) return;
    rect_ = r;
    changed(Change::Rect);
    onSize({r.width(), r.height()});
}

void Window::userMove(Rect r) {
    // Unlike setRect, this doesn't report the change to the backend. onMove is called only if the
    // corner moved, and onSize only if the size differs.
    Rect old = rect_;
    if (r == old) return;
    rect_ = r;
    if (r.left != old.left || r.top != old.top) onMove({r.left, r.top});
    if (r.width() != old.width() || r.height() != old.height()) onSize({r.width(), r.height()});
}

void Window::show(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    changed(Change::Visible);
}

void Window::enable(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    changed(Change::Enabled);
    onEnable(on);
}

void Window::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed(Change::Text);
}

Window* Window::focus() { return focusedWindow; }
void Window::clearFocus() { focusedWindow = nullptr; }

bool Window::canFocus() const {
    if (refuseFocus_) return false;
    for (const Window* w = this; w; w = w->parent_)
        if (!w->visible_ || !w->enabled_) return false;
    return true;
}

void Window::setFocus() {
    if (refuseFocus_) return;
    moveFocus(this);
}

void Window::moveFocus(Window* to) {
    Window* old = focusedWindow;
    if (old == to) return;
    // Changed before the old window hears of its loss, so that its onFocus can call setFocus to
    // take the focus back.
    focusedWindow = to;
    Backend::current().focusChanged(to);
    if (old) old->onFocus(false, to);
    // The losing window may have taken the focus back (a failed validation).
    if (to && focusedWindow == to) to->onFocus(true, old);
}

void Window::collectTabStops(std::vector<Window*>& out) const {
    for (Window* c : children_) {
        if (!c->visible_) continue;
        // Containers such as a sheet and its pages contribute their children and are never stops
        // themselves.
        if (c->controlParent_ || c->childStyle_) {
            c->collectTabStops(out);
            continue;
        }
        if (c->tabStop_ && c->enabled_ && !c->refuseFocus_) out.push_back(c);
    }
}

Window* Window::nextTabStop(const Window* from, bool back) const {
    std::vector<Window*> stops;
    collectTabStops(stops);
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), from);
    // from is missing here when nothing has the focus or the focused window is no stop; the search
    // then begins at one end.
    if (it == stops.end()) return back ? stops.back() : stops.front();
    size_t i = size_t(it - stops.begin());
    size_t n = stops.size();
    // Adding n - 1 keeps the unsigned index from dropping below zero: going back from 0 of 3 gives
    // (0 + 2) % 3 = 2.
    return stops[back ? (i + n - 1) % n : (i + 1) % n];
}

bool Window::setTimer(int timerId, Ms period) {
    if (period <= 0) return false;
    return Backend::current().setTimer(*this, timerId, period);
}

void Window::killTimer(int timerId) { Backend::current().killTimer(*this, timerId); }
void Window::captureMouse() { Backend::current().captureMouse(*this); }
void Window::releaseMouse() { Backend::current().releaseMouse(*this); }
void Window::setCursor(const Cursor* cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    Backend::current().cursorChanged(*this);
}
// The rectangle is ignored; the window as a whole is reported as changed.
void Window::invalidate(std::optional<Rect>) { changed(Change::Other); }

FontDesc Window::dialogFont() const { return parent_ ? parent_->dialogFont() : FontDesc{}; }

Rect Window::dialogUnits(Rect dlu) const {
    Size base = Backend::current().screen().dialogBaseUnits(dialogFont());
    return {dlu.left * base.width / 4, dlu.top * base.height / 8, dlu.right * base.width / 4,
            dlu.bottom * base.height / 8};
}

void Window::post(std::function<void()> call) {
    std::weak_ptr<bool> alive = alive_;
    Backend::current().postCall([alive, call = std::move(call)] {
        auto a = alive.lock();
        if (a && *a) call();
    });
}

void Window::sendOrPostUser(unsigned msg, intptr_t wparam, intptr_t lparam) {
    // On the UI thread the handler has finished when this returns. From elsewhere it is queued,
    // and dropped if the window is gone by then.
    if (Backend::current().onUiThread()) {
        onUser(msg, wparam, lparam);
        return;
    }
    post([this, msg, wparam, lparam] { onUser(msg, wparam, lparam); });
}

bool Window::notifyParent(int code, bool bypassLockout) {
    return notifyParent(code, NotifyData{}, bypassLockout);
}

bool Window::notifyParent(int code, const NotifyData& data, bool bypassLockout) {
    if (!parent_) return false;
    if (parent_->lockedOut() && !bypassLockout) return false;
    // Negative codes go out as notifications with their data; others become commands, which carry
    // none. The result says that the parent was called, not that it acted on the code.
    if (code < 0)
        parent_->onNotify(id_, code, data);
    else
        parent_->onCommand(id_, code);
    return true;
}

bool Window::userKey(const KeyEvent& event) {
    if (preTranslateKey(event)) return true;
    return onKey(event);
}

bool Window::clickFocus() {
    for (const Window* w = this; w; w = w->parent_)
        if (!w->visible_ || !w->enabled_) return false;
    // A window that refuses the focus still accepts the click.
    if (refuseFocus_) return true;
    // A box that appears during the move, say from a validation in the window losing the focus,
    // cancels the click even if the focus did arrive.
    unsigned boxes = promptCount();
    setFocus();
    return hasFocus() && promptCount() == boxes;
}

void Window::userClick() {
    if (clickFocus()) clicked();
}

}  // namespace plat::ui

#pragma once
// The model of a window or control: its state lives here and a backend only
// mirrors it, so headless tests and the wx programs run the same code.
// Dialogs, pages and every control derive from Window.

#include <platformui/Types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::ui {

class Canvas;
class Cursor;
struct FontDesc;

// What changed, so a backend mirrors only that.
enum class Change { Rect, Visible, Enabled, Text, Check, Items, Selection, Range, Focus, Other };

class Window {
public:
    explicit Window(ControlId id = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    ControlId id() const { return id_; }
    Window* parent() const { return parent_; }
    // The first child with this id, or null.
    Window* child(ControlId id) const;
    const std::vector<Window*>& children() const { return children_; }
    // Adopts a child (created at run time or from a layout).
    Window& addChild(std::unique_ptr<Window> child);
    // Makes a window this one does not own a child (a page in its sheet), and
    // takes it out again.
    void attachChild(Window& child);
    void detachChild(Window& child);
    // Destroys every child this window owns, or one of them.
    void destroyChildren();
    void destroyChild(Window& child);
    // The top-level window (a window without parent) this one lives in.
    Window* topLevel();

    Rect rect() const { return rect_; }  // pixels, parent client coordinates
    void setRect(Rect r);
    bool visible() const { return visible_; }
    void show(bool on);
    bool enabled() const { return enabled_; }
    void enable(bool on);
    const std::string& text() const { return text_; }
    void setText(std::string text);

    // Keyboard focus (one window at a time, on the UI thread).
    void setFocus();
    bool hasFocus() const { return focus() == this; }
    static Window* focus();
    // Forgets the focus without telling anyone (tests and teardown).
    static void clearFocus();

    // Flags of the layout.
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool on) { tabStop_ = on; }
    bool group() const { return group_; }
    void setGroup(bool on) { group_ = on; }
    // The window never takes the keyboard focus.
    bool refusesFocus() const { return refuseFocus_; }
    void setRefuseFocus(bool on) { refuseFocus_ = on; }
    // A child window (a page in a sheet) and a window whose children's
    // children take part in its tab order (a sheet).
    bool childStyle() const { return childStyle_; }
    void setChildStyle(bool on) { childStyle_ = on; }
    bool controlParent() const { return controlParent_; }
    void setControlParent(bool on) { controlParent_ = on; }

    // The next (or previous) tab stop after `from` among this window's
    // controls, wrapping; `from` itself when it is the only one; null when none.
    Window* nextTabStop(const Window* from, bool back) const;
    // Whether the window can take the focus now (visible, enabled, willing).
    bool canFocus() const;

    bool setTimer(int timerId, Ms period);
    void killTimer(int timerId);
    void captureMouse();
    void releaseMouse();
    // The cursor shown over the window (null: the parent's); cursors outlive
    // windows (see Cursor).
    void setCursor(const Cursor* cursor);
    const Cursor* cursor() const { return cursor_; }
    void invalidate(std::optional<Rect> area = {});
    // Dialog units to pixels with the backend's base units of the window's
    // dialog font (MapDialogRect).
    Rect dialogUnits(Rect dlu) const;
    // The font of the dialog the window belongs to.
    virtual FontDesc dialogFont() const;

    // Thread-safe: runs `call` on the UI thread unless the window is gone by then.
    void post(std::function<void()> call);
    // onUser at once on the UI thread, else posted.
    void sendOrPostUser(unsigned msg, intptr_t wparam, intptr_t lparam);

    // Tells the parent: onCommand(id, code). Dropped while the parent dialog
    // exchanges data, unless `bypassLockout`. Answers whether it was delivered.
    bool notifyParent(int code, bool bypassLockout = false);
    bool notifyParent(int code, const NotifyData& data, bool bypassLockout = false);

    // Whether notifications to this window are dropped now.
    virtual bool lockedOut() const { return false; }

    // Driver entry points: the backends turn user input into these calls and
    // tests call them through the Harness.
    virtual bool userKey(const KeyEvent& event);
    // A click: the focus comes first (Win32 order), so the old control's
    // kill-focus validation runs; when that keeps the focus or opens a box,
    // nothing more happens. Then clicked().
    virtual void userClick();
    bool userMouse(const MouseEvent& event) { return onMouse(event); }
    void userTimer(int timerId) { onTimer(timerId); }
    void userUser(unsigned msg, intptr_t w, intptr_t l) { onUser(msg, w, l); }
    void userPaint(Canvas& canvas) { onPaint(canvas); }
    void userClose() { onClose(); }
    // The right button's (or the menu key's) menu at a screen point.
    void userContextMenu(Point screen) { onContextMenu(screen); }
    void userActivate(bool on) { onActivate(on); }
    void userSize(Size size) { onSize(size); }
    // The user moved or resized a top-level window to `r`.
    void userMove(Rect r);
    void userScroll(Orientation o, Scroll s, int pos, Window* bar) { onScroll(o, s, pos, bar); }
    void userFocus(bool gained, Window* other) { onFocus(gained, other); }
    bool command(ControlId id, int code) { return onCommand(id, code); }
    bool notify(ControlId id, int code, const NotifyData& data) { return onNotify(id, code, data); }

    // The backend's peer of this window (opaque to the model).
    void* peer() const { return peer_; }
    void setPeer(void* p) { peer_ = p; }
    // Set while a backend shows the window; controls of a dialog are live
    // between create and destroy.
    bool live() const { return live_; }

protected:
    // Each hook answers "handled"; unhandled goes to the default.
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onSize(Size) {}
    virtual void onMove(Point) {}
    virtual void onPaint(Canvas&) {}
    virtual bool onMouse(const MouseEvent&) { return false; }
    virtual bool onKey(const KeyEvent&) { return false; }
    virtual bool preTranslateKey(const KeyEvent&) { return false; }
    virtual void onFocus(bool gained, Window* other) {}
    virtual void onTimer(int) {}
    virtual void onCaptureLost() {}
    virtual bool onSetCursor(Point) { return false; }
    virtual void onContextMenu(Point) {}
    virtual void onScroll(Orientation, Scroll, int pos, Window* bar) {}
    virtual bool onCommand(ControlId, int code) { return false; }
    virtual bool onNotify(ControlId, int code, const NotifyData&) { return false; }
    virtual void onUser(unsigned msg, intptr_t, intptr_t) {}
    virtual void onActivate(bool) {}
    virtual void onEnable(bool) {}
    virtual void onClose() {}
    // What a click does once the focus arrived: tells the parent by default.
    virtual void clicked() { notifyParent(code::Clicked); }
    // The focus step of a click; false when the click must end there.
    bool clickFocus();

    // Tells the backend that state changed.
    void changed(Change what);
    // Makes this window and its children live or not (create and destroy).
    void setLive(bool on);

private:
    friend class FocusAccess;
    static void moveFocus(Window* to);
    void collectTabStops(std::vector<Window*>& out) const;

    ControlId id_;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    std::vector<std::unique_ptr<Window>> owned_;
    Rect rect_;
    std::string text_;
    bool visible_ = true, enabled_ = true, tabStop_ = false, group_ = false;
    bool refuseFocus_ = false, childStyle_ = false, controlParent_ = false, live_ = false;
    void* peer_ = nullptr;
    const Cursor* cursor_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace plat::ui

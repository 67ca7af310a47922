#pragma once
// The controls of dialogs and pages: their state in the model, the default
// behaviour a user's input has on them, and the hooks through which Part code
// (the validated controls) changes that behaviour without subclassing.

#include <platformui/Window.h>

#include <functional>

#include <string>
#include <utility>
#include <vector>

namespace plat::ui {

class Label : public Window {
public:
    using Window::Window;
};

class GroupBox : public Window {
public:
    using Window::Window;
};

class Placeholder : public Window {
public:
    using Window::Window;
};

// A window its owner draws: the backend paints it through onPaint on an
// image canvas that writes text in the platform fonts, and brings it the
// mouse. Layouts name it "canvas".
class Canvas;

class CanvasWindow : public Window {
public:
    using Window::Window;
    using PaintHandler = std::function<void(Canvas&)>;
    using MouseHandler = std::function<bool(const MouseEvent&)>;
    // What paints it and what takes its mouse (for owners that do not derive).
    void setPaintHandler(PaintHandler handler) { paint_ = std::move(handler); }
    void setMouseHandler(MouseHandler handler) { mouse_ = std::move(handler); }

protected:
    void onPaint(Canvas& canvas) override {
        if (paint_) paint_(canvas);
    }
    bool onMouse(const MouseEvent& event) override { return mouse_ && mouse_(event); }

private:
    PaintHandler paint_;
    MouseHandler mouse_;
};

// What an owner-drawn button is to look like.
struct ItemState {
    Rect rect;  // the button's client area
    bool selected = false, disabled = false, focus = false, isDefault = false;
    bool focusOnly = false;  // only the focus changed
};

class PushButton : public Window {
public:
    using Window::Window;
    bool isDefault() const { return default_; }
    void setDefault(bool on) { default_ = on; }
    // The pressed look (BM_SETSTATE); sends nothing.
    bool pushed() const { return pushed_; }
    void setPushed(bool on);
    // Owner drawing: painting asks onDrawItem to draw the whole button.
    bool ownerDraw() const { return ownerDraw_; }
    void setOwnerDraw(bool on) { ownerDraw_ = on; }

protected:
    virtual void onDrawItem(Canvas&, const ItemState&) {}
    void onPaint(Canvas& canvas) override;

private:
    bool default_ = false, pushed_ = false, ownerDraw_ = false;
};

class CheckBox : public Window {
public:
    using Window::Window;
    // 0 unchecked, 1 checked, 2 indeterminate. Setting sends nothing.
    int check() const { return check_; }
    void setCheck(int state);
    void setThreeState(bool on) { threeState_ = on; }
    void setAuto(bool on) { auto_ = on; }

protected:
    void clicked() override;

private:
    int check_ = 0;
    bool threeState_ = false, auto_ = true;
};

class RadioButton : public Window {
public:
    using Window::Window;
    bool checked() const { return checked_; }
    void setChecked(bool on);  // sends nothing, leaves the group alone
    void setAuto(bool on) { auto_ = on; }
    // The buttons of this button's group, in layout order.
    std::vector<RadioButton*> groupMembers() const;

protected:
    void clicked() override;

private:
    bool checked_ = false, auto_ = true;
};

// What an edit box and a combo box's edit field share: the selection, the
// modified flag, read-only, the text colour, and plain typing.
class TextField : public Window {
public:
    using Window::Window;
    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    std::pair<int, int> selection() const { return {selStart_, selEnd_}; }
    // Byte offsets; an end of -1 means the end of the text, a start of -1
    // leaves the caret at the end.
    void setSelection(int start, int end);
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_; }
    Colour textColour() const { return textColour_; }
    bool hasTextColour() const { return hasTextColour_; }
    void setTextColour(Colour c);
    void clearTextColour();

protected:
    // The character a key gives the field: Return 13 and Tab 9 only when
    // the field takes every key (Return also in a multi-line field), Back 8;
    // 0 for keys the field leaves to others.
    static uint32_t fieldChar(const KeyEvent& event, bool wantsAll, bool multiLine);
    // Types `ch` as a plain field does; false when nothing changed.
    bool typeChar(uint32_t ch, bool multiLine);
    // Replaces the selection with `text` and marks the field modified.
    void insertText(const std::string& text);

    int selStart_ = 0, selEnd_ = 0;

private:
    bool modified_ = false, readOnly_ = false, hasTextColour_ = false;
    Colour textColour_ = 0;
};

class EditBox;
// Behaviour a validated edit adds to an EditBox.
class EditHooks {
public:
    virtual ~EditHooks() = default;
    // A typed character (Return 13 and Tab 9 included); true when handled,
    // so the default insertion does not run.
    virtual bool onChar(EditBox&, uint32_t ch, Mods mods) { return false; }
    // The control takes Return and Tab itself instead of the dialog.
    virtual bool wantAllKeys() const { return false; }
    virtual void onSetFocus(EditBox&) {}
    virtual void onKillFocus(EditBox&, Window* next) {}
    // Before the default paste.
    virtual void onPaste(EditBox&) {}
    // A left button press; `defaultHandling` runs the control's own (focus).
    virtual void onButtonDown(EditBox&, const std::function<void()>& defaultHandling) {
        defaultHandling();
    }
    virtual void onEnable(EditBox&, bool) {}
    virtual void onDestroy(EditBox&) {}
};

class EditBox : public TextField {
public:
    using TextField::TextField;
    void attach(EditHooks* hooks) { hooks_ = hooks; }
    EditHooks* hooks() const { return hooks_; }

    // Code that sets the text sends TextChanged (as Win32 does).
    void replaceText(std::string text);
    void replaceSelection(const std::string& text);
    void setMultiLine(bool on) { multiLine_ = on; }
    bool multiLine() const { return multiLine_; }

    // Driver entry points.
    bool userKey(const KeyEvent& event) override;
    void userChar(uint32_t ch, Mods mods = {});
    void userPaste(const std::string& text);
    void userClick() override;
    // The default character handling (what Win32's edit does with it).
    void defaultChar(uint32_t ch);

protected:
    void onFocus(bool gained, Window* other) override;
    void onEnable(bool on) override;
    void onDestroy() override;

private:
    EditHooks* hooks_ = nullptr;
    bool multiLine_ = false;
};

class ComboBox;
// Behaviour a validated combo box adds to a ComboBox.
class ComboHooks {
public:
    virtual ~ComboHooks() = default;
    virtual bool onChar(ComboBox&, uint32_t ch, Mods mods) { return false; }
    virtual bool wantAllKeys() const { return false; }
    virtual void onKillFocus(ComboBox&, Window* next) {}
    // A list pick (reflected); the parent is not told when hooks exist.
    virtual void onSelChange(ComboBox&) {}
    virtual void onPaste(ComboBox&) {}
    virtual void onEnable(ComboBox&, bool) {}
    virtual void onDestroy(ComboBox&) {}
};

class ComboBox : public TextField {
public:
    using TextField::TextField;
    void attach(ComboHooks* hooks) { hooks_ = hooks; }

    // A drop-down has an edit field; a drop-list has none.
    bool hasEdit() const { return hasEdit_; }
    void setHasEdit(bool on) { hasEdit_ = on; }
    int addItem(std::string text, intptr_t data = 0);
    void clearItems();
    int count() const { return int(items_.size()); }
    const std::string& itemText(int i) const;
    intptr_t itemData(int i) const;
    int findExact(const std::string& text) const;
    // Selecting sends nothing; -1 selects none and empties the edit field.
    int current() const { return current_; }
    void setCurrent(int index);

    bool userKey(const KeyEvent& event) override;
    void userChar(uint32_t ch, Mods mods = {});
    void userSelect(int index);
    void userPaste(const std::string& text);
    void defaultChar(uint32_t ch);

protected:
    void onFocus(bool gained, Window* other) override;
    void onEnable(bool on) override;
    void onDestroy() override;

private:
    ComboHooks* hooks_ = nullptr;
    std::vector<std::pair<std::string, intptr_t>> items_;
    int current_ = -1;
    bool hasEdit_ = true;
};

// One entry of a spin button's acceleration table.
struct SpinAccel {
    int seconds = 0;
    int increment = 1;
    bool operator==(const SpinAccel&) const = default;
};

class SpinButton;
class SpinHooks {
public:
    virtual ~SpinHooks() = default;
    // The reflected position change of one step.
    virtual void onDeltaPos(SpinButton&, int delta) = 0;
};

class SpinButton : public Window {
public:
    using Window::Window;
    void attach(SpinHooks* hooks) { hooks_ = hooks; }
    void setRange(int lower, int upper);
    std::pair<int, int> range() const { return {lower_, upper_}; }
    void setAccel(std::vector<SpinAccel> table) { accel_ = std::move(table); }
    const std::vector<SpinAccel>& accel() const { return accel_; }
    // The step an arrow held for `held` gives by the acceleration table.
    int incrementAfter(Ms held) const;
    // A user step of `direction` (+1 up, -1 down) with the arrow held `held`.
    void userSpin(int direction, Ms held = 0);

private:
    SpinHooks* hooks_ = nullptr;
    int lower_ = 0, upper_ = 100;
    std::vector<SpinAccel> accel_;
};

class Slider : public Window {
public:
    using Window::Window;
    void setRange(int lower, int upper);
    std::pair<int, int> range() const { return {lower_, upper_}; }
    int position() const { return pos_; }
    void setPosition(int pos);  // sends nothing
    // A drag ends with ThumbPosition and EndScroll; other kinds one step and EndScroll.
    void userSlide(int to, Scroll how);

private:
    int lower_ = 0, upper_ = 100, pos_ = 0;
};

class ScrollBar : public Slider {
public:
    explicit ScrollBar(ControlId id = 0, bool vertical = false) : Slider(id), vertical_(vertical) {}
    bool vertical() const { return vertical_; }
    // One scroll code as the platform's bar sends it: the thumb codes carry
    // the new position, the others leave the thumb to the parent.
    void userScrollCode(Scroll code, int pos);

private:
    bool vertical_;
};

// A one-column report list.
class ListView : public Window {
public:
    using Window::Window;
    int addItem(std::string text);
    void clearItems();
    int count() const { return int(items_.size()); }
    const std::string& itemText(int i) const;
    int selected() const { return selected_; }
    void setSelected(int i);
    using Window::userClick;
    void userClick(int item, bool doubleClick);

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

}  // namespace plat::ui

#pragma once
// A dialog made from a layout resource: modal or modeless, with the data
// exchange (DDX) between its controls and the members of the Part code that
// derives from it.

#include <platformui/Controls.h>
#include <platformui/Resources.h>
#include <platformui/Services.h>

#include <string>

namespace plat::ui {

class Dialog;

// Thrown by Exchange::fail and caught by Dialog::updateData; never escapes it.
struct ExchangeFailed {};

class Exchange {
public:
    Exchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    bool saving() const { return saving_; }
    Dialog& dialog() const { return dialog_; }
    // The control with this id (a hard error when the layout has none); a
    // later fail() focuses it.
    Window& prepare(ControlId id);
    void check(ControlId id, int& value);
    // The index of the checked button of the group starting at `first`; -1 for none.
    void radio(ControlId first, int& index);
    void text(ControlId id, std::string& value);
    void comboIndex(ControlId id, int& index);
    // Stops the exchange: focuses the last prepared control.
    [[noreturn]] void fail();

private:
    Dialog& dialog_;
    bool saving_;
    Window* last_ = nullptr;
};

class Dialog : public Window {
public:
    Dialog(ResourceRef layout, Window* owner = nullptr);
    ~Dialog() override;

    const ResourceRef& layout() const { return layout_; }
    Window* owner() const { return owner_; }
    int runModal();
    bool createModeless(Window* owner = nullptr, bool popup = false);
    // Modal: leaves the loop with `result`; modeless: hides the dialog.
    void endDialog(int result);
    bool isModal() const { return modal_; }
    int result() const { return result_; }
    // Runs the exchange with notifications locked out; false when it failed.
    bool updateData(bool save);
    bool lockedOut() const override { return lockout_; }

    // The control of this id as its class; a hard error when missing.
    template <class C>
    C& control(ControlId id) {
        C* c = dynamic_cast<C*>(child(id));
        if (!c) missingControl(id);
        return *c;
    }
    // The layout's caption, font and size, known once created.
    const DialogTemplate* dialogTemplate() const { return template_.get(); }
    FontDesc dialogFont() const override;
    // The icon of the window, from a module's icons.
    void setIcon(ResourceRef icon);
    const ResourceRef& icon() const { return icon_; }
    // Help context of the dialog (pushed to prompts it opens).
    unsigned helpId() const { return helpId_; }
    void setHelpId(unsigned id) { helpId_ = id; }

    // Builds the controls from the layout without showing the window (a
    // page inside a sheet, and tests); false when the layout is missing.
    bool build();
    // Ends the window: destroys the controls.
    void destroy();

    // Presses the default button (Return when no control takes it).
    void pressDefault();
    bool userKey(const KeyEvent& event) override;

protected:
    virtual bool onInitDialog();
    virtual void exchange(Exchange&) {}
    virtual void onOk();
    virtual void onCancel();
    bool onCommand(ControlId id, int code) override;
    // Names another layout; takes effect the next time the window is built.
    void setLayout(ResourceRef layout) { layout_ = std::move(layout); }
    void onClose() override;

private:
    friend class Exchange;
    friend class PageSheet;
    [[noreturn]] void missingControl(ControlId id) const;
    bool start();

    ResourceRef layout_, icon_;
    Window* owner_;
    std::shared_ptr<const DialogTemplate> template_;
    bool lockout_ = false, modal_ = false;
    int result_ = 0;
    unsigned helpId_ = 0;
};

// A control entry of a message map: the first match wins.
template <class T>
struct On {
    ControlId first, last;
    int code;
    void (T::*fn)(ControlId);
};
// Runs the first entry matching (id, code); false when none does.
template <class T, size_t N>
bool dispatch(T* self, const On<T> (&map)[N], ControlId id, int code) {
    for (const On<T>& e : map)
        if (id >= e.first && id <= e.last && code == e.code) {
            (self->*e.fn)(id);
            return true;
        }
    return false;
}

}  // namespace plat::ui

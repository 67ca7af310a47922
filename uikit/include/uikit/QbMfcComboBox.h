/*
 * Joins the checking and commit logic of QbMfcControlCore to a platform combo box. QbMfcComboBox
 * takes the box's events as ComboHooks and supplies the text, modified-flag, selection and colour
 * operations that the core leaves abstract. The int and float kinds put QbMfcNumeric between
 * themselves and that class, while the string kind derives from it directly and holds its own
 * value.
 */
#pragma once
// Validated combo boxes with an edit field: typed characters and committed
// texts are checked as in the validated edits, and picking a list item
// applies it at once. Int, float and string kinds; the int and float kinds
// can carry a spin button.

#include <uikit/QbMfcControlCore.h>
#include <uikit/QbMfcNumeric.h>

#include <string>

class QbMfcComboBox : public QbMfcControlCore, public plat::ui::ComboHooks {
public:
    ~QbMfcComboBox() override;

    void attach(plat::ui::ComboBox& box);
    plat::ui::ComboBox* combo() const { return combo_; }
    // combo_ starts out null, so callers must expect null until a box has been attached.
    plat::ui::Window* window() const override { return combo_; }

    // The edit field: null for a list without one.
    plat::ui::ComboBox* getEditChild() const;
    bool GetModify() const { return modifiedFlag(); }
    void SetModify(bool on) { setModifiedFlag(on); }
    void ReplaceEditSel(const std::string& text, bool canUndo = false);
    // No undo history is offered: Undo() and CanUndo() answer false whatever was typed, so callers
    // cannot count on getting an earlier text back.
    bool Undo() { return false; }
    bool CanUndo() const { return false; }
    void EmptyUndoBuffer() {}
    void SetReadOnly(bool on);
    int LineLength(int line = -1) const;

    // ComboHooks.
    bool onChar(plat::ui::ComboBox&, uint32_t ch, plat::ui::Mods mods) override;
    bool wantAllKeys() const override { return true; }
    void onKillFocus(plat::ui::ComboBox&, plat::ui::Window* next) override;
    void onSelChange(plat::ui::ComboBox&) override;
    void onPaste(plat::ui::ComboBox&) override;
    void onEnable(plat::ui::ComboBox&, bool on) override;
    void onDestroy(plat::ui::ComboBox&) override;

protected:
    // The first false means not quiet, so a text that passes is applied as well as checked; the
    // second leaves out the guard against nesting, which is meant for edits.
    bool validate() { return validateText(false, false); }
    std::string windowText() const override;
    void setWindowText(const std::string& text) override;
    bool modifiedFlag() const override;
    void setModifiedFlag(bool on) override;
    void selectAll() override;
    void applyTextColour(bool set, COLORREF colour) override;

private:
    // A friend because data exchange works from outside the class, where combo_ and the protected
    // members are out of reach.
    friend void DDX_QbMfcComboBox(plat::ui::Exchange& dx, plat::ui::ControlId id, QbMfcComboBox& c);
    plat::ui::ComboBox* combo_ = nullptr;
};

class QbMfcIntComboBox : public QbMfcNumeric<int, QbMfcComboBox> {
protected:
    bool semanticCheckTypedString(std::string& text) override;
    // The value comes as a double here too, which holds each 32-bit int exactly.
    std::string print(double v) const override;
};

class QbMfcFloatComboBox : public QbMfcNumeric<float, QbMfcComboBox> {
public:
    std::string getFormat() const { return format_; }
    bool setFormat(const std::string& format);

protected:
    bool semanticCheckTypedString(std::string& text) override;
    std::string print(double v) const override;

private:
    // As a printf format this means two significant digits, not two decimals: 3.14159 gives 3.1
    // and 1234 gives 1.2e+03.
    std::string format_ = "%.2g";
};

class QbMfcStringComboBox : public QbMfcComboBox {
public:
    std::string getValue() const { return value_; }
    virtual void setValue(const std::string& v);
    // The core declares doSpin pure, so it needs a body even here; a spin step leaves the text as
    // it is.
    void doSpin(int) override {}

protected:
    // This check and the one for typed characters accept everything, and the text is passed on
    // unaltered.
    bool semanticCheckTypedString(std::string&) override { return true; }
    bool lexicalCheckTypedChar(unsigned) const override { return true; }
    bool aboutToApply() override;
    void doUpload() override;

private:
    std::string value_;
};

#pragma once
// Validated combo boxes with an edit field: typed characters and committed
// texts are checked as in the validated edits, and picking a list item
// applies it at once. Int, float and string kinds; the int and float kinds
// can carry a spin button.

#include <uikit/QbMfcControlCore.h>

#include <string>

class QbMfcComboBox : public QbMfcControlCore, public plat::ui::ComboHooks {
public:
    ~QbMfcComboBox() override;

    void attach(plat::ui::ComboBox& box);
    plat::ui::ComboBox* combo() const { return combo_; }
    plat::ui::Window* window() const override { return combo_; }

    // The edit field: null for a list without one.
    plat::ui::ComboBox* getEditChild() const;
    bool GetModify() const { return modifiedFlag(); }
    void SetModify(bool on) { setModifiedFlag(on); }
    void ReplaceEditSel(const std::string& text, bool canUndo = false);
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
    bool validate() { return validateText(false, false); }
    std::string windowText() const override;
    void setWindowText(const std::string& text) override;
    bool modifiedFlag() const override;
    void setModifiedFlag(bool on) override;
    void selectAll() override;
    void applyTextColour(bool set, COLORREF colour) override;

private:
    friend void DDX_QbMfcComboBox(plat::ui::Exchange& dx, plat::ui::ControlId id, QbMfcComboBox& c);
    plat::ui::ComboBox* combo_ = nullptr;
};

class QbMfcIntComboBox : public QbMfcComboBox {
public:
    int getValue() const { return value_; }
    void setValue(int v);
    void getRange(int* low, int* high) const;
    void setRange(int a, int b);
    virtual void setSpinAccel(float a);
    float getSpinAccel() const;
    virtual void setSpinIncrement(int i);
    int getSpinIncrement() const { return increment_; }
    void doSpin(int delta) override;

protected:
    bool semanticCheckTypedString(std::string& text) override;
    bool lexicalCheckTypedChar(unsigned ch) const override;
    bool aboutToApply() override;
    void doUpload() override;

private:
    int value_ = -2147483647 - 1, minimum_ = -2147483647 - 1, maximum_ = 2147483647;
    int increment_ = 1;
};

class QbMfcFloatComboBox : public QbMfcComboBox {
public:
    float getValue() const { return value_; }
    void setValue(float v);
    void getRange(float* low, float* high) const;
    void setRange(float a, float b);
    virtual void setSpinAccel(float a);
    float getSpinAccel() const;
    virtual void setSpinIncrement(float i);
    float getSpinIncrement() const { return increment_; }
    std::string getFormat() const { return format_; }
    bool setFormat(const std::string& format);
    void doSpin(int delta) override;

protected:
    bool semanticCheckTypedString(std::string& text) override;
    bool lexicalCheckTypedChar(unsigned ch) const override;
    bool aboutToApply() override;
    void doUpload() override;

private:
    float value_ = -3.4028234663852886e+38f, minimum_ = -3.4028234663852886e+38f;
    float maximum_ = 3.4028234663852886e+38f, increment_ = 1.0f;
    std::string format_ = "%.2g";
};

class QbMfcStringComboBox : public QbMfcComboBox {
public:
    std::string getValue() const { return value_; }
    virtual void setValue(const std::string& v);
    void doSpin(int) override {}

protected:
    bool semanticCheckTypedString(std::string&) override { return true; }
    bool lexicalCheckTypedChar(unsigned) const override { return true; }
    bool aboutToApply() override;
    void doUpload() override;

private:
    std::string value_;
};

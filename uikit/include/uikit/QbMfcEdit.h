#pragma once
// Validated edit fields of the authoring program's dialogs and property
// pages: each typed character is checked, the whole text is checked when the
// user commits it (Return, Tab, leaving the field), and a valid committed text
// is applied and announced to the parent with QBMFC_APPLY. Int, float, string
// and VRML-name kinds; the int and float kinds can carry a spin button.

#include <uikit/QbMfcControlCore.h>
#include <uikit/QbMfcNumeric.h>

#include <string>

class QbMfcEdit : public QbMfcControlCore, public plat::ui::EditHooks {
public:
    QbMfcEdit();
    ~QbMfcEdit() override;

    // Binds the control to its field (data exchange does this).
    void attach(plat::ui::EditBox& box);
    plat::ui::EditBox* edit() const { return edit_; }
    plat::ui::Window* window() const override { return edit_; }

    void setTabOnReturn(bool on) { tabOnReturn_ = on; }
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    static bool getDefaultTabOnReturn();
    static void setDefaultTabOnReturn(bool on);

    // EditHooks.
    bool onChar(plat::ui::EditBox&, uint32_t ch, plat::ui::Mods mods) override;
    bool wantAllKeys() const override { return true; }
    void onSetFocus(plat::ui::EditBox&) override;
    void onKillFocus(plat::ui::EditBox&, plat::ui::Window* next) override;
    void onPaste(plat::ui::EditBox&) override;
    void onButtonDown(plat::ui::EditBox&, const std::function<void()>& defaultHandling) override;
    void onEnable(plat::ui::EditBox&, bool on) override;
    void onDestroy(plat::ui::EditBox&) override;

protected:
    bool validate(bool quiet) { return validateText(quiet, true); }
    std::string windowText() const override;
    void setWindowText(const std::string& text) override;
    bool modifiedFlag() const override;
    void setModifiedFlag(bool on) override;
    void selectAll() override;
    void applyTextColour(bool set, COLORREF colour) override;
    void setupChildren() override { QbMfcControlCore::setupChildren(); }

private:
    friend void DDX_QbMfcEdit(plat::ui::Exchange& dx, plat::ui::ControlId id, QbMfcEdit& e);
    static bool s_bDefaultTabOnReturn;

    plat::ui::EditBox* edit_ = nullptr;
    bool tabOnReturn_, selectAllOnFocus_ = true, justFocused_ = false;
};

class QbMfcIntEdit : public QbMfcNumeric<int, QbMfcEdit> {
public:
    using ErrorCallback = void (*)(const QbMfcIntEdit*, void*);
    virtual void setErrorCallback(ErrorCallback callback, void* data);
    virtual void showErrorDialog() { showRangeError(); }

protected:
    bool semanticCheckTypedString(std::string& text) override;
    std::string print(double v) const override;

private:
    ErrorCallback callback_ = nullptr;
    void* callbackData_ = nullptr;
};

class QbMfcFloatEdit : public QbMfcNumeric<float, QbMfcEdit> {
public:
    using ErrorCallback = void (*)(const QbMfcFloatEdit*, void*);
    virtual void setErrorCallback(ErrorCallback callback, void* data);
    virtual void showErrorDialog() { showRangeError(); }
    std::string getFormat() const { return format_; }
    // A format that does not print exactly one number is refused.
    bool setFormat(const std::string& format);

protected:
    bool semanticCheckTypedString(std::string& text) override;
    std::string print(double v) const override;
    // Committed texts are compared with the value as it is shown.
    double appliedValue() const override;

private:
    std::string format_ = "%.2g";
    ErrorCallback callback_ = nullptr;
    void* callbackData_ = nullptr;
};

class QbMfcStringEdit : public QbMfcEdit {
public:
    std::string getValue() const { return value_; }
    virtual void setValue(const std::string& v);
    void doSpin(int) override {}

protected:
    bool semanticCheckTypedString(std::string&) override { return true; }
    bool lexicalCheckTypedChar(unsigned) const override { return true; }
    bool aboutToApply() override;
    void doUpload() override;
    void storeValue(const std::string& v) { value_ = v; }

private:
    std::string value_;
};

// Node names after the VRML97 rules; a typed space becomes '-'.
class QbMfcVRMLNameEdit : public QbMfcStringEdit {
public:
    // Ignored unless the name is valid.
    void setValue(const std::string& v) override;
    bool onChar(plat::ui::EditBox& box, uint32_t ch, plat::ui::Mods mods) override;

    static bool isValidChar(uint32_t c);
    static bool isValidFirstChar(uint32_t c);
    static bool isValid(const std::string& text);

protected:
    bool semanticCheckTypedString(std::string& text) override;
    bool lexicalCheckTypedChar(unsigned ch) const override;
};

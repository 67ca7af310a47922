#pragma once
// What the validated edits and combo boxes share: the dirty, invalid,
// indeterminate and synchronized states, the commit check and apply with its
// notification, the error box, and the spin button beside the control with
// its acceleration table. QbMfcEdit and QbMfcComboBox derive from it.

#include <platformui/Controls.h>

#include <memory>
#include <string>
#include <vector>

namespace plat::ui {
class Exchange;
}

using COLORREF = uint32_t;

// The notification code of a committed value.
constexpr int QBMFC_APPLY = 0x4000;
// The id of a spin button a control creates.
constexpr plat::ui::ControlId kQbMfcSpinnerId = 10101;

class QbMfcControlCore;

// The spin button beside a control: each step calls the partner's doSpin.
class QbMfcSpinner : public plat::ui::SpinHooks {
public:
    explicit QbMfcSpinner(QbMfcControlCore* partner) : partner_(partner) {}
    ~QbMfcSpinner() override;
    void setPartner(QbMfcControlCore* p) { partner_ = p; }
    QbMfcControlCore* getPartner() const { return partner_; }
    plat::ui::SpinButton* window() const { return window_; }
    void setWindow(plat::ui::SpinButton* w);
    void onDeltaPos(plat::ui::SpinButton&, int delta) override;

private:
    QbMfcControlCore* partner_;
    plat::ui::SpinButton* window_ = nullptr;
};

class QbMfcControlCore {
public:
    virtual ~QbMfcControlCore();

    void setVisualFeedback(bool on) { visualFeedback_ = on; }
    void setDirtyTextColor(COLORREF c) { dirtyColour_ = c; }
    void setInvalidTextColor(COLORREF c) { invalidColour_ = c; }
    void setSynchronized(bool on);
    bool getSynchronized() const { return synchronized_; }
    void setIndeterminate(bool on);
    bool getIndeterminate() const { return indeterminate_; }

    // Creates, shows or hides the spin button (int and float kinds).
    virtual void showSpinner(bool show);
    QbMfcSpinner* getSpinner() const { return spinner_.get(); }
    // The acceleration table for a base acceleration.
    static std::vector<plat::ui::SpinAccel> accelTable(float acceleration);

    // The control's window, null before data exchange attached it.
    virtual plat::ui::Window* window() const = 0;
    bool hasWindow() const;
    // The load step of data exchange: sets up the spinner once, then writes
    // the value into the text.
    void loadIntoWindow();
    virtual void doSpin(int delta) = 0;

protected:
    bool isDirty() const { return dirty_; }
    bool isInvalid() const { return invalid_; }
    void setDirty(bool on);
    void setInvalid(bool on);
    void setIgnoreKillFocus(bool on) { ignoreKillFocus_ = on; }
    bool ignoreKillFocus() const { return ignoreKillFocus_; }
    bool isSynchronized() const { return synchronized_; }
    void upload();
    void realUpload();
    // The error box of a failed check: shows `text`, puts the last applied
    // value back, selected, and keeps the focus in the control.
    void showErrorBox(const std::string& text, unsigned helpId, plat::ui::ResourceRef source);

    float doGetSpinAccel() const { return spinAccel_; }
    void doSetSpinAccel(float acceleration);

    // Checks and applies the text; `quiet` checks only. Edits guard against
    // nesting, combo boxes do not.
    bool validateText(bool quiet, bool guardNesting);
    // A typed character; false when the default handling must not insert it.
    // Return and Tab commit and move on: in an edit Return moves only with
    // `tabOnReturn`; a combo box always moves.
    bool checkTypedChar(uint32_t ch, plat::ui::Mods mods, bool edit, bool tabOnReturn);
    // Focus loss: a modified text makes the control dirty; a failing check
    // takes the focus back.
    void checkOnFocusLoss(bool modified);
    // Tells the parent that a committed value was applied.
    void sendApply(bool bypassLockout);
    // Writes the spin result: the new text made dirty, then committed.
    void commitSpunText(const std::string& text, bool markModified);

    // The control's text field.
    virtual std::string windowText() const = 0;
    virtual void setWindowText(const std::string& text) = 0;
    virtual bool modifiedFlag() const = 0;
    virtual void setModifiedFlag(bool on) = 0;
    virtual void selectAll() = 0;
    virtual void applyTextColour(bool set, COLORREF colour) = 0;

    virtual bool semanticCheckTypedString(std::string& text) = 0;
    virtual bool lexicalCheckTypedChar(unsigned ch) const = 0;
    virtual bool aboutToApply() = 0;
    virtual void doUpload() = 0;
    virtual void setupChildren();
    // Forgets the spinner and the set-up when the window goes.
    void windowDestroyed();
    void enableSpinner(bool on);

    bool childrenSetUp_ = false;

private:
    void updateColour();
    void resizeBy(int dx);

    std::unique_ptr<QbMfcSpinner> spinner_;
    float spinAccel_ = 1.0f;
    COLORREF dirtyColour_ = 0x008080, invalidColour_ = 0x000080;
    bool visualFeedback_ = false, dirty_ = false, invalid_ = false, ignoreKillFocus_ = false;
    bool synchronized_ = true, spinnerShown_ = false, indeterminate_ = false, validating_ = false;
};

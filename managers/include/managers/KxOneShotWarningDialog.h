#pragma once
// The modal dialogs of the error manager's one-shot messages: the message
// and a check box by which the user switches it off for the rest of the
// run, with OK only or with OK and Cancel.

#include <managers/KxCDialog.h>

#include <string>

class KxOneShotWarningDialog : public KxCDialog {
public:
    static constexpr plat::ui::ControlId kCheck = 1641, kMessage = 1642;

    KxOneShotWarningDialog(KxMetaMgr* mgr, plat::ui::Window* parent)
        : KxOneShotWarningDialog(mgr, parent, 1221) {}
    void setMessage(const std::string& message) { message_ = message; }
    bool getCheck() const { return check_ != 0; }
    void setCheck(bool on) { check_ = on ? 1 : 0; }

protected:
    KxOneShotWarningDialog(KxMetaMgr* mgr, plat::ui::Window* parent, unsigned int templateId);
    void exchange(plat::ui::Exchange& dx) override;
    // The box counts whichever button closes the dialog.
    void onCancel() override;

private:
    int check_ = 0;
    std::string message_;
};

class KxOneShotWarningDialogWithCancel : public KxOneShotWarningDialog {
public:
    KxOneShotWarningDialogWithCancel(KxMetaMgr* mgr, plat::ui::Window* parent)
        : KxOneShotWarningDialog(mgr, parent, 1222) {}
};

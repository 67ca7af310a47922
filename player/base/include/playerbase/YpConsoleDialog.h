#pragma once
// The console's window (dialog 284 of the player core): the text box, the
// buttons and the two private messages; YpWin32Console owns it.

#include <platformui/Dialog.h>

class YpWin32Console;

class YpConsoleDialog : public plat::ui::Dialog {
public:
    explicit YpConsoleDialog(YpWin32Console& console);
    // Measures how the text box sits in the window (after creation).
    void measureLayout();

protected:
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onUser(unsigned msg, intptr_t wparam, intptr_t lparam) override;
    void onMove(plat::ui::Point) override;
    void onSize(plat::ui::Size size) override;
    void onClose() override;
    void onOk() override {}
    void onCancel() override;

private:
    void layout(plat::ui::Size client);
    void storePlacement();
    void save();

    YpWin32Console& console_;
    int rightDiff_ = 0, bottomDiff_ = 0, buttonGap_ = 0;
    bool measured_ = false;
};

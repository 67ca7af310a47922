#pragma once
// The about box (dialog 100): modeless and without buttons as the start-up
// window while the program starts, modal from the Help menu. It draws its
// picture and build text itself and copies the system information.

#include <platformui/Dialog.h>

#include <string>

class KxAboutDlg : public plat::ui::Dialog {
public:
    KxAboutDlg();
    // Modeless (1 on success, -1 when it cannot be made) or modal (its result).
    int show(bool modeless, const std::string& title = {});
    using Window::show;
    bool isStartup() const { return startup; }
    // "Build Number:" and the build.
    static std::string buildText();
    // The system information with CR LF line ends, as copied.
    static std::string systemInfoText();

protected:
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool userKey(const plat::ui::KeyEvent& event) override;

private:
    void paintPicture(plat::ui::Canvas& canvas);
    void copySystemInfo();
    bool startup = false;
};

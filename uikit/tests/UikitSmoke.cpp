// uikit_smoke: the validated-control test dialog on the wx backend, for the
// smoke test under Xvfb. Ends with 0 when the dialog is closed with OK.

#include "ControlsDialog.h"

#include <platformui/App.h>
#include <platformuiwx/WxBackend.h>
#include <uikit/uikit.h>

namespace {
// Ends the program when the dialog is hidden (OK or Cancel).
struct Watch : plat::ui::Window {
    explicit Watch(uikittest::ControlsDialog& d) : dialog(d) {}
    uikittest::ControlsDialog& dialog;
    void onTimer(int) override {
        if (!dialog.visible())
            plat::ui::Backend::current().quit(dialog.result() == plat::ui::IDOK ? 0 : 3);
    }
};
}  // namespace

int main(int argc, char** argv) {
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(NIMBRA_TEST_DIR "/resources");
    if (!uikitStart()) return 1;
    int code = 1;
    {
        uikittest::ControlsDialog dialog;
        dialog.count.showSpinner(true);
        dialog.scale.showSpinner(true);
        dialog.scale.setSpinIncrement(0.1f);
        if (dialog.createModeless()) {
            Watch watch(dialog);
            watch.setTimer(1, 200);
            plat::ui::App app;
            code = app.run();
        }
    }
    uikitStop();
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}

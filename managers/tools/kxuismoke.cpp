// A window with a property sheet, a docked bar and an open instant
// inspector, shown with the wx backend for the smoke test under Xvfb:
//   kxuismoke <resource folder>
#include <managers/KxCDialogBar.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxInstantPanel.h>
#include <managers/KxResourceMgr.h>
#include <platformui/App.h>
#include <platformui/Backend.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>

namespace {

// Created with dialog id 340 of kxtest. It allows every request to show, so a false result from
// ShowInspector in runSmoke does not come from this hook.
class SmokeInspector : public KxInstantInspector {
public:
    SmokeInspector() : KxInstantInspector(QbString("kxtest"), 340) {}

protected:
    bool OnShowInspector() override { return true; }
};

// The outermost window of the test. Closing it asks the current backend to quit with code 0, so a
// backend must be set for as long as this window can be closed.
class SmokeHost : public KxCDialog {
public:
    SmokeHost() : KxCDialog(QbString("kxtest"), nullptr) {}

protected:
    void onClose() override { plat::ui::Backend::current().quit(0); }
};

// Builds each window on the one before and returns 1 at the first step that fails. The windows are
// locals with the host declared first, so the inspector, bar, sheet and page are destroyed before
// it.
int runSmoke() {
    SmokeHost host;
    if (!host.Create(350u, nullptr)) return 1;
    // A known place, so that the pop-up's place below the button shows.
    const plat::ui::Rect placed = host.rect();
    host.setRect(plat::ui::Rect::xywh(300, 200, placed.width(), placed.height()));
    KxCPropertyPage page(QbString("kxtest"), 300, 5);
    KxCPropertySheet sheet(QbString("kxtest"), "Sheet");
    sheet.AddPropertyPage(&page);
    if (!sheet.Create(&host)) return 1;

    KxCDialogBar bar(QbString("kxtest"), 330, 6);
    if (!bar.Create(&host)) return 1;
    const plat::ui::Rect hostRect = host.rect(), barRect = bar.rect();
    // Puts the bar at the host's left edge, 4 units above the bottom: a host 300 high and a bar 40
    // high give a top of 256.
    bar.setRect(plat::ui::Rect::xywh(0, hostRect.height() - barRect.height() - 4, barRect.width(),
                                     barRect.height()));
    if (!bar.SetDlgItem(bar.content().child(331))) return 1;

    SmokeInspector inspector;
    inspector.setAutoHide(false);
    auto* button = &host.control<plat::ui::PushButton>(352);
    if (!inspector.Create(&host, button, nullptr) || !inspector.ShowInspector()) return 1;
    button->setPushed(true);
    plat::ui::App app;
    return app.run();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: kxuismoke <resource folder>\n");
        return 1;
    }
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(argv[1]);
    KxResourceMgr::startup();
    // Stays 1 unless the module registers and runSmoke gives another result.
    int code = 1;
    if (KxResourceMgr::Register(QbString("kxtest")))
        code = runSmoke();
    else
        std::fprintf(stderr, "kxuismoke: no module kxtest under %s\n", argv[1]);
    // The backend is a local of main, so the current pointer is cleared before the object goes.
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}

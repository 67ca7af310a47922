/*
 * Gives a frame window its help commands, a resize bar and a toolbar. The bars are handed over to
 * the window that shows them, and the members keep plain pointers to them.
 */
#include <app/CInPlaceFrame.h>
#include <platformui/Resources.h>

#include <memory>

CInPlaceFrame::CInPlaceFrame() {
    for (int id : {57667, 57670, 57671, 57669})
        commandMap.on(id, [this, id] {
            // Tested when the command arrives, so help may be set after construction or not at
            // all.
            if (help) help(id);
        });
}

CInPlaceFrame::~CInPlaceFrame() = default;

int CInPlaceFrame::onCreateFrame() {
    // A repeated call keeps the bar already there.
    if (resizeBar == nullptr) {
        auto bar = std::make_unique<plat::ui::Window>(kResizeBarId);
        bar->show(true);
        resizeBar = &addChild(std::move(bar));
    }
    // Without a system drag-and-drop service the registration is the
    // frame's own: files dropped on it reach it as on any window.
    dropTargetRegistered = true;
    return 0;
}

bool CInPlaceFrame::onCreateControlBars(plat::ui::MainWindow& frame, plat::ui::MainWindow*) {
    auto module = plat::ui::ResourceStore::instance().load("tarnel", "ENU");
    const plat::ui::MenuItem* buttons = module ? module->toolbar(kToolBarResource) : nullptr;
    // Without the module or its toolbar resource the frame is left unchanged.
    if (buttons == nullptr) return false;
    auto bar = std::make_unique<plat::ui::ToolBar>(kToolBarId, buttons->items);
    bar->show(true);
    toolBar = &frame.addToolBar(std::move(bar));
    frame.layoutBars();
    return true;
}

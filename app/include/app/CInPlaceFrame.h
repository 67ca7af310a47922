#pragma once
// The frame a project would use while shown inside another program's
// window: one tool bar that lives in the container's frame, a resize bar
// and a drop target. Linux has no in-place activation, so the document
// template never selects this frame; it is kept so the container side can
// be added without reshaping the shell. It owns its bars' set-up only.

#include <platformui/Command.h>
#include <platformui/Frame.h>

#include <functional>

class CInPlaceFrame : public plat::ui::Window {
public:
    static constexpr plat::ui::ControlId kToolBarId = 59392;
    static constexpr plat::ui::ControlId kResizeBarId = 59395;
    static constexpr int kToolBarResource = 109;

    CInPlaceFrame();
    ~CInPlaceFrame() override;

    // The frame's own part of creation: the resize bar, visible, and the
    // drop target; 0, or -1 when either fails. (The window layer's own
    // onCreate hook returns nothing, hence the name.)
    int onCreateFrame();
    // Creates the tool bar from resource 109 in the container's frame, at
    // the top and visible, owned by this frame for its commands; false when
    // the resource cannot be loaded (the container then refuses activation).
    bool onCreateControlBars(plat::ui::MainWindow& frame, plat::ui::MainWindow* documentFrame);

    plat::ui::ToolBar* getToolBar() const { return toolBar; }
    plat::ui::Window* getResizeBar() const { return resizeBar; }
    bool isDropTargetRegistered() const { return dropTargetRegistered; }
    // Help index, help, context help and the fourth help command go to the
    // application's help handler.
    const plat::ui::CommandMap& commands() const { return commandMap; }
    std::function<void(int)> help;

private:
    plat::ui::ToolBar* toolBar = nullptr;  // a child of the container's frame
    plat::ui::Window* resizeBar = nullptr;
    bool dropTargetRegistered = false;
    plat::ui::CommandMap commandMap;
};

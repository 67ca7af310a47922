#pragma once
// The dashboard of a player window: the navigation controls under the 3D
// view. The dashboard itself comes with the user interface; until then the
// window's dashboard takes no room and draws nothing.

#include <playercore/YpWindowDescription.h>

class YpView;

class YpWin32ControlPanel {
public:
    explicit YpWin32ControlPanel(YpView* view) : view_(view) {}
    virtual ~YpWin32ControlPanel() = default;

    // The window's attach result (0).
    virtual int attach(const YpWindowDescription& parent) { return 0; }
    virtual void closeWindow() {}
    // Height in pixels of the panel under the render window.
    virtual int panelHeight() const { return 0; }
    // Drag feedback lines drawn again over a new frame.
    virtual void redrawDragFeedback() {}
    // Asks the dashboard for something (request 19: the preference panel
    // on a page).
    virtual void request(int code, int value) {}

    YpView* getView() const { return view_; }

private:
    YpView* view_;
};

#pragma once
// The dashboard of a player window: the navigation controls under the 3D
// view. The dashboard itself comes with the user interface; until then the
// window's dashboard takes no room, draws nothing and records the
// notifications that the navigation sends it, one line each ("name a b"),
// so that they can be inspected.

#include <playercore/YpWindowDescription.h>

#include <mutex>
#include <string>
#include <vector>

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

    // ---- notifications (any thread)
    virtual void setViewpointString(const char* text);
    virtual void setNumberOfViewpoints(int n);
    virtual void setCameraOnViewpoint(bool on);
    virtual void setModeSwitchEnabled(bool on);
    virtual void setGravityEnabled(bool on);
    virtual void setStraightenEnabled(bool on);
    virtual void setUndoEnabled(bool on);
    virtual void setRedoEnabled(bool on);
    virtual void setVisible(bool on);
    virtual void setGravityState(bool on);
    virtual void setNavMode(int mode, int subMode);
    virtual void setCursor(int n);
    virtual void seekDone();
    virtual void setSeekMode(int mode);
    virtual void showConsole(bool on);
    virtual void showHelpText(const char* text);
    virtual void setModifierState(bool on);
    virtual void setNoneViewer(bool on, int mode);
    virtual void sceneLoaded();

    // ---- the record
    std::vector<std::string> takeCalls();
    // The latest recorded line that starts with the name, or "".
    std::string lastCall(const std::string& name) const;

    YpView* getView() const { return view_; }

private:
    void note(const std::string& line);

    YpView* view_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

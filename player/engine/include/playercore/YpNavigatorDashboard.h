#pragma once
// The dashboard as the user navigator sees it: the player preferences it
// reads at every use and the state changes it sends back (buttons enabled,
// mode shown, cursor). The dashboard implements it; tests record the calls.

class YpPrefs;

class YpNavigatorDashboard {
public:
    virtual ~YpNavigatorDashboard();

    // The player preferences; null when the dashboard has none.
    virtual YpPrefs* getPrefs() { return nullptr; }

    virtual void setStraightenEnabled(int on) {}
    virtual void setUndoEnabled(int on) {}
    virtual void setRedoEnabled(int on) {}
    virtual void setGravityState(int on) {}
    virtual void setNavMode(int major, int minor) {}
    virtual void setCursor(int code) {}
    virtual void setSeekMode(int state) {}
    // Shown and brought forward, or hidden.
    virtual void showConsole(int on) {}
    virtual void setModifierState(int on) {}
};
